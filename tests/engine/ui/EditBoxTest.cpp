/*
 * Checks a text box through the same entry points a keyboard and a finger would use, without any
 * real keyboard. A touch or openKeyboard starts editing, insertText and deleteBackward change the
 * text, and pressReturn, closeKeyboard or disabling the box ends it. The tests compare the exact
 * sequence of delegate calls, since callers depend on the order began, changed, ended, return.
 */
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/Label.h"
#include "engine/label/SystemFonts.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/ui/EditBox.h"
#include "support/BuildFonts.h"

using namespace eng;

namespace {

// Stores each callback as one string, with the text at that moment, so a single vector comparison
// checks order, count and content together.
struct Recorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("ended:" + box->getText()); }
    void editBoxReturn(EditBox* box) override { calls.push_back("return:" + box->getText()); }
    std::vector<std::string> calls;
};

// app is declared first, so the director and the view exist before the other members and are
// destroyed after them.
struct EditBoxFixture : ::testing::Test {
    testkit::HeadlessApp app;
    Scene* scene = nullptr;
    Node* bar = nullptr;
    EditBox* box = nullptr;
    Recorder recorder;

    // In scene coordinates the bar covers (50, 500) to (450, 600) and the box (125, 532) to (325,
    // 562). The tap points in the tests are chosen from these numbers.
    void SetUp() override {
        scene = Scene::create();
        // A bar at (50, 500), 400 x 100; the box's bottom-left at (75, 32) in it.
        bar = Node::create();
        bar->setContentSize(Size(400, 100));
        bar->setPosition(Vec2(50, 500));
        scene->addChild(bar);
        box = EditBox::create(Size(200, 30));
        box->setAnchorPoint(Vec2::ZERO);
        box->setPosition(Vec2(75, 32));
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setMaxLength(10);
        box->setReturnType(EditBox::KeyboardReturnType::DONE);
        box->setDelegate(&recorder);
        bar->addChild(box);
        app.runScene(scene);
    }
};

}  // namespace

// The limit of 10 counts characters, not bytes. "Robin" leaves room for five more, so " of the
// woods" is cut to " of t" and reported once with the shortened text.
TEST_F(EditBoxFixture, MaximumLengthStopsTypingInCharacters) {
    app.tap(Vec2(150, 545));  // on the box
    ASSERT_TRUE(box->isEditing());
    box->insertText("Robin");
    box->insertText(" of the woods");
    EXPECT_EQ(box->getText(), "Robin of t");
    box->insertText("x");  // full: nothing changes, nothing reported
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "changed:Robin", "changed:Robin of t"}));
    // Deleting brings the text down to nine characters, which leaves room for exactly one.
    box->deleteBackward();
    box->insertText("\xC3\xA9\xC3\xA9");  // two characters, four bytes: one fits
    EXPECT_EQ(box->getText(), "Robin of \xC3\xA9");
    EXPECT_EQ(box->getMaxLength(), 10);

    // setText is not typing: it stores what it is given.
    box->setText("A name longer than ten");
    EXPECT_EQ(box->getText(), "A name longer than ten");
}

// The box is already closed when return is pressed, and the delegate hears of the end before it
// hears of the return.
TEST_F(EditBoxFixture, ReturnEndsEditingWithEndedThenReturn) {
    app.tap(Vec2(150, 545));
    box->insertText("Ann");
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "changed:Ann", "ended:Ann", "return:Ann"}));

    // A line break typed into a single-line box is the return key.
    recorder.calls.clear();
    // Opening the keyboard keeps the text, so typing continues after "Ann". Everything behind the
    // line break is dropped, and the text before it is reported as one change.
    box->openKeyboard();
    box->insertText("ie\nignored");
    EXPECT_EQ(box->getText(), "Annie");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "changed:Annie", "ended:Annie", "return:Annie"}));

    // Input while the keyboard is closed goes nowhere.
    box->insertText("zzz");
    box->deleteBackward();
    box->pressReturn();
    EXPECT_EQ(box->getText(), "Annie");
}

