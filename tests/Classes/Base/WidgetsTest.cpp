/*
 * These tests drive a touch-blocking layer, a sprite with a shader brightness effect and a grid
 * ripple action inside a headless app. Each test builds a small scene, hands it to the app, and
 * then moves things on by sending taps, stepping frames or calling the action's update directly.
 * Results are read where the effect leaves them: touch counters on probes, the brightVar uniform
 * of a sprite's program state, or grid vertices compared with their original positions. The shine
 * tests depend on the process-wide shader manager, so they reset it before use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Base/ShineSprite.h"
#include "Base/TouchForbiddenLayer.h"
#include "Base/WavesEx.h"
#include "support/ScreensTestSupport.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "engine/base/Log.h"
#include "engine/grid/Grid3D.h"
#include "engine/render/Program.h"
#include "engine/grid/NodeGrid.h"

using namespace screens_test;
using eng::Node;
using eng::Vec2;

namespace {

// --- touch blocker ---------------------------------------------------------

TEST(TouchForbiddenLayerTest, ATouchBeginningOnItReachesNothingBelow) {
    eng::testkit::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    // Below it in drawing order, however they are nested or ordered.
    TouchProbe* low = TouchProbe::create();
    TouchProbe* justBelow = TouchProbe::create();
    Node* holder = Node::create();
    TouchProbe* deepHigh = TouchProbe::create();
    // The 1000 counts among the children of holder alone. In the scene, holder sits at 0, so this
    // probe still lies under the blocker at 200.
    holder->addChild(deepHigh, 1000);
    scene->addChild(low, -5);
    scene->addChild(justBelow, 199);
    scene->addChild(holder, 0);
    TouchForbiddenLayer* blocker = TouchForbiddenLayer::create();
    scene->addChild(blocker, 200);
    int fixedLate = 0;
    auto* late = eng::EventListenerTouchOneByOne::create();
    // The listener claims any touch that reaches it, since the counter is above 0 after the
    // increment. With a positive fixed priority it is expected to come after the scene's own
    // listeners, so a touch swallowed by the blocker must leave the counter at 0.
    late->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++fixedLate > 0; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(late, 5);
    app.runScene(scene);

    app.tap(Vec2(3.f, 3.f));
    // A second touch with its own id goes through down, move and up at another place, so the block
    // is tested for a drag as well as for a tap.
    app.touchDown(1, Vec2(500.f, 300.f));
    app.touchMove(1, Vec2(520.f, 310.f));
    app.touchUp(1, Vec2(520.f, 310.f));
    for (TouchProbe* p : {low, justBelow, deepHigh}) EXPECT_EQ(p->began, 0);
    EXPECT_EQ(fixedLate, 0);

    blocker->removeFromParent();
    // The same tap now arrives, which proves that the zeros above came from the blocker and not
    // from probes that cannot react.
    app.tap(Vec2(3.f, 3.f));
    EXPECT_EQ(justBelow->began, 1);
}

// --- shine sprite ------------------------------------------------------------

// Before the launch links the game's programs.
TEST(ShineSpriteWithoutProgram, IsAPlainSpriteWithALogLine) {
    useTestAssets();
    eng::testkit::HeadlessApp app;
    // Drops what an earlier test of this process linked.
    ShaderProgramManager::getInstance()->resetForTests();
    // The capture has to exist before create, because the line looked for is logged while the
    // sprite is being made.
    eng::LogCapture logs;
    ShineSprite* sprite = ShineSprite::create("images/test/picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(logs.contains("BrightenEffect"));
    sprite->startShine(1, 0.f, 1.f, 1.f);  // nothing to drive, nothing breaks
}

class ShineSpriteTest : public ::testing::Test {
protected:
    // The order matters here: the search paths must be set before link reads the shader sources,
    // and the reset must come before link so that programs of an earlier test are not reused.
    void SetUp() override {
        useTestAssets();
        // The shader sources, read again by a manager as made now, then linked
        // as the launch does.
        eng::FileUtils::getInstance()->setSearchPaths(
            {VIGILOR_BINARY_DIR "/Resources", VIGILOR_SOURCE_DIR "/Resources"});
        app = std::make_unique<eng::testkit::HeadlessApp>();
        ShaderProgramManager::getInstance()->resetForTests();
        ShaderProgramManager::getInstance()->link();
        scene = eng::Scene::create();
        app->runScene(scene);
    }
    void TearDown() override { app.reset(); }
    // The fallback -99 lies far from every brightness expected in these tests, so a uniform that
    // is not set cannot pass for a real value.
    static float bright(ShineSprite* s) { return s->getProgramState()->getUniformFloat("brightVar", -99.f); }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    // A plain pointer that the fixture does not delete. It is set anew in SetUp and must not be
    // used once the app is gone.
    eng::Scene* scene = nullptr;
};

TEST_F(ShineSpriteTest, DrawnWithItsOwnBrightenState) {
    ShineSprite* a = ShineSprite::create("images/test/picture.png");
    ShineSprite* b = ShineSprite::create("images/test/picture.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), eng::Size(64.f, 32.f));
    EXPECT_EQ(a->getProgramState()->getProgram(),
              ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::BrightenEffect));
    // Both sprites use one program but need separate states; with a shared state, shining one
    // sprite would brighten the other as well.
    EXPECT_NE(a->getProgramState(), b->getProgramState());
    EXPECT_FLOAT_EQ(bright(a), 1.f);
    // A missing picture gives null and not an empty sprite, so callers have to test the result.
    EXPECT_EQ(ShineSprite::create("images/none.png"), nullptr);
}

TEST_F(ShineSpriteTest, SweepsTheBrightnessThereAndBack) {
    ShineSprite* sprite = ShineSprite::create("images/test/picture.png");
    scene->addChild(sprite);
    // Two sweeps from 1 to 2 and back, one second each. At 60 frames a second a sweep peaks after
    // 30 frames and is back after 60.
    sprite->startShine(2, 1.f, 2.f, 1.f);
    EXPECT_FLOAT_EQ(bright(sprite), 1.f);
    struct Point {
        int frames;  // from the start
        float value;
    };
    // Eased both halves: a quarter of the way in time is less than half of
    // the way up; the turning points are exact.
    int done = 0;
    // A value of -1 is a marker, not a brightness: at that point just the bounds are checked. The
    // last point, 30 frames past the end of the second sweep, shows that the brightness rests at
    // the from value.
    for (Point p : {Point{15, -1.f}, Point{30, 2.f}, Point{60, 1.f}, Point{90, 2.f}, Point{120, 1.f}, Point{150, 1.f}}) {
        // The frames in the table count from the start, so each round steps the difference: 15,
        // 15, 30, 30, 30 and 30.
        app->step(p.frames - done);
        done = p.frames;
        if (p.value < 0.f) {
            EXPECT_GT(bright(sprite), 1.f);
            // A straight ramp would stand at 1.5 after 15 of its 30 rising frames; easing in keeps
            // it below that.
            EXPECT_LT(bright(sprite), 1.5f);
        } else {
            EXPECT_NEAR(bright(sprite), p.value, 1e-4) << p.frames;
        }
    }
}

TEST_F(ShineSpriteTest, StartingAgainRestartsFromItsFromValueAtOnce) {
    ShineSprite* sprite = ShineSprite::create("images/test/picture.png");
    scene->addChild(sprite);
    sprite->startShine(-1, 1.f, 3.f, 1.f);
    // The first sweep is stopped on its way up, 20 frames into a rise of 30, so the restart has a
    // running sweep to replace.
    app->step(20);
    const float midway = bright(sprite);
    EXPECT_GT(midway, 1.5f);
    sprite->startShine(1, 0.5f, 1.f, 0.4f);
    EXPECT_FLOAT_EQ(bright(sprite), 0.5f);
    // A sweep of 0.4 seconds is 24 frames long, so its top comes after 12.
    app->step(12);  // the new sweep's top, the old one's is gone
    EXPECT_NEAR(bright(sprite), 1.f, 1e-4);
    // The way down takes 12 of these frames. The other 48 show that the single sweep does not
    // repeat and that the first one no longer writes to the uniform.
    app->step(60);
    EXPECT_NEAR(bright(sprite), 0.5f, 1e-4);
}

// --- ripple ----------------------------------------------------------------

class WavesExTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<eng::testkit::HeadlessApp>();  // 1024 x 614 pixels: a 1024 x 1024 grid picture
        scene = eng::Scene::create();
        grid = eng::NodeGrid::create();
        scene->addChild(grid);
        app->runScene(scene);
    }
    // How far each vertex of column i / row j moved from its original place
    // after update(t).
    eng::Vec3 moved(int i, int j) const {
        const Vec2 at{float(i), float(j)};
        eng::Vec3 now = grid->getGrid()->getVertex(at);
        eng::Vec3 was = grid->getGrid()->getOriginalVertex(at);
        return eng::Vec3(now.x - was.x, now.y - was.y, now.z - was.z);
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::Scene* scene = nullptr;
    eng::NodeGrid* grid = nullptr;
};

constexpr float PI = 3.14159265358979323846f;

TEST_F(WavesExTest, WithoutLimitsTheWholeGridRipples) {
    // The last two flags switch on horizontal waves, which move y, and vertical waves, which move
    // x.
    WavesEx* waves = WavesEx::create(2.f, eng::Size(10, 10), 3, 8.f, true, true);
    grid->runAction(waves);
    const float t = 0.3f;
    // update takes the finished fraction of the run and not seconds. The duration of 2 therefore
    // does not appear in the expected phase, while the 3 waves do.
    waves->update(t);
    // A grid of 10 by 10 cells has 11 by 11 vertices, hence the inclusive bounds.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            const eng::Vec3 o = grid->getGrid()->getOriginalVertex(Vec2(float(i), float(j)));
            const float x = o.x + std::sin(t * PI * 3.f * 2.f + o.y * 0.01f) * 8.f;
            // The phase for y uses the x that has already been moved, not the original one. The
            // shift of up to 8 changes the phase by up to 0.08, far more than the tolerance would
            // let through.
            const float y = o.y + std::sin(t * PI * 3.f * 2.f + x * 0.01f) * 8.f;
            const eng::Vec3 v = grid->getGrid()->getVertex(Vec2(float(i), float(j)));
            EXPECT_NEAR(v.x, x, 1e-3) << i << "," << j;
            EXPECT_NEAR(v.y, y, 1e-3) << i << "," << j;
        }
}

TEST_F(WavesExTest, LimitsFadeTheRippleOutAcrossTheScreen) {
    struct Case {
        const char* name;
        bool limitY;  // else a limit on x
    };
    for (Case c : {Case{"rows", true}, Case{"columns", false}}) {
        // Vertical waves move x by row; horizontal waves move y by column.
        WavesEx* waves = WavesEx::create(1.f, eng::Size(10, 10), 1, 10.f, !c.limitY, c.limitY);
        if (c.limitY)
            waves->setLimitY(0.3f, 0.6f);
        else
            waves->setLimitX(0.3f, 0.6f);
        // Both cases run on one grid node, so the action of the first case is stopped before the
        // second starts.
        grid->stopAllActions();
        grid->runAction(waves);
        const float t = 0.25f;  // sin of the phase near 1 for the first rows
        waves->update(t);
        // Grid picture 1024 high for 614 pixels (or 1024 wide for 1024):
        // the band runs from 0.3 to 0.6 of the window.
        const float window = c.limitY ? 614.f : 1024.f;
        // For rows the band is 184.2 / 1024 = 0.18 to 368.4 / 1024 = 0.36 of the grid; for columns
        // it stays 0.3 to 0.6.
        const float a = window * 0.3f / 1024.f, b = window * 0.6f / 1024.f;
        for (int k = 0; k <= 10; ++k) {
            const float f = float(k) / 10.f;
            // In the rows case, rows 0 and 1 keep the full ripple, row 2 about 0.89 of it, row 3
            // about 0.33, and row 4 upwards none.
            const float rate = 1.f - std::clamp((f - a) / (b - a), 0.f, 1.f);
            const eng::Vec3 m = c.limitY ? moved(3, k) : moved(k, 3);
            const eng::Vec3 o = c.limitY ? grid->getGrid()->getOriginalVertex(Vec2(3.f, float(k)))
                                         : grid->getGrid()->getOriginalVertex(Vec2(float(k), 3.f));
            // With one kind of wave running, the other coordinate is not shifted, so the original
            // one gives the phase.
            const float full = c.limitY ? std::sin(t * PI * 2.f + o.y * 0.01f) * 10.f
                                        : std::sin(t * PI * 2.f + o.x * 0.01f) * 10.f;
            EXPECT_NEAR(c.limitY ? m.x : m.y, full * rate, 1e-3) << c.name << " " << k;
            // Compared exactly: the axis without waves must keep its coordinate to the last bit.
            EXPECT_EQ(c.limitY ? m.y : m.x, 0.f) << c.name << " " << k;
            // Below 30 % of the window it ripples fully, above 60 % not at all.
            if (f <= a) {
                EXPECT_NEAR(c.limitY ? m.x : m.y, full, 1e-3) << c.name << " " << k;
            }
            if (f >= b) {
                EXPECT_EQ(c.limitY ? m.x : m.y, 0.f) << c.name << " " << k;
            }
        }
    }
}

TEST_F(WavesExTest, ABandOfNoWidthIsASharpEdge) {
    WavesEx* waves = WavesEx::create(1.f, eng::Size(4, 4), 1, 10.f, false, true);
    // Equal limits make the fade zero wide, so the fade cannot be found by dividing by its width.
    waves->setLimitY(0.5f, 0.5f);
    grid->runAction(waves);
    waves->update(0.25f);
    // 0.5 of 614 pixels is 0.3 of the 1024 grid: rows 0 and 1 move, 2 to 4 do not.
    EXPECT_NE(moved(2, 0).x, 0.f);
    EXPECT_NE(moved(2, 1).x, 0.f);
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(moved(2, j).x, 0.f) << j;
    // NaN is unequal to every number and would pass the two EXPECT_NE checks above, so finiteness
    // is checked on its own.
    for (int j = 0; j <= 4; ++j) EXPECT_TRUE(std::isfinite(grid->getGrid()->getVertex(Vec2(2.f, float(j))).x));
}

TEST_F(WavesExTest, CloneKeepsTheWavesButNotTheLimits) {
    WavesEx* waves = WavesEx::create(1.5f, eng::Size(6, 6), 2, 5.f, false, true);
    // These limits would still the whole grid above its lowest hundredth. If the clone had copied
    // them, the top row checked below would not move.
    waves->setLimitY(0.f, 0.01f);
    WavesEx* copy = waves->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
    EXPECT_EQ(copy->getGridSize(), eng::Size(6, 6));
    grid->runAction(copy);
    copy->update(0.1f);
    const eng::Vec3 o = grid->getGrid()->getOriginalVertex(Vec2(1.f, 6.f));
    EXPECT_NEAR(moved(1, 6).x, std::sin(0.1f * PI * 2.f * 2.f + o.y * 0.01f) * 5.f, 1e-3);
    EXPECT_EQ(moved(1, 6).y, 0.f);
}

TEST_F(WavesExTest, RunsOverItsDurationAndLeavesTheGrid) {
    grid->runAction(WavesEx::create(0.5f, eng::Size(8, 8), 2, 4.f, true, false));
    // The grid has to be there and active as soon as runAction returns, before any frame is
    // stepped.
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_TRUE(grid->getGrid()->isActive());
    app->step(10);
    EXPECT_NE(moved(4, 4).y, 0.f);
    // Together with the 10 frames before, this makes 35, past the 30 frames that half a second
    // takes.
    app->step(25);
    EXPECT_FALSE(grid->getGrid()->isActive());
}

}  // namespace
