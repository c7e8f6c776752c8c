/*
 * Checks how a menu layer shares input with popups, nested layers and nodes below it, and how it
 * lays out and releases its common frame. A small screen with one button counts taps and back
 * presses, and these counters show which layer received an input. The input tests run it through
 * the scene manager and send real taps and key releases. The last two tests build their own
 * headless app, because they need other pictures or watch the screen being destroyed.
 */
#include <gtest/gtest.h>

#include "support/ScreensTestSupport.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/VigilorUI.h"

using namespace screens_test;
using eng::Node;

namespace {

// A menu layer with one button, counting its back callbacks and taps.
class TestScreen : public VigilorUI {
public:
    // Creation in two steps: only a screen whose init succeeded enters the autorelease pool, so a
    // failed one is deleted directly and null is returned.
    static TestScreen* create() {
        auto* screen = new TestScreen();
        if (screen->init()) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }
    bool initButtons() override {
        auto* item = eng::MenuItem::create([this](eng::Ref*) { ++taps; });
        item->setContentSize(eng::Size(60.f, 60.f));
        item->setPosition(100.f, 100.f);
        auto* menu = eng::Menu::create({item});
        // With the menu at the origin, the item's position is also its position in the layer,
        // which is what the tap point BUTTON relies on.
        menu->setPosition(0.f, 0.f);
        addChild(menu, 5);
        return true;
    }
    void onBackCallback() override { ++backs; }

    // Read access to the base class's frame parts, so the layout tests can measure them.
    eng::Sprite* background() const { return _background; }
    eng::Sprite* topBar() const { return _topBar; }
    eng::Sprite* bottomBar() const { return _bottomBar; }
    Node* content() const { return _contentNode; }

    int backs = 0;
    int taps = 0;
};

const eng::Vec2 BUTTON(100.f, 100.f);

class VigilorUITest : public ScreenTest {
protected:
    void SetUp() override {
        // The window size is set before the screen is created, since the frame is laid out for it.
        Screen::init(1024.f, 614.f);
        ScreenTest::SetUp();
        ui = keep(TestScreen::create());
        ASSERT_NE(ui, nullptr);
        sm()->runWithScene(ui, SceneManager::TRANSITION_NONE);
        app->step();
        scene = keep(shownScene());
        // Popups are looked for under this scene later, so it must really be the screen's direct
        // parent.
        ASSERT_EQ(ui->getParent(), scene);
    }
    void back() { app->keyRelease(eng::KeyCode::KEY_BACK); }

