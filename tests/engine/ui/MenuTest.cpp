/*
 * Drives menu items with simulated touches in a headless scene and checks which touches activate
 * an item, which the menu keeps, and which fall through to the node below. The fixture puts a
 * catcher at depth 0 and a menu with one picture item at depth 1, so a touch is offered to the
 * menu first. Two counters give the outcome: activations rises when the item's callback runs, and
 * the catcher's count rises when the menu let the touch go. Both start at zero in each test.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/ImageFixtures.h"
#include "support/BuildFonts.h"

using namespace eng;

namespace {

// A node under the menu that claims every touch that reaches it.
class Catcher : public Node {
public:
    // The listener takes its priority from the node's place in the scene graph, so adding the node
    // below the menu is what makes it second in line.
    static Catcher* create() {
        auto* c = new Catcher();
        c->init();
        c->autorelease();
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [c](Touch*, Event*) {
            ++c->began;
            return true;
        };
        c->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, c);
        return c;
    }
    int began = 0;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root must be set before the item is created, because the pictures are named
        // relative to it.
        FileUtils::getInstance()->setAssetRoot(dir.path());
        ASSERT_TRUE(testkit::writeSolidPng(dir.file("normal.png"), 40, 20));
        ASSERT_TRUE(testkit::writeSolidPng(dir.file("pressed.png"), 40, 20));
        ASSERT_TRUE(testkit::writeSolidPng(dir.file("off.png"), 40, 20));
        scene = Scene::create();
        catcher = Catcher::create();
        scene->addChild(catcher, 0);
        item = MenuItemImage::create("normal.png", "pressed.png", "off.png", [this](Ref*) { ++activations; });
        ASSERT_NE(item, nullptr);
        item->setPosition(100, 100);  // tappable box (80, 90)-(120, 110)
        menu = Menu::create({item});
        // With the menu at the origin, item positions and tap positions share one coordinate
        // system.
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        app.runScene(scene);
    }
    void TearDown() override {
        // The cache is shared between tests and each test writes the same file names, so leftover
        // textures could stand in for the next test's pictures.
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setAssetRoot("");
    }
    void tap(float x, float y) { app.tap(Vec2(x, y)); }

    // Members are destroyed in reverse order, so the app is gone before the folder that held its
    // pictures.
    testkit::TempDir dir;
    testkit::HeadlessApp app;
    Scene* scene = nullptr;
    Catcher* catcher = nullptr;
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    int activations = 0;
};

}  // namespace

TEST_F(MenuTest, HitTestWithTouchScaleOneAndTwo) {
    struct Case {
        float touchScale;
        Vec2 at;
        bool hits;
    };
    // At scale 1 the box spans x 80 to 120 and y 90 to 110. Scale 2 doubles 40 by 20 to 80 by 40
    // about (100, 100), so x 60 to 140 and y 80 to 120. Edges count as hits: (140, 120) is in,
    // (141, 100) is out.
    const Case cases[] = {
        {1, {100, 100}, true},  {1, {80, 90}, true},     {1, {120, 110}, true},  {1, {121, 100}, false},
        {1, {100, 111}, false}, {1, {79, 100}, false},   {2, {139, 100}, true},  {2, {60, 80}, true},
        {2, {140, 120}, true},  {2, {141, 100}, false},  {2, {100, 121}, false}, {2, {59, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.touchScale) + " at " + std::to_string(c.at.x) + "," +
                     std::to_string(c.at.y));
        item->setTouchScale(c.touchScale);
        // The counters run on through the whole table, so each case is judged by the difference
        // its own tap makes.
        const int before = activations, caught = catcher->began;
        tap(c.at.x, c.at.y);
        EXPECT_EQ(activations - before, c.hits ? 1 : 0);
        // A touch the menu does not claim reaches the node below.
        EXPECT_EQ(catcher->began - caught, c.hits ? 0 : 1);
    }
    // The rectangle grows about the anchor, wherever the anchor lies.
    item->setAnchorPoint(Vec2(0, 0));
    item->setTouchScale(2);
    // The lower left corner is now the anchor and stays at (100, 100), where the centred anchor
    // would put it at (60, 80).
    EXPECT_EQ(item->rect(), Rect(100, 100, 80, 40));
}

TEST_F(MenuTest, DisabledAndInvisibleItemsTakeNoTouch) {
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(catcher->began, 1);

    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    item->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(catcher->began, 2);

    // A hidden parent or a disabled menu hides every item.
    item->setVisible(true);
    menu->setEnabled(false);
    tap(100, 100);
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(activations, 0);
    // Two more than before: one tap while the menu was disabled and one while it was hidden.
    EXPECT_EQ(catcher->began, 4);
    menu->setVisible(true);
    tap(100, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ActivationOnlyOnReleaseInsideThePressedItem) {
    app.touchDown(0, Vec2(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    EXPECT_EQ(activations, 0);
    app.touchUp(0, Vec2(100, 100));
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    // Released outside: nothing, and the touch stays the menu's.
    app.touchDown(0, Vec2(100, 100));
    app.touchUp(0, Vec2(300, 300));
    EXPECT_EQ(activations, 1);
    // The menu claimed the touch when it began, so leaving the item does not hand it on to the
    // catcher.
    EXPECT_EQ(catcher->began, 0);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // Out and back in before the release: activates.
    app.touchDown(0, Vec2(100, 100));
    app.touchMove(0, Vec2(300, 300));
    EXPECT_FALSE(item->isSelected());
    app.touchMove(0, Vec2(101, 101));
    EXPECT_TRUE(item->isSelected());
    app.touchUp(0, Vec2(101, 101));
    EXPECT_EQ(activations, 2);

    // Disabled while pressed: the release does nothing.
    app.touchDown(0, Vec2(100, 100));
    item->setEnabled(false);
    app.touchUp(0, Vec2(100, 100));
    EXPECT_EQ(activations, 2);

    // Cancelled: nothing.
    item->setEnabled(true);
    app.touchDown(0, Vec2(100, 100));
    app.touchCancel(0, Vec2(100, 100));
    EXPECT_EQ(activations, 2);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, TopmostItemWinsAndCallbacksMayRemoveTheMenu) {
    int top = 0;
    MenuItemImage* over = MenuItemImage::create("normal.png", "", [&](Ref*) { ++top; });
    // This box spans x 90 to 130 and the first item's 80 to 120, so 112 lies in both and 85 only
    // in the first.
    over->setPosition(110, 100);
    menu->addChild(over, 5);
    tap(112, 100);  // both boxes hold it
    EXPECT_EQ(top, 1);
    EXPECT_EQ(activations, 0);
    tap(85, 100);  // only the lower item
    EXPECT_EQ(activations, 1);

    over->setCallback([&](Ref*) { menu->removeFromParent(); });
    // Removal inside the callback drops the scene's reference; this extra one keeps the menu valid
    // for the getParent check that follows.
    menu->retain();
    tap(112, 100);
    EXPECT_EQ(menu->getParent(), nullptr);
    menu->release();
    tap(112, 100);
    // The catcher has seen nothing until now, so a count of 1 shows that the removed menu no
    // longer claims touches.
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(MenuTest, LabelAndToggleItems) {
    testsupport::BuildFontsScope fonts;
    Label* text = Label::createWithTTF("Fight", "font/ARIAL_1.TTF", 24);
    ASSERT_NE(text, nullptr);
    int labelHits = 0;
    MenuItemLabel* labelItem = MenuItemLabel::create(text, [&](Ref*) { ++labelHits; });
    EXPECT_EQ(labelItem->getContentSize(), text->getContentSize());
    labelItem->setPosition(300, 300);
    menu->addChild(labelItem);
    app.touchDown(1, Vec2(300, 300));
    // A label has no second picture to show, so the press is visible as a scale of 1.2, undone on
    // release.
    EXPECT_FLOAT_EQ(labelItem->getScale(), 1.2f);
    app.touchUp(1, Vec2(300, 300));
    EXPECT_FLOAT_EQ(labelItem->getScale(), 1.f);
    EXPECT_EQ(labelHits, 1);
    labelItem->setEnabled(false);
    EXPECT_EQ(text->getColor(), labelItem->getDisabledColor());
    labelItem->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B::WHITE);

    std::vector<unsigned> seen;
    // Declared ahead of its creation because the callback captures the variable by reference and
    // reads it only when a tap arrives.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref*) { seen.push_back(toggle->getSelectedIndex()); },
        {MenuItemImage::create("normal.png", ""), MenuItemImage::create("off.png", "")});
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(500, 100);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));
    tap(500, 100);
    tap(500, 100);
    tap(500, 100);
    // The index has already moved on when the callback runs: from 0 the first tap reports 1, the
    // second wraps round the two sub-items to 0, the third reports 1 again.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems().at(1));
}

TEST_F(MenuTest, MissingPicturesGiveNoItem) {
    EXPECT_EQ(MenuItemImage::create("missing.png", ""), nullptr);
    // An empty pressed name is accepted elsewhere in these tests, but a name whose file does not
    // exist makes the whole creation fail.
    EXPECT_EQ(MenuItemImage::create("normal.png", "missing.png"), nullptr);
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}
