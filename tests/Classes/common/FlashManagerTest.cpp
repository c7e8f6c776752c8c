/*
 * Checks how animation sets are loaded, released, played and shaded, using a small "stun" set
 * written to a temporary asset folder. A set has three files: the XML description goes to the
 * armature data manager, while the plist and its picture are counted by the resource manager under
 * an owner node. The two parts therefore have separate lifetimes. Tests load the set first, build
 * armatures by name from the description, add them to a running scene, and then send events or
 * step frames. The caches involved are singletons, so the fixture empties them after each test.
 */
#include "common/FlashManager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/FlashsConst.h"
#include "common/ResourceManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"

namespace {

// The sheet of the set: a 64 x 32 picture with two frames.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>stun_star_01.png</key><dict>
      <key>frame</key><string>{{0,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string></dict>
    <key>stun_star_02.png</key><dict>
      <key>frame</key><string>{{20,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>stun.png</string><key>size</key><string>{64,32}</string></dict>
</dict></plist>)";

// "stun": two pictured bones under a bare root, 30 frames once; "stun_loop":
// 20 frames looping; "stun_bare": bones without pictures.
const char* kDescription = R"(<?xml version="1.0"?>
<armatures frameRate="60">
  <armature name="stun">
    <bone name="root"/>
    <bone name="star" parent="root" y="40"><display frame="stun_star_01.png"/></bone>
    <bone name="spark" parent="root" x="10">
      <display frame="stun_star_01.png"/><display frame="stun_star_02.png"/>
    </bone>
    <movement name="play" duration="30">
      <track bone="star"><key frame="0" rotation="0"/><key frame="30" rotation="360"/></track>
    </movement>
  </armature>
  <armature name="stun_loop">
    <bone name="star"><display frame="stun_star_02.png"/></bone>
    <movement name="play" duration="20" loop="true"/>
  </armature>
  <armature name="stun_bare">
    <bone name="a"/>
    <bone name="b" parent="a" x="5"/>
    <movement name="play" duration="10"/>
  </armature>
</armatures>)";

// The scene holds the armatures under test. The owner is never added to it: it only serves as the
// key under which the sheet is counted.
class FlashManagerTest : public ::testing::Test {
protected:
    // The asset root is set first because the set is looked up by relative paths, and the folder
    // has to exist before the three files are written into it.
    void SetUp() override {
        auto* files = eng::FileUtils::getInstance();
        files->setAssetRoot(dir.path());
        ASSERT_TRUE(files->createDirectory(dir.file("flash/effect")));
        // The size matches the 64 x 32 in the sheet's metadata, and both frames fit inside: the
        // second covers x from 20 to 36.
        ASSERT_TRUE(eng::testkit::writeSolidPng(dir.file(FlashsConst::STUN.png), 64, 32));
        ASSERT_TRUE(files->writeFileAtomically(dir.file(FlashsConst::STUN.plist), kSheet));
        ASSERT_TRUE(files->writeFileAtomically(dir.file(FlashsConst::STUN.xml), kDescription));
        eng::ArmatureDataManager::getInstance()->clear();
        scene = eng::Scene::create();
        app.runScene(scene);
        owner = eng::Node::create();
        // No parent holds this node, so the fixture keeps its own reference until TearDown.
        owner->retain();
    }
    // The order matters: resources are given back while the owner is still a valid pointer, and
    // the autorelease pool is emptied before the frame and texture caches, so that objects waiting
    // there drop their references first.
    void TearDown() override {
        ResourceManager::getInstance()->releaseResources(owner);
        owner->release();
        eng::ArmatureDataManager::getInstance()->clear();
        eng::AutoreleasePool::getInstance()->clear();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setAssetRoot("");
    }
    // Gives null when no armature can be created, so callers assert on the result. The scene holds
    // the armature afterwards, and a test that expects it to be removed has to retain it first.
    eng::Armature* add(const std::string& name) {
        eng::Armature* a = eng::Armature::create(name);
        if (a) scene->addChild(a);
        return a;
    }

    eng::testkit::HeadlessApp app;
    eng::testkit::TempDir dir;
    eng::Scene* scene = nullptr;
    eng::Node* owner = nullptr;
};

// Compares constants only, so it needs neither the fixture nor files. For STUN the stem
// "flash/effect/stun" has to give the same path with .xml, .plist and .png.
TEST(FlashsConstTest, EverySetIsThreeFilesOfOneBaseName) {
    struct Case {
        const FlashData& data;
        const char* stem;
    };
    const Case cases[] = {
        {FlashsConst::STUN, "flash/effect/stun"},
        {FlashsConst::UI_EFFECT_SKILL_UPGRADE, "flash/ui/ui_effect_skill_upgrade"},
        {FlashsConst::BUILDING_EFFECT, "flash/ui/building_effect"},
        {FlashsConst::HUGE_ARROW, "flash/skills/hugearrow/huge_arrow"},
        {FlashsConst::BURN, "flash/skills/firewall/burn"},
        {FlashsConst::FIREWALL, "flash/skills/firewall/firewall"},
        {FlashsConst::ICE_CUBE, "flash/skills/ice_cube/ice_cube"},
        {FlashsConst::BOSS_DEAD, "flash/monsters/boss_dead"},
        {FlashsConst::COVER, "flash/cover/cover"},
        {FlashsConst::BOW_SOUL, "flash/bow_soul/bow_soul"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.data.xml), std::string(c.stem) + ".xml");
        EXPECT_EQ(std::string(c.data.plist), std::string(c.stem) + ".plist");
        EXPECT_EQ(std::string(c.data.png), std::string(c.stem) + ".png");
    }
}

TEST_F(FlashManagerTest, LoadCountsTheSheetUnderTheOwnerAndReleaseTakesTheDescription) {
    auto* resources = ResourceManager::getInstance();
    auto* data = eng::ArmatureDataManager::getInstance();
    FlashManager::loadFlash(owner, FlashsConst::STUN);

    EXPECT_EQ(resources->getPlistCount(FlashsConst::STUN.plist), 1);
    EXPECT_EQ(resources->getTextureCount(FlashsConst::STUN.png), 1);
    // Not global means that the sheet is tied to its owner, which is why releasing the owner's
    // resources below can drop the count to 0.
    EXPECT_FALSE(resources->isGlobalPlist(FlashsConst::STUN.plist));
    EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("stun_star_01.png"), nullptr);
    EXPECT_TRUE(data->isFileLoaded(FlashsConst::STUN.xml));
    ASSERT_NE(add("stun"), nullptr);

    // The description leaves with releaseFlash, the sheet with the owner.
    FlashManager::releaseFlash(owner, FlashsConst::STUN);
    EXPECT_FALSE(data->isFileLoaded(FlashsConst::STUN.xml));
    // The count stays at 1 after the description has gone, so sprites still in use keep their
    // frames.
    EXPECT_EQ(resources->getPlistCount(FlashsConst::STUN.plist), 1);
    EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("stun_star_01.png"), nullptr);
    resources->releaseResources(owner);
    EXPECT_EQ(resources->getPlistCount(FlashsConst::STUN.plist), 0);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("stun_star_01.png"), nullptr);
}