    TestScreen* ui = nullptr;
};

TEST_F(VigilorUITest, BackKeyClosesTheLastNormalPopupBeforeTheScreenHandlesIt) {
    TestPopup* top = keep(TestPopup::create());
    // Added as a top popup, apart from the two normal ones below, so that it can be shown to
    // survive each press.
    sm()->addPopup(top, true);
    TestPopup* first = keep(TestPopup::create());
    TestPopup* second = keep(TestPopup::create());
    sm()->addPopup(first, false);
    sm()->addPopup(second, false);
    app->step(14);

    // State expected after one press. The first press removes the second popup and leaves the
    // first open, the next one closes the first, and only the third and fourth reach the screen,
    // bringing backs to 1 and then 2.
    struct Press {
        bool firstOpen, secondQueued;
        int backs;
    };
    // Each press closes one normal popup, the last queued first; the top
    // popup is never the back key's to close.
    const std::vector<Press> presses = {{true, false, 0}, {false, false, 0}, {false, false, 1}, {false, false, 2}};
    for (size_t i = 0; i < presses.size(); ++i) {
        back();
        // Eight frames between presses let a closing popup leave the scene before the parents are
        // compared.
        app->step(8);
        EXPECT_EQ(first->getParent() == scene, presses[i].firstOpen) << "press " << i;
        EXPECT_EQ(second->getParent() == scene, presses[i].secondQueued) << "press " << i;
        EXPECT_EQ(ui->backs, presses[i].backs) << "press " << i;
        EXPECT_EQ(top->getParent(), scene) << "press " << i;
    }
    // Other keys mean nothing.
    app->keyRelease(eng::KeyCode::KEY_MENU);
    EXPECT_EQ(ui->backs, 2);
}

TEST_F(VigilorUITest, TouchesOnTheLayerReachNothingBelowIt) {
    // A node drawn under the layer and a listener asked after every
    // scene-graph listener.
    TouchProbe* below = TouchProbe::create();
    scene->addChild(below, -1);
    int late = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so a tap that got this far would be counted in late.
    listener->onTouchBegan = [&late](eng::Touch*, eng::Event*) {
        ++late;
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    app->tap(eng::Vec2(700.f, 400.f));  // an empty part of the screen
    app->tap(BUTTON);
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ui->taps, 1);  // the layer's own button comes first
    // The dispatcher outlives this test and the callback refers to the local counter, so the
    // listener must not stay registered.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(VigilorUITest, NestedMenuLayerIsModalUntilItLeavesByItself) {
    TestScreen* child = keep(TestScreen::create());
    child->setPosition(500.f, 0.f);  // its button at (600, 100)
    ui->addChild(child, 10);
    // While the child is there, a tap on the parent's button does nothing, and the back key goes
    // to the child alone.
    app->tap(BUTTON);
    back();
    EXPECT_EQ(ui->taps, 0);
    EXPECT_EQ(ui->backs, 0);
    EXPECT_EQ(child->backs, 1);
    app->tap(eng::Vec2(600.f, 100.f));
    EXPECT_EQ(child->taps, 1);

    // Removed by the parent: the parent stays paused.
    ui->removeChild(child);
    app->tap(BUTTON);
    EXPECT_EQ(ui->taps, 0);

    // Added again and leaving by itself: the parent reacts again.
    ui->addChild(child);
    child->removeFromParentAndCleanup(true);
    app->tap(BUTTON);
    back();
    EXPECT_EQ(ui->taps, 1);
    EXPECT_EQ(ui->backs, 1);

    // Every form of addChild pauses; removeFromParent resumes.
    TestScreen* other = keep(TestScreen::create());
    // The count is 1 on entry. Each round first taps while the parent is paused, which adds
    // nothing, then again after the removal, which adds one: 1 and 2 for form 0, 2 and 3 for form
    // 1, 3 and 4 for form 2.
    for (int form = 0; form < 3; ++form) {
        if (form == 0) ui->addChild(other);
        if (form == 1) ui->addChild(other, 3);
        if (form == 2) ui->addChild(other, 3, 77);
        app->tap(BUTTON);
        EXPECT_EQ(ui->taps, 1 + form) << form;
        other->removeFromParent();
        app->tap(BUTTON);
        EXPECT_EQ(ui->taps, 2 + form) << form;
    }
}

TEST_F(VigilorUITest, CommonFrameCoversTheWindowWithTheBarsMovedOutOnShortScreens) {
    // The layer covers the window from its bottom-left corner.
    EXPECT_EQ(ui->getBoundingBox(), eng::Rect(0.f, 0.f, 1024.f, 614.f));
    ASSERT_NE(ui->background(), nullptr);
    EXPECT_EQ(ui->background()->getLocalZOrder(), -1);
    EXPECT_EQ(ui->background()->getTag(), 0);
    EXPECT_NEAR(ui->background()->getBoundingBox().getMidX(), 512.f, 1e-3);
    EXPECT_NEAR(ui->background()->getBoundingBox().getMidY(), 307.f, 1e-3);
    // 700 - 2 x 60 leaves 580 between the bars: each moves 17 outward.
    EXPECT_NEAR(ui->topBar()->getBoundingBox().getMaxY(), BG_HEIGHT + 17.f, 1e-3);
    EXPECT_NEAR(ui->bottomBar()->getBoundingBox().getMinY(), -17.f, 1e-3);
    EXPECT_EQ(ui->content()->getContentSize(), eng::Size(1024.f, 614.f));
    EXPECT_NEAR(ui->content()->getBoundingBox().getMidY(), 307.f, 1e-3);
    // Its pictures are registered with it.
    EXPECT_GE(ResourceManager::getInstance()->getTextureCount("images/ui/common/common_bg.jpg"), 1);
    EXPECT_TRUE(ResourceManager::getInstance()->hasHolder(ui));
}

TEST(VigilorUIFrame, TallBackgroundKeepsTheBarsFlush) {
    eng::testkit::TempDir dir(false);
    eng::FileUtils::getInstance()->createDirectory(dir.file("images/ui/common"));
    // Writes a plain one-coloured picture; only its size matters to the layout.
    auto jpg = [&](const char* name, int w, int h) {
        eng::testkit::writeBytes(dir.file(name),
                                 eng::testkit::encodeJpeg(eng::testkit::solidPixels(w, h, 3, {1, 2, 3}), w, h, 3));
    };
    jpg("images/ui/common/common_bg.jpg", 1024, 800);
    jpg("images/ui/common/common_bar_top.jpg", 1024, 60);
    jpg("images/ui/common/common_bar_bottom.jpg", 1024, 60);
    // Pictures are cached by name, so those loaded by earlier tests would otherwise be used with
    // their old sizes.
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::FileUtils::getInstance()->setAssetRoot(dir.path());
    // Only these pictures: search paths an earlier test set would come first.
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    Screen::init(1024.f, 614.f);
    eng::testkit::HeadlessApp app;
    {
        // Holds the screen within this block only, so it is let go before the textures are cleared
        // and the app ends.
        eng::RefVector<Node*> hold;
        TestScreen* ui = TestScreen::create();
        hold.pushBack(ui);
        // 800 - 120 = 680 between the bars: no move.
        EXPECT_NEAR(ui->topBar()->getBoundingBox().getMaxY(), 800.f, 1e-3);
        EXPECT_NEAR(ui->bottomBar()->getBoundingBox().getMinY(), 0.f, 1e-3);
    }
    eng::TextureCache::getInstance()->removeAllTextures();
    // Puts the usual assets back for the tests that follow, as the temporary directory goes away
    // with this one.
    useTestAssets();
}

TEST(VigilorUIRelease, DestroyedScreenGivesItsPicturesBack) {
    useTestAssets();
    Screen::init(1024.f, 614.f);
    eng::testkit::HeadlessApp app;
    ResourceManager* rm = ResourceManager::getInstance();
    const std::string bg = "images/ui/common/common_bg.jpg";
    // The count is compared with its value before creation, so holders left by other tests do not
    // matter.
    const int before = rm->getTextureCount(bg);
    TestScreen* ui = TestScreen::create();
    // A reference of the test's own, beside the one that create left to the autorelease pool.
    ui->retain();
    EXPECT_EQ(rm->getTextureCount(bg), before + 1);
    ui->release();
    // After release the pool still holds its reference. A frame has to pass for the pool to drop
    // it, and only then does the destructor give the pictures back.
    app.step();
    EXPECT_EQ(rm->getTextureCount(bg), before);
}

}  // namespace
