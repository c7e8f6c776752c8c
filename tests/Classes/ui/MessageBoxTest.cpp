/*
 * Opens message boxes through the screen manager, taps their buttons at world positions, and
 * checks the buttons, texts, sizes and closing that result. The fixture's open() shows a box,
 * finds it in the scene and steps past the opening animation; BoxParts then picks the box's parts
 * out of its child tree. Loops that open several boxes take each one away before the next. Closing
 * has two stages, which the tests check apart: the box is marked as removed at once, and leaves
 * the scene only after the closing frames. The last two tests cover the toast, which is measured
 * without being shown, and the loading popup.
 */
#include <gtest/gtest.h>

#include "Base/LabelEx.h"
#include "Classes/config/ConfigFixture.h"
#include "support/ScreensTestSupport.h"
#include "common/StringManager.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/LoadingPopup.h"
#include "ui/QFMessageBox.h"
#include "ui/ToarstView.h"

using namespace screens_test;
using eng::Node;
using eng::Vec2;

namespace {

// The parts of a message box, found by kind: the box holds its frame, its
// message label and one menu with the OK, cancel and close buttons in that
// order; each of the first two holds its text.
struct BoxParts {
    // Plain pointers into the box's tree, owned by the box and usable only while it lives. A part
    // that is not found stays null.
    eng::Scale9Sprite* frame = nullptr;
    LabelEx* message = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItem* ok = nullptr;
    eng::MenuItem* cancel = nullptr;
    eng::MenuItem* close = nullptr;

