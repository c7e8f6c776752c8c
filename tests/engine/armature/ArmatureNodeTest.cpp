/*
 * Runs Armature nodes in a headless app, from a sprite sheet and a description on disk through to
 * displayed sprites and movement events. The fixture loads both files and starts a scene; the
 * tests create armatures by name, put them in that scene and advance time with app.step. Timing is
 * checked in whole frames, using the Director's frame counter. The caches, the data store and the
 * scheduler are shared, so whatever a test changes in them has to be put back.
 */
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"

using namespace eng;

namespace {

// The sheet of the animation set: a 64 x 32 picture with three frames.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>fx_body.png</key><dict>
      <key>frame</key><string>{{0,0},{40,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{40,20}</string></dict>
    <key>fx_spark_1.png</key><dict>
      <key>frame</key><string>{{40,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
    <key>fx_spark_2.png</key><dict>
      <key>frame</key><string>{{50,0},{12,12}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{12,12}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>fx.png</string><key>size</key><string>{64,32}</string></dict>
</dict></plist>)";

// "fx_play": 30 frames once; "fx_loop": 20 frames looping. The body sits
// 30 right of the origin, the spark 50 above the body.
const char* kDescription = R"(<?xml version="1.0"?>
<armatures frameRate="60">
  <armature name="fx_play">
    <bone name="root"/>
    <bone name="body" parent="root" x="30"><display frame="fx_body.png"/></bone>
    <bone name="spark" parent="body" y="50" z="1">
      <display frame="fx_spark_1.png"/><display frame="fx_spark_2.png"/>
    </bone>
    <movement name="play" duration="30">
      <track bone="spark">
        <key frame="0" x="0" display="0"/>
        <key frame="15" x="30" display="1"/>
        <key frame="30" x="60" display="1" opacity="0"/>
      </track>
    </movement>
  </armature>
  <armature name="fx_loop">
    <bone name="only"><display frame="fx_spark_1.png"/></bone>
    <movement name="play" duration="20" loop="true"/>
  </armature>
  <armature name="fx_missing">
    <bone name="ghost"><display frame="not_in_sheet.png"/></bone>
    <movement name="play" duration="10"/>
  </armature>
</armatures>)";

class ArmatureScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root comes first because the sheet and the description are loaded below by
        // bare names such as "fx.plist", which resolve against it.
        FileUtils::getInstance()->setAssetRoot(dir.path());
        ASSERT_TRUE(testkit::writeSolidPng(dir.file("fx.png"), 64, 32));
        ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir.file("fx.plist"), kSheet));
        ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(dir.file("fx.xml"), kDescription));
        // The frames have to be known before an armature is created, as its displays refer to them
        // by names like "fx_body.png".
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fx.plist", "fx.png"));
        ArmatureDataManager::getInstance()->clear();
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("fx.xml"));
        scene = Scene::create();
        app.runScene(scene);
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->clear();
        // Objects still waiting in the pool are let go before the caches holding their frames and
        // textures are emptied.
        AutoreleasePool::getInstance()->clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // Without this reset, later tests would resolve relative names in this test's temporary
        // directory.
        FileUtils::getInstance()->setAssetRoot("");
    }

    // Gives null, and adds nothing, when the armature cannot be created. Otherwise the scene holds
    // the node, and the returned pointer is good for as long as it stays there.
    Armature* add(const std::string& name) {
        Armature* a = Armature::create(name);
        if (a) scene->addChild(a);
        return a;
    }

    // Records the frame (counted from the play call) of every event.
    struct Events {
        std::vector<std::pair<MovementEventType, int>> list;
        // Gives the frame of the first event of that type, or -1 if there was none; -1 can never
        // be a real frame count.
        int framesOf(MovementEventType type) const {
            for (auto& e : list)
                if (e.first == type) return e.second;
            return -1;
        }
        int count(MovementEventType type) const {
            int n = 0;
            for (auto& e : list) n += e.first == type;
            return n;
        }
    };
    // The handler keeps a reference to events, so events must outlive every step that can still
    // fire it. Listening again on the same armature replaces the earlier handler.
    void listen(Armature* a, Events& events) {
        // The count starts here and not in play, so the two calls need to follow each other with
        // no step between them for the frame numbers to hold.
        const uint64_t startFrame = Director::getInstance()->getTotalFrames();
        a->getAnimation()->setMovementEventCallFunc([&events, startFrame](Armature*, MovementEventType t,
                                                                          const std::string& id) {
            // Every movement in kDescription is named "play", so any other id is an error
            // whichever armature reports it.
            EXPECT_EQ(id, "play");
            events.list.push_back({t, int(Director::getInstance()->getTotalFrames() - startFrame)});
        });
    }

    // Declared first, so the app is built before the other members and destroyed after them.
    testkit::HeadlessApp app;
    testkit::TempDir dir;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(ArmatureScene, CompleteFiresExactlyWhenTheDurationHasPassed) {
    // 30 frames at 60 fps: 30 frames of 1/60 s at speed 1, 15 at speed 2.
    for (float speed : {1.f, 2.f}) {
        Armature* a = add("fx_play");
        ASSERT_NE(a, nullptr);
        Events events;
        listen(a, events);
        a->getAnimation()->setSpeedScale(speed);
        a->getAnimation()->play("play");
        // 30 frames at speed 1, 30 / 2 = 15 at speed 2. Stepping one frame short first, then one
        // more, catches a COMPLETE that comes early as well as one that comes late.
        const int frames = int(30.f / speed);
        app.step(frames - 1);
        EXPECT_EQ(events.count(MovementEventType::COMPLETE), 0) << speed;
        // START is reported during the first step and not from inside play, which would have
        // recorded frame 0.
        EXPECT_EQ(events.framesOf(MovementEventType::START), 1) << speed;
        app.step(1);
        EXPECT_EQ(events.framesOf(MovementEventType::COMPLETE), frames) << speed;
        app.step(30);
        EXPECT_EQ(events.count(MovementEventType::COMPLETE), 1) << speed;
        EXPECT_EQ(events.count(MovementEventType::LOOP_COMPLETE), 0) << speed;
        // The handler refers to this round's events, which end with the loop body, so the armature
        // must leave the scene before the next round steps again.
        a->removeFromParent();
    }
}

