#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Sprite.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;
using sheetfixture::SheetDir;

namespace {
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/walk.plist"));
        scene = Scene::create();
        sprite = Sprite::createWithSpriteFrame(frame("walk_001.png"));
        scene->addChild(sprite);
        app.runScene(scene);
    }
    SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }
    Animation* threeFrames(float delay, unsigned loops = 1) {
        RefVector<SpriteFrame*> frames;
        for (const char* n : {"walk_002.png", "walk_003.png", "walk_001.png"}) frames.pushBack(frame(n));
        return Animation::createWithSpriteFrames(frames, delay, loops);
    }
    // Which frame the sprite shows: 1, 2 or 3 (walk_00N), 0 for another.
    int shown() const {
        for (int i = 1; i <= 3; ++i) {
            std::string name = "walk_00" + std::to_string(i) + ".png";
            if (sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(name))) return i;
        }
        return 0;
    }
    SheetDir fixture;
    testkit::HeadlessApp app;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};
}  // namespace

TEST_F(AnimateTest, FramesChangeOnTimeAndTheActionEndsAfterFramesTimesDelay) {
    // 3 frames of 0.1 s at 60 frames a second: each step adds its frame's
    // 1/60 s, so animation frame k shows from step 6k on and the action is
    // done in step 18, when 0.3 s of game time have passed.
    Animate* animate = Animate::create(threeFrames(0.1f));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    std::vector<int> seen;
    int doneAt = -1;
    for (int f = 1; f <= 24; ++f) {
        app.step(1);
        seen.push_back(shown());
        if (doneAt < 0 && sprite->getNumberOfRunningActions() == 0) doneAt = f;
    }
    std::vector<int> expected;
    for (int f = 1; f <= 24; ++f) expected.push_back(f < 6 ? 2 : f < 12 ? 3 : 1);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(doneAt, 18);
}

TEST_F(AnimateTest, TimingScalesWithFrameCountDelayAndLoops) {
    struct Case {
        float delay;
        unsigned loops;
        float dt;
        int framesUntilDone;
    };
    const Case cases[] = {
        {0.1f, 1, 1.f / 60, 18},
        {0.25f, 1, 1.f / 30, 23},  // 0.75 s: 22.5 frames, done in the 23rd
        {0.1f, 2, 1.f / 60, 36},
        {0.05f, 3, 0.05f, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " loops " + std::to_string(c.loops));
        sprite->setSpriteFrame(frame("walk_001.png"));
        sprite->runAction(Animate::create(threeFrames(c.delay, c.loops)));
        int steps = 0;
        while (sprite->getNumberOfRunningActions() > 0 && steps < 1000) {
            app.step(1, c.dt);
            ++steps;
        }
        EXPECT_EQ(steps, c.framesUntilDone);
        EXPECT_EQ(shown(), 1);  // the last frame stays
    }
}

TEST_F(AnimateTest, RestoreOriginalFrameAndSpeed) {
    Animation* a = threeFrames(0.1f);
    a->retain();  // used again after frames drained the pool
    a->setRestoreOriginalFrame(true);
    sprite->setSpriteFrame(frame("walk_003.png"));
    sprite->runAction(Animate::create(a));
    app.step(3);
    EXPECT_EQ(shown(), 2);
    app.step(30);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), 3);  // back to the frame shown before

    // Stopped early, it restores as well.
    sprite->runAction(Animate::create(a));
    app.step(3);
    EXPECT_EQ(shown(), 2);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 3);
    a->release();

    // Inside a speed action at 2x the same animation takes half the frames.
    sprite->setSpriteFrame(frame("walk_001.png"));
    sprite->runAction(Speed::create(Animate::create(threeFrames(0.1f)), 2.f));
    int steps = 0;
    while (sprite->getNumberOfRunningActions() > 0 && steps < 100) {
        app.step(1);
        ++steps;
    }
    EXPECT_EQ(steps, 9);
}

TEST_F(AnimateTest, RepeatForeverLoopsTheFrames) {
    sprite->runAction(RepeatForever::create(Animate::create(threeFrames(0.1f))));
    std::vector<int> seen;
    app.step(1);
    for (int f = 0; f < 40; ++f) {
        if (f % 6 == 0) seen.push_back(shown());
        app.step(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
}