    // Goes through the direct children only and tells them apart by type. If two had the same
    // type, the later one would be taken.
    explicit BoxParts(QFMessageBox* box) {
        for (Node* child : box->getChildren()) {
            if (auto* f = dynamic_cast<eng::Scale9Sprite*>(child)) frame = f;
            if (auto* l = dynamic_cast<LabelEx*>(child)) message = l;
            if (auto* m = dynamic_cast<eng::Menu*>(child)) menu = m;
        }
        // The buttons are taken by position, so they are set only for a menu of exactly three.
        // One-button boxes fit as well, because their cancel button is hidden and not left out.
        // Adding or reordering buttons in the box means changing this block.
        if (menu && menu->getChildrenCount() == 3) {
            ok = dynamic_cast<eng::MenuItem*>(menu->getChildren().at(0));
            cancel = dynamic_cast<eng::MenuItem*>(menu->getChildren().at(1));
            close = dynamic_cast<eng::MenuItem*>(menu->getChildren().at(2));
        }
    }
    static std::string textOf(eng::MenuItem* item) {
        for (Node* child : item->getChildren())
            if (auto* l = dynamic_cast<LabelEx*>(child)) return l->getString();
        // Differs from an empty string on purpose: type 4 expects a label with no text, and a
        // button with no label at all must not pass for that.
        return "<none>";
    }
};

// Takes the middle of the node's own area and sends it through its world transform, so the result
// follows the popup's place and scale. A 100 x 40 button gives the local point (50, 20). Ask for
// it once the opening animation is over, or the point will have moved by the time of the tap.
Vec2 worldCentre(Node* node) {
    const eng::Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

class MessageBoxTest : public ScreenTest {
protected:
    // Returns the last message box among the scene's children, or null if none was shown there, as
    // would happen to a box waiting behind another popup.
    QFMessageBox* open(int type, const std::string& text, QFMessageBox::OkCallback onOk = nullptr) {
        sm()->showMessageBox(text, type, onOk);
        QFMessageBox* box = nullptr;
        for (Node* child : scene->getChildren())
            if (auto* b = dynamic_cast<QFMessageBox*>(child)) box = b;
        // Holds on to the box, because tests still ask it for its parent after it has left the
        // scene.
        keep(box);
        // Runs the opening animation to its end, so taps meet the box at its final place and size.
        app->step(OPEN_FRAMES);
        return box;
    }
};

TEST_F(MessageBoxTest, TypesChooseTheButtons) {
    struct Case {
        int type;
        bool twoButtons;
        const char* okText;      // nullptr: from the text table
        const char* cancelText;  // nullptr: from the text table
    };
    // Types 0 and 1 have one button, 2 to 4 have two, and the unknown type -1 falls back to one
    // button with empty texts. An empty cancelText is still compared, even where the button is
    // hidden; only nullptr skips the check.
    const std::vector<Case> cases = {
        {0, false, nullptr, ""}, {1, false, nullptr, ""}, {2, true, nullptr, nullptr},
        {3, true, "YES", "NO"},  {4, true, "", ""},       {-1, false, "", ""},
    };
    for (const Case& c : cases) {
        QFMessageBox* box = open(c.type, "Refresh?");
        ASSERT_NE(box, nullptr) << c.type;
        BoxParts parts(box);
        // The three buttons are looked up together, so a null here mostly means that the menu did
        // not have three children.
        ASSERT_NE(parts.ok, nullptr) << c.type;
        EXPECT_EQ(parts.menu->getLocalZOrder(), 2);
        EXPECT_EQ(parts.cancel->isVisible(), c.twoButtons) << c.type;
        if (c.okText) {
            EXPECT_EQ(BoxParts::textOf(parts.ok), c.okText) << c.type;
        }
        if (c.cancelText) {
            EXPECT_EQ(BoxParts::textOf(parts.cancel), c.cancelText) << c.type;
        }
        // One button: centred, 20 above the bottom; two: 80 either side.
        const float mid = box->getContentSize().width * 0.5f;
        // This rectangle is in the menu's coordinates, and comparing it with the box's size works
        // because the menu starts at the box's corner. For a box 350 wide the middle is 175: a
        // single button is centred there, a pair at 95 and 255.
        const eng::Rect ok = parts.ok->getBoundingBox();
        EXPECT_NEAR(ok.getMinY(), 20.f, 1e-3) << c.type;
        EXPECT_NEAR(ok.getMidX(), c.twoButtons ? mid - 80.f : mid, 1e-3) << c.type;
        if (c.twoButtons) {
            EXPECT_NEAR(parts.cancel->getBoundingBox().getMidX(), mid + 80.f, 1e-3) << c.type;
        }
        // The close button's top-right corner 20 beyond the box's.
        EXPECT_NEAR(parts.close->getBoundingBox().getMaxX(), box->getContentSize().width + 20.f, 1e-3);
        EXPECT_NEAR(parts.close->getBoundingBox().getMaxY(), box->getContentSize().height + 20.f, 1e-3);
        EXPECT_FLOAT_EQ(parts.close->getTouchScale(), 2.f);
        // The message's top 30 below the box's top, centred.
        EXPECT_NEAR(parts.message->getBoundingBox().getMaxY(), box->getContentSize().height - 30.f, 1e-3);
        EXPECT_NEAR(parts.message->getBoundingBox().getMidX(), mid, 1e-3);
        sm()->removePopup(box, false);
    }
}

// The table is replaced by three rows, so each text can be traced to its id: 9001 for OK, 9002 for
// Cancel, and 5000 for the single button of type 1.
TEST_F(MessageBoxTest, ButtonTextsComeFromTheTextTable) {
    config_test::loadFresh({{"text", config_test::json::array({{{"text_id", 9001}, {"text_en", "OK"}},
                                                               {{"text_id", 9002}, {"text_en", "Cancel"}},
                                                               {{"text_id", 5000}, {"text_en", "Shop"}}})}});
    // Has to come after the rows are loaded, since the lookups below depend on what it finds in
    // them.
    StringManager::getInstance()->init();
    struct Case {
        int type;
        const char* ok;
        const char* cancel;
    };
    for (const Case& c : {Case{0, "OK", ""}, Case{1, "Shop", ""}, Case{2, "OK", "Cancel"}}) {
        QFMessageBox* box = open(c.type, "Text");
        BoxParts parts(box);
        EXPECT_EQ(BoxParts::textOf(parts.ok), c.ok) << c.type;
        EXPECT_EQ(BoxParts::textOf(parts.cancel), c.cancel) << c.type;
        sm()->removePopup(box, false);
    }
}

// Each button is tapped twice at the same spot, the second time while the box is closing. The
// action must still run once for OK and not at all for the other two.
TEST_F(MessageBoxTest, ButtonsRunTheOkActionOnlyFromOk) {
    struct Case {
        const char* name;
        bool withAction;
        // Index into the buttons array built in the loop; the two must keep the same order.
        int button;  // 0 ok, 1 cancel, 2 close
        int calls;
    };
    const std::vector<Case> cases = {
        {"ok", true, 0, 1}, {"cancel", true, 1, 0}, {"close", true, 2, 0}, {"ok without action", false, 0, 0},
    };
    for (const Case& c : cases) {
        int calls = 0;
        QFMessageBox* seen = nullptr;
        QFMessageBox::OkCallback action;
        // Left empty in the last row, which shows that OK closes a box that has no action to run.
        if (c.withAction)
            action = [&](QFMessageBox* b) {
                ++calls;
                seen = b;
            };
        QFMessageBox* box = open(2, "Sure?", action);
        BoxParts parts(box);
        eng::MenuItem* buttons[] = {parts.ok, parts.cancel, parts.close};
        const Vec2 at = worldCentre(buttons[c.button]);
        app->tap(at);
        app->tap(at);  // again, while it closes
        EXPECT_EQ(calls, c.calls) << c.name;
        if (c.calls) {
            EXPECT_EQ(seen, box) << c.name;
        }
        // True straight after the taps, before any closing frame has run; the parent goes only
        // after the steps below.
        EXPECT_TRUE(box->isRemoved()) << c.name;
        app->step(CLOSE_FRAMES);
        EXPECT_EQ(box->getParent(), nullptr) << c.name;
        // With no other popup waiting, the mask behind the box has to go as well.
        EXPECT_EQ(mask(), nullptr) << c.name;
    }
}

// The action is given and still not run: the close button means cancel even on a box that shows no
// cancel button.
TEST_F(MessageBoxTest, TypeZeroHasOneCentredButtonAndItsCloseButtonCancels) {
    int calls = 0;
    QFMessageBox* box = open(0, "Error 3", [&](QFMessageBox*) { ++calls; });
    BoxParts parts(box);
    EXPECT_FALSE(parts.cancel->isVisible());
    app->tap(worldCentre(parts.close));
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->getParent(), nullptr);
}

// The OK action runs while its box is still in the scene, so a popup added from it finds the place
// taken and waits. It appears once the box has gone, and the mask stays up for it.
TEST_F(MessageBoxTest, AnOkActionThatOpensAPopupQueuesItBehindTheClosingBox) {
    TestPopup* next = keep(TestPopup::create());
    QFMessageBox* box = open(2, "Go on?", [&](QFMessageBox* b) {
        EXPECT_EQ(b->getParent(), scene);  // the box has not started to go
        sm()->addPopup(next, false);
    });
    app->tap(worldCentre(BoxParts(box).ok));
    EXPECT_EQ(next->getParent(), nullptr);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(next->getParent(), scene);
    EXPECT_NE(mask(), nullptr);
}

// Short messages get the smallest box, 350 x 200. Longer ones wrap at 800 and the box grows with
// the label, by 66 in width and 150 in height: a label of 700 x 100 would give 766 x 250.
TEST_F(MessageBoxTest, BoxSizeFollowsTheMessage) {
    QFMessageBox* small = open(0, "Hi");
    EXPECT_EQ(small->getContentSize(), eng::Size(350.f, 200.f));
    EXPECT_EQ(BoxParts(small).frame->getContentSize(), eng::Size(350.f, 200.f));
    EXPECT_FLOAT_EQ(BoxParts(small).frame->getInsetLeft(), 40.f);
    sm()->removePopup(small, false);

    std::string longText;
    // Makes 300 characters, meant to be too long for one line; the line count below confirms it.
    for (int i = 0; i < 60; ++i) longText += "word ";
    QFMessageBox* big = open(0, longText);
    LabelEx* message = BoxParts(big).message;
    EXPECT_GT(message->getStringNumLines(), 1);
    EXPECT_LE(message->getContentSize().width, 800.f);
    EXPECT_NEAR(big->getContentSize().width, message->getContentSize().width + 66.f, 1e-3);
    EXPECT_NEAR(big->getContentSize().height, message->getContentSize().height + 150.f, 1e-3);
    EXPECT_EQ(message->getFontStyle(), 4);
    EXPECT_EQ(message->getFontSize(), 22);
}

TEST_F(MessageBoxTest, ToastSizeIsBounded) {
    struct Case {
        std::string text;
        eng::Size min, max;
    };
    // Wrapped at 500: at most 500 + 66 wide; the height stops at 400.
    std::string longText;
    for (int i = 0; i < 80; ++i) longText += "notice ";
    // Equal bounds in the first row pin the size exactly, so a short toast is 400 x 120. The
    // second row gives only a range, since the wrapped width depends on the font.
    const std::vector<Case> cases = {
        {"Ok", eng::Size(400.f, 120.f), eng::Size(400.f, 120.f)},
        {longText, eng::Size(400.f, 120.f), eng::Size(566.f, 400.f)},
    };
    for (const Case& c : cases) {
        ToarstView* toast = ToarstView::create(c.text);
        ASSERT_NE(toast, nullptr);
        const eng::Size size = toast->getContentSize();
        EXPECT_GE(size.width, c.min.width);
        EXPECT_GE(size.height, c.min.height);
        EXPECT_LE(size.width, c.max.width);
        EXPECT_LE(size.height, c.max.height);
        // The text sits in the middle of the frame.
        for (Node* child : toast->getChildren()) {
            EXPECT_NEAR(child->getBoundingBox().getMidX(), size.width * 0.5f, 1e-3);
            EXPECT_NEAR(child->getBoundingBox().getMidY(), size.height * 0.5f, 1e-3);
        }
    }
}

// Unlike the other popups it lets touches through: the probe underneath sees the tap end once
// although the popup is open.
TEST_F(MessageBoxTest, LoadingPopupClosesOnItsEventAndTakesNoTouch) {
    LoadingPopup* loading = keep(LoadingPopup::create());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getContentSize(), eng::Size(400.f, 320.f));
    // The corner, where popups normally have their anchor in the middle, so its position means its
    // lower left.
    EXPECT_EQ(loading->getAnchorPoint(), Vec2(0.f, 0.f));
    sm()->addPopup(loading, false);
    app->step(OPEN_FRAMES);
    app->tap(Vec2(512.f, 307.f));
    EXPECT_EQ(probe->ended, 1);
    // Closing is asked for by a named event, so the sender needs no pointer to the popup.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LoadingPopup::EVENT_LOADING_OVER);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(loading->getParent(), nullptr);
    EXPECT_EQ(mask(), nullptr);
}

}  // namespace