TEST_F(ArmatureScene, GameTimeScaleStretchesTheMovement) {
    Armature* a = add("fx_play");
    Events events;
    listen(a, events);
    // At half scale each step brings only 1/120 s, so the 30 frames of 1/60 s take 60 steps.
    Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    a->getAnimation()->play("play");
    app.step(60);
    EXPECT_EQ(events.framesOf(MovementEventType::COMPLETE), 60);
    // The scale applies to everything the scheduler drives, so it is put back to normal.
    Director::getInstance()->getScheduler()->setTimeScale(1.f);
}

TEST_F(ArmatureScene, LoopingMovementReportsEveryCycle) {
    Armature* a = add("fx_loop");
    Events events;
    listen(a, events);
    a->getAnimation()->play("play");
    // Three cycles of 20 end at frame 60; the extra step shows that no further event follows right
    // behind.
    app.step(61);
    std::vector<int> loops;
    for (auto& e : events.list)
        if (e.first == MovementEventType::LOOP_COMPLETE) loops.push_back(e.second);
    EXPECT_EQ(loops, (std::vector<int>{20, 40, 60}));
    EXPECT_EQ(events.count(MovementEventType::COMPLETE), 0);

    // Played once (loop 0), the same movement completes after one cycle.
    Events once;
    // Listening again takes a new start frame, so the 20 expected below counts from here and not
    // from the first play.
    listen(a, once);
    a->getAnimation()->play("play", -1, 0);
    app.step(25);
    EXPECT_EQ(once.framesOf(MovementEventType::COMPLETE), 20);
}

TEST_F(ArmatureScene, HandlerMayRemoveTheArmatureOnComplete) {
    // What a "remove when complete" handler does: only complete removes.
    auto removeOnComplete = [](Armature* a, MovementEventType type, const std::string&) {
        // The scene has the only lasting reference, so this call can destroy the armature while
        // its own event is still being reported. The code reporting the event has to withstand
        // that.
        if (type == MovementEventType::COMPLETE) a->removeFromParentAndCleanup(true);
    };
    Armature* once = add("fx_play");
    Armature* looping = add("fx_loop");
    once->getAnimation()->setMovementEventCallFunc(removeOnComplete);
    looping->getAnimation()->setMovementEventCallFunc(removeOnComplete);
    once->getAnimation()->play("play");
    looping->getAnimation()->play("play");
    // Counted once both armatures are built and playing, so that the removal shows up as a drop.
    int64_t live = Ref::liveCount();
    app.step(29);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    app.step(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0), looping);
    EXPECT_LT(Ref::liveCount(), live);  // the removed armature and its bones are gone
    // 200 steps are ten more cycles of the 20-frame loop; each reports LOOP_COMPLETE, which the
    // handler ignores.
    app.step(200);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // the looping one stays
}

TEST_F(ArmatureScene, BonesCarryTheirDisplaysAndFollowTheKeyframes) {
    Armature* a = add("fx_play");
    const auto& bones = a->getBoneDic();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(a->getBone("root")->getDisplayRenderNode(), nullptr);
    // The pointer is used again after the display has changed, so the bone must swap the frame
    // inside this one sprite and not build another. That is why the same sprite measures 10 x 10
    // now and 12 x 12 at frame 15.
    Sprite* spark = a->getBone("spark")->getDisplayRenderNode();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getContentSize(), Size(10, 10));
    EXPECT_EQ(a->getBone("spark")->getParentBone(), a->getBone("body"));

    a->getAnimation()->play("play");
    EXPECT_EQ(a->getBone("spark")->getPositionX(), 0.f);  // the first key at once
    app.step(15);
    // The time is a sum of 15 float steps, so x may miss the key's 30 by a rounding error. At the
    // end the last key's pose is held, which is why 60 is compared exactly.
    EXPECT_NEAR(a->getBone("spark")->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(a->getBone("spark")->getDisplayIndex(), 1);
    EXPECT_EQ(spark->getContentSize(), Size(12, 12));  // the second frame
    app.step(15);
    EXPECT_EQ(a->getBone("spark")->getPositionX(), 60.f);
    EXPECT_EQ(spark->getDisplayedOpacity(), 0);

    // Every display can take one program state, as an effect shader needs.
    ProgramState* state = ProgramState::create(Program::createWithByteArrays("void main(){}", "void main(){}"));
    // The root bone has no sprite and is skipped.
    for (auto& [name, bone] : bones)
        if (Sprite* d = bone->getDisplayRenderNode()) d->setProgramState(state);
    EXPECT_EQ(a->getBone("body")->getDisplayRenderNode()->getProgramState(), state);
    EXPECT_EQ(spark->getProgramState(), state);

    // Opacity set on the armature reaches the displays.
    a->setOpacity(128);
    EXPECT_EQ(a->getBone("body")->getDisplayRenderNode()->getDisplayedOpacity(), 128);
}