TEST_F(FlashManagerTest, MissingDescriptionIsLoggedAndLoadsNoAnimation) {
    // SetUp wrote all three files, so only the description is missing here and the sheet can still
    // be loaded.
    ASSERT_TRUE(eng::FileUtils::getInstance()->removeFile(dir.file(FlashsConst::STUN.xml)));
    // The capture has to exist before the load to catch its message.
    eng::LogCapture log;
    FlashManager::loadFlash(owner, FlashsConst::STUN);
    EXPECT_TRUE(log.contains(FlashsConst::STUN.xml));
    EXPECT_FALSE(eng::ArmatureDataManager::getInstance()->isFileLoaded(FlashsConst::STUN.xml));
    // Releasing what never loaded does nothing.
    FlashManager::releaseFlash(owner, FlashsConst::STUN);
}

// Calls the installed handler directly with each event type, so the result does not depend on
// timing or on a movement being played.
TEST_F(FlashManagerTest, OnlyTheMovementCompleteEventRemovesTheAnimation) {
    FlashManager::loadFlash(owner, FlashsConst::STUN);
    struct Case {
        eng::MovementEventType type;
        bool removed;
    };
    const Case cases[] = {
        {eng::MovementEventType::START, false},
        {eng::MovementEventType::LOOP_COMPLETE, false},
        {eng::MovementEventType::COMPLETE, true},
    };
    for (const Case& c : cases) {
        eng::Armature* a = add("stun");
        ASSERT_NE(a, nullptr);
        // Removal drops the scene's reference, and both the armature and the handler that it owns
        // are still used afterwards.
        a->retain();
        FlashManager::playCompleteAutoRemove(a);
        const auto& handler = a->getAnimation()->getMovementEventCallFunc();
        ASSERT_TRUE(bool(handler));
        handler(a, c.type, "play");
        EXPECT_EQ(a->getParent() == nullptr, c.removed) << int(c.type);
        // Removed with clean-up: it no longer runs.
        if (c.removed) {
            EXPECT_FALSE(a->isRunning());
        }
        // On the COMPLETE row the armature has no parent any more, so this second removal has to
        // be harmless.
        a->removeFromParent();
        a->release();
    }
}

