/*
 * Checks what the popup base classes give to the popups built on them: who gets a touch, where the
 * frame, title and close button sit, and what closing does when it is asked for twice. Small
 * subclasses open up the protected parts or count calls. The behaviour tests hand popups to the
 * screen manager, step past the opening, tap, and step past the closing. The probe under the
 * popups shows which touches got through, and the mask shows whether one is still up. The layout
 * tests need no manager, since the parts are placed as soon as layout() has run.
 */
#include <gtest/gtest.h>

#include "Base/LabelEx.h"
#include "support/ScreensTestSupport.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/PopupDialog.h"
#include "ui/PopupWnd.h"

using namespace screens_test;
using eng::Node;
using eng::Vec2;

namespace {

// A popup that counts the touches it is asked about.
class CountingPopup : public TestPopup {
public:
    static CountingPopup* create() {
        auto* popup = new CountingPopup();
        popup->init();
        popup->setContentSize(eng::Size(300.f, 200.f));
        popup->autorelease();
        return popup;
    }
    // Counts first and then leaves the decision to the base class, so counting does not change who
    // claims the touch.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override {
        ++touches;
        return PopupNode::onTouchBegan(touch, event);
    }
    int touches = 0;
};

class TestDialog : public PopupDialog {
public:
    // With sized false the content size stays unset, which shows where layout() puts things in an
    // area of zero size.
    static TestDialog* create(bool sized = true) {
        auto* dialog = new TestDialog();
        dialog->setUp(sized);
        dialog->autorelease();
        return dialog;
    }
    void setUp(bool sized) {
        // Must come first: it creates the frame and the title label used below.
        PopupDialog::init();
        if (sized) {
            setContentSize(eng::Size(500.f, 300.f));
            // The frame is sized by hand. Left out, it keeps its picture's size, as the unsized
            // dialog shows.
            _frame->setPreferredSize(getContentSize());
        }
        _titleLabel->setString("Title");
        // Comes last because it places the parts from the popup's size and the title's extent,
        // both of which have to be final.
        layout();
    }
    // Counts every request to close, including those made while the dialog is already going, which
    // the base class then has to ignore.
    void onCloseCallback() override {
        ++closes;
        PopupDialog::onCloseCallback();
    }
    eng::Scale9Sprite* frame() const { return _frame; }
    eng::MenuItem* closeButton() const { return _closeBtn; }
    LabelEx* title() const { return _titleLabel; }
    eng::Menu* menu() const { return _menu; }
    int closes = 0;
};

// Built in the same order as the sized dialog, with the size set on both popup and frame before
// layout().
class TestWnd : public PopupWnd {
public:
    static TestWnd* create() {
        auto* wnd = new TestWnd();
        wnd->init();
        wnd->setContentSize(eng::Size(400.f, 300.f));
        wnd->_frame->setPreferredSize(wnd->getContentSize());
        wnd->layout();
        wnd->autorelease();
        return wnd;
    }
    eng::Scale9Sprite* frame() const { return _frame; }
    eng::MenuItem* closeButton() const { return _closeBtn; }
};