TEST_F(ArmatureScene, ContentSizeIsTheBoxAroundTheSetupDisplays) {
    // The body spans x from 10 to 50 and y from -10 to 10; the spark spans x from 25 to 35 and y
    // from 45 to 55. Together that is 50 - 10 = 40 wide and 55 - (-10) = 65 high.
    Armature* a = add("fx_play");
    // Body 40 x 20 centred at (30, 0); spark 10 x 10 centred at (30, 50).
    EXPECT_EQ(a->getContentSize(), Size(40, 65));
    // The default anchor keeps the armature's origin on its position.
    a->setPosition(Vec2(100, 100));
    // The root bone sits at the armature's origin, so its world position shows where the origin
    // lands. That point is 10 left of the box and 10 above its bottom edge, not on a corner.
    Vec2 origin = a->getBone("root")->convertToWorldSpace(Vec2::ZERO);
    EXPECT_TRUE(origin.fuzzyEquals(Vec2(100, 100), 1e-3));
    // Centred: the box's middle on the position.
    a->setAnchorPoint(Vec2(0.5f, 0.5f));
    Rect box = a->getBoundingBox();
    EXPECT_TRUE(Vec2(box.getMidX(), box.getMidY()).fuzzyEquals(Vec2(100, 100), 1e-3));
    EXPECT_EQ(box.size, Size(40, 65));
    a->setScale(2.f);
    EXPECT_EQ(a->getBoundingBox().size, Size(80, 130));
}

TEST_F(ArmatureScene, StoreRemovalStopsCreationButNotRunningArmatures) {
    Armature* a = add("fx_play");
    Events events;
    listen(a, events);
    a->getAnimation()->play("play");
    // Removed while the movement is running: the armature must hold on to its own data, or the
    // remaining 30 steps could not complete.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("fx.xml");
    LogCapture logs;
    EXPECT_EQ(Armature::create("fx_play"), nullptr);
    EXPECT_TRUE(logs.contains("no animation data"));
    app.step(30);
    EXPECT_EQ(events.framesOf(MovementEventType::COMPLETE), 30);
}

TEST_F(ArmatureScene, MissingFramesShowNothingButTheMovementRuns) {
    // Capturing starts before creation, since that is when the missing frame is reported.
    LogCapture logs;
    Armature* a = add("fx_missing");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(logs.contains("not_in_sheet.png"));
    // A display without a frame adds nothing to the box, which leaves it empty.
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    Events events;
    listen(a, events);
    a->getAnimation()->play("play");
    app.step(10);
    EXPECT_EQ(events.framesOf(MovementEventType::COMPLETE), 10);
    EXPECT_FALSE(a->getAnimation()->play("no_such_movement"));
}

TEST_F(ArmatureScene, PausedArmatureHoldsItsTime) {
    Armature* a = add("fx_play");
    Events events;
    listen(a, events);
    a->getAnimation()->play("play");
    app.step(10);
    a->pause();
    // 100 steps are far more than the 20 frames still to play, so a clock that kept running would
    // show up as a COMPLETE.
    app.step(100);
    EXPECT_EQ(events.count(MovementEventType::COMPLETE), 0);
    a->resume();
    app.step(20);
    // 10 + 20 played frames make up the 30. Only the count is checked, because the Director's
    // frame number ran on during the pause and stands at 130.
    EXPECT_EQ(events.count(MovementEventType::COMPLETE), 1);
}

TEST_F(ArmatureScene, TakenOutWithCleanUpAndPutBackItPlaysOn) {
    // Pooled effects leave their parent with clean-up and come back later.
    Armature* a = add("fx_play");
    // This reference keeps the armature alive while it has no parent; it is given back only after
    // addChild, when the scene holds the node again.
    a->retain();
    a->removeFromParentAndCleanup(true);
    scene->addChild(a);
    a->release();
    Events events;
    listen(a, events);
    a->getAnimation()->play("play");
    // Completing at frame 30 shows that time reaches the armature again, at the normal pace, even
    // though a clean-up came between.
    app.step(30);
    EXPECT_EQ(events.framesOf(MovementEventType::COMPLETE), 30);
}