TEST_F(FlashManagerTest, PlayedOnceItGoesAtItsEndButLoopingItStays) {
    FlashManager::loadFlash(owner, FlashsConst::STUN);
    struct Case {
        const char* armature;
        // From the rows below: -1 keeps the movement's own setting, 0 plays it once and 1 makes it
        // loop.
        int loop;  // as ArmatureAnimation::play takes it
        bool removed;
    };
    const Case cases[] = {
        {"stun", -1, true},        // a movement that plays once
        {"stun", 1, false},        // the same, made to loop
        {"stun_loop", -1, false},  // a looping movement
        {"stun_loop", 0, true},    // the looping one played once
    };
    for (const Case& c : cases) {
        eng::Armature* a = add(c.armature);
        ASSERT_NE(a, nullptr);
        a->retain();
        ASSERT_TRUE(a->getAnimation()->play("play", -1, c.loop));
        // Installed after play but before the first step, so the end of the movement cannot be
        // missed.
        FlashManager::playCompleteAutoRemove(a);
        // Ten frames are fewer than either movement lasts (30 and 20), so every row still has its
        // armature in the scene.
        app.step(10);
        EXPECT_EQ(a->getParent(), scene) << c.armature << " " << c.loop;
        // With 210 frames in all, the 30-frame movement has time for about 7 rounds and the
        // 20-frame one for about 10. Both are well above the 3 loops asked for below, and a
        // movement played once has long ended.
        app.step(200);
        EXPECT_EQ(a->getParent() == nullptr, c.removed) << c.armature << " " << c.loop;
        if (!c.removed) {
            EXPECT_GT(a->getAnimation()->getLoopCount(), 3) << c.armature;
        }
        a->removeFromParent();
        a->release();
    }
}

TEST_F(FlashManagerTest, ShaderGoesToEveryBoneThatShowsAPicture) {
    FlashManager::loadFlash(owner, FlashsConst::STUN);
    eng::Program* program = eng::Program::createWithByteArrays("void main() {}", "void main() {}");
    ASSERT_NE(program, nullptr);
    // Asking for the program's state here gives the same object that shaderFlash sets, so
    // comparing pointers is enough to recognise it.
    eng::ProgramState* shared = eng::ProgramState::getOrCreateWithProgram(program);

    eng::Armature* a = add("stun");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getBoneDic().size(), 3u);
    FlashManager::shaderFlash(a, program);
    int pictured = 0;
    for (const auto& [name, bone] : a->getBoneDic()) {
        eng::Sprite* display = bone->getDisplayRenderNode();
        // The root bone has no display in the description, so it gives null and is skipped. Only
        // star and spark are left to carry the shader.
        if (name == "root") {
            EXPECT_EQ(display, nullptr);
            continue;
        }
        ASSERT_NE(display, nullptr) << name;
        EXPECT_EQ(display->getProgramState(), shared) << name;
        ++pictured;
    }
    // Makes sure that the loop really met both pictured bones and did not pass by skipping them.
    EXPECT_EQ(pictured, 2);

    // Bones without pictures: nothing to change, nothing breaks.
    eng::Armature* bare = add("stun_bare");
    ASSERT_NE(bare, nullptr);
    FlashManager::shaderFlash(bare, program);
    for (const auto& [name, bone] : bare->getBoneDic()) EXPECT_EQ(bone->getDisplayRenderNode(), nullptr) << name;

    // A pictured bone keeps its own state when no program is given.
    eng::Armature* other = add("stun_loop");
    ASSERT_NE(other, nullptr);
    // Read before the call, so that the check below compares with the state the sprite had on its
    // own.
    eng::ProgramState* before = other->getBone("star")->getDisplayRenderNode()->getProgramState();
    eng::LogCapture log;
    FlashManager::shaderFlash(other, nullptr);
    EXPECT_EQ(other->getBone("star")->getDisplayRenderNode()->getProgramState(), before);
    // A null armature has to be tolerated by both functions. The log check after them asks only
    // that at least one of the three null calls was reported, not which one.
    FlashManager::shaderFlash(nullptr, program);
    FlashManager::playCompleteAutoRemove(nullptr);
    EXPECT_FALSE(log.text().empty());
}

}  // namespace