Vec2 worldCentre(Node* node) {
    const eng::Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

class PopupBases : public ScreenTest {};

// The popup takes touches anywhere on the screen, not just inside its own area. The tap after
// closing reaches the probe, which proves that the zero before it came from the popup and not from
// a probe that hears nothing.
TEST_F(PopupBases, PopupNodeClaimsEveryTouchWithMiddleAnchor) {
    TestPopup* popup = keep(TestPopup::create());
    EXPECT_EQ(popup->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(popup->isRemoved());
    sm()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    // Inside the popup, outside it, in a corner of the screen.
    for (Vec2 at : {Vec2(512.f, 307.f), Vec2(5.f, 5.f), Vec2(1000.f, 600.f)}) app->tap(at);
    EXPECT_EQ(probe->began, 0);
    sm()->removePopup(popup);
    app->step(CLOSE_FRAMES);
    app->tap(Vec2(5.f, 5.f));
    EXPECT_EQ(probe->began, 1);
}

TEST_F(PopupBases, AnEarlierPopupUnderATopPopupGetsNoTouch) {
    CountingPopup* below = keep(CountingPopup::create());
    CountingPopup* above = keep(CountingPopup::create());
    sm()->addPopup(below, false);
    // True puts this popup on top at once; with false it would wait until the one below had
    // closed.
    sm()->addPopup(above, true);
    app->step(OPEN_FRAMES);
    app->tap(Vec2(512.f, 307.f));
    // Far outside the popup's 300 x 200 and still counted by it, so the top popup blocks the whole
    // screen for those underneath.
    app->tap(Vec2(20.f, 20.f));
    EXPECT_EQ(above->touches, 2);
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(probe->began, 0);
}

TEST_F(PopupBases, DialogFrameLayout) {
    // Not handed to the manager, so no opening animation scales it and the numbers below are plain
    // popup coordinates.
    TestDialog* dialog = keep(TestDialog::create());
    // Menu coordinates are the popup's.
    EXPECT_EQ(dialog->menu()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(dialog->menu()->getContentSize(), eng::Size(500.f, 300.f));
    EXPECT_EQ(dialog->menu()->getLocalZOrder(), 1);
    EXPECT_EQ(dialog->frame()->getBoundingBox(), eng::Rect(0.f, 0.f, 500.f, 300.f));
    // Caps of the dialog picture: the 62-unit title band on top.
    EXPECT_FLOAT_EQ(dialog->frame()->getInsetLeft(), 24.f);
    EXPECT_FLOAT_EQ(dialog->frame()->getInsetTop(), 62.f);
    EXPECT_FLOAT_EQ(dialog->frame()->getInsetRight(), 24.f);
    EXPECT_FLOAT_EQ(dialog->frame()->getInsetBottom(), 24.f);
    // Close button: its top-right corner 5 beyond the popup's, both ways.
    const eng::Rect close = dialog->closeButton()->getBoundingBox();
    EXPECT_FLOAT_EQ(close.getMaxX(), 505.f);
    EXPECT_FLOAT_EQ(close.getMaxY(), 305.f);
    EXPECT_FLOAT_EQ(dialog->closeButton()->getTouchScale(), 2.f);
    // Title centred, its top 12 below the popup's top.
    EXPECT_NEAR(dialog->title()->getBoundingBox().getMidX(), 250.f, 1e-3);
    EXPECT_NEAR(dialog->title()->getBoundingBox().getMaxY(), 288.f, 1e-3);
    EXPECT_EQ(dialog->title()->getFontStyle(), 0);
    EXPECT_EQ(dialog->title()->getFontSize(), 24);

    // Without a content size the frame keeps the picture's size and the
    // close button sits at the corner of a zero-size area.
    TestDialog* unsized = keep(TestDialog::create(false));
    EXPECT_EQ(unsized->frame()->getContentSize(), eng::Size(512.f, 128.f));
    EXPECT_FLOAT_EQ(unsized->closeButton()->getBoundingBox().getMaxX(), 5.f);
    EXPECT_FLOAT_EQ(unsized->closeButton()->getBoundingBox().getMaxY(), 5.f);
}

TEST_F(PopupBases, WindowFrameLayout) {
    TestWnd* wnd = keep(TestWnd::create());
    EXPECT_EQ(wnd->frame()->getBoundingBox(), eng::Rect(0.f, 0.f, 400.f, 300.f));
    EXPECT_FLOAT_EQ(wnd->frame()->getInsetLeft(), 32.f);
    EXPECT_FLOAT_EQ(wnd->frame()->getInsetBottom(), 32.f);
    const eng::Rect close = wnd->closeButton()->getBoundingBox();
    // The window's close button lies inside the frame, 10 in from the right and the top, where the
    // dialog's sticks out by 5.
    EXPECT_FLOAT_EQ(close.getMaxX(), 390.f);
    EXPECT_FLOAT_EQ(close.getMaxY(), 290.f);
    EXPECT_FLOAT_EQ(wnd->closeButton()->getTouchScale(), 2.f);
}

// A touch scale of 2 doubles the button's area around its centre, so it reaches half a button past
// each edge. For a button of 40 the area ends 40 from the centre: a tap 20 + 17 = 37 away closes
// the dialog, one 20 + 23 = 43 away does not.
TEST_F(PopupBases, CloseButtonReactsUpToHalfItsSizeBeyondItsEdge) {
    struct Case {
        float beyond;  // how far right of the button's visible edge the tap lands
        bool closes;
    };
    const float half = CLOSE_BUTTON_SIZE * 0.5f;
    for (const Case& c : {Case{half + 3.f, false}, Case{half - 3.f, true}, Case{0.f, true}}) {
        TestDialog* dialog = keep(TestDialog::create());
        sm()->addPopup(dialog, false);
        app->step(OPEN_FRAMES);
        eng::MenuItem* button = dialog->closeButton();
        const Vec2 centre = worldCentre(button);
        // The small step back keeps the last case just inside the visible edge, so rounding cannot
        // decide it.
        app->tap(Vec2(centre.x + half + c.beyond - 1e-3f, centre.y));
        app->step(CLOSE_FRAMES);
        EXPECT_EQ(dialog->getParent() == nullptr, c.closes) << c.beyond;
        EXPECT_EQ(dialog->isRemoved(), c.closes) << c.beyond;
        // The tap that misses leaves its dialog open, and it would stand in the way of the next
        // pass.
        if (!c.closes) sm()->removePopup(dialog, false);
    }
}

// Three popups are queued so that a second removal would show: if the repeated close also moved
// the queue on, the last popup would appear too early.
TEST_F(PopupBases, ADoubleCloseRemovesOnceAndShowsTheNextOnce) {
    TestDialog* dialog = keep(TestDialog::create());
    TestWnd* wnd = keep(TestWnd::create());
    TestPopup* next = keep(TestPopup::create());
    sm()->addPopup(dialog, false);
    sm()->addPopup(wnd, false);
    sm()->addPopup(next, false);
    app->step(OPEN_FRAMES);

    // Two taps on the dialog's close button within its closing animation.
    const Vec2 close = worldCentre(dialog->closeButton());
    app->tap(close);
    app->tap(close);
    // The button still reacts while the dialog closes. What happens once is the removal, not the
    // callback.
    EXPECT_EQ(dialog->closes, 2);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(wnd->getParent(), scene);
    EXPECT_EQ(next->getParent(), nullptr);  // still waiting: shown once only
    // Lets the window finish opening before it is closed in turn.
    app->step(OPEN_FRAMES);

    // The window's close called twice in one go.
    wnd->onCloseCallback();
    // No frame runs between the two calls, so the second meets a popup whose closing has not
    // advanced at all.
    wnd->onCloseCallback();
    EXPECT_TRUE(wnd->isRemoved());
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(wnd->getParent(), nullptr);
    EXPECT_EQ(next->getParent(), scene);
    app->step(OPEN_FRAMES);
    // Back at full scale, so the opening animation of the last popup ended properly.
    EXPECT_FLOAT_EQ(next->getScale(), 1.f);
    EXPECT_TRUE(sm()->removeLastPopup());
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(mask(), nullptr);
    // Returns false when no popup is left, so a caller can tell whether there was something to
    // close.
    EXPECT_FALSE(sm()->removeLastPopup());
}

}  // namespace