TEST_F(EditBoxFixture, DisabledBoxDoesNotOpenAndDisablingCloses) {
    box->setEnabled(false);
    app.tap(Vec2(150, 545));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(recorder.calls.empty());

    box->setEnabled(true);
    app.tap(Vec2(150, 545));
    ASSERT_TRUE(box->isEditing());
    // Disabling during editing ends it like the return key does: both closing calls are made, here
    // with empty text.
    box->setEnabled(false);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "ended:", "return:"}));
}

TEST_F(EditBoxFixture, ClickRegionWidensWhereATouchOpensTheKeyboard) {
    // (60, 510) is on the bar but not on the box.
    app.tap(Vec2(60, 510));
    EXPECT_FALSE(box->isEditing());
    // The region is given in the coordinates of the box's parent. The tap at (60, 510) is (10, 10)
    // in the bar and so falls inside, although it lies left of and below the box.
    box->setClickRegion(Rect(Vec2::ZERO, bar->getContentSize()));
    EXPECT_EQ(box->getClickRegion(), Rect(0, 0, 400, 100));
    int below = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    // This listener belongs to the scene, which lies beneath the box, so it counts only the
    // touches that the box lets through.
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    app.tap(Vec2(60, 510));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(below, 0);  // the box swallowed it
    box->closeKeyboard();
    app.tap(Vec2(500, 510));  // off the bar
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(below, 1);
    // A touch that ends off the region does not open it.
    app.touchDown(0, Vec2(60, 510));
    // Opening is decided when the finger is lifted, so both the start and the end of the touch
    // must lie in the region.
    app.touchUp(0, Vec2(500, 510));
    EXPECT_FALSE(box->isEditing());
}

// Only one box can be edited at a time. Opening a second one ends the first with its usual calls,
// whereas a box that is taken out of the scene stops without any call to its delegate.
TEST_F(EditBoxFixture, OneBoxEditsAtATimeAndLeavingTheSceneStopsQuietly) {
    EditBox* other = EditBox::create(Size(100, 30));
    Recorder otherCalls;
    other->setDelegate(&otherCalls);
    scene->addChild(other);
    box->openKeyboard();
    other->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), other);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "ended:", "return:"}));
    EXPECT_EQ(otherCalls.calls, std::vector<std::string>{"began"});

    other->removeFromParent();
    EXPECT_FALSE(other->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    // Still only "began": removal added neither "ended" nor "return".
    EXPECT_EQ(otherCalls.calls, std::vector<std::string>{"began"});

    // Multi-line boxes take line breaks as text.
    box->setInputMode(EditBox::InputMode::ANY);
    box->setMaxLength(-1);
    box->openKeyboard();
    box->insertText("a\nb");
    // In this mode the return key adds a line break and leaves the box open.
    box->pressReturn();
    EXPECT_EQ(box->getText(), "a\nb\n");
    EXPECT_TRUE(box->isEditing());
}

TEST_F(EditBoxFixture, LabelShowsTextOrPlaceholder) {
    testsupport::BuildFontsScope fonts;
    // The label needs a real font file, so the test is skipped where none can be found.
    if (SystemFonts::getInstance()->resolve("ArialRoundedMTBold").empty()) GTEST_SKIP() << "no font files built";
    EXPECT_EQ(box->getLabel(), nullptr);  // no font chosen yet
    box->setPlaceHolder("Player");
    box->setPlaceholderFontColor(Color3B(128, 128, 128));
    box->setFont("ArialRoundedMTBold", 18);
    box->setFontColor(Color3B::WHITE);
    // Choosing a font creates the label. With no text it shows the placeholder in the
    // placeholder's colour; once text is set, both string and colour switch.
    ASSERT_NE(box->getLabel(), nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "Player");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B(128, 128, 128));
    box->setText("Robin");
    EXPECT_EQ(box->getLabel()->getString(), "Robin");
    EXPECT_EQ(box->getLabel()->getColor(), Color3B::WHITE);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // The label shows one star per character of "Robin".
    EXPECT_EQ(box->getLabel()->getString(), "*****");
}
