// Each purchase and reward popup, opened and closed the way a player does,
// and each widget added and removed, leaves the textures, the scene's nodes
// and the dispatcher's listeners as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "ui/AssetBar.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/PurchasePopups.h"
#include "ui/RewardPopups.h"

using widget_test::WidgetTest;

namespace {

// The baseline is a State from now(), taken before anything is created and compared with a second
// one after closing or removal. The fixture base supplies app and show().
class WidgetsLeaveNothing : public WidgetTest {
protected:
    // Holds totals, not identities. The defaulted comparison checks all three fields, so a
    // difference in one of them is enough to fail a test.
    struct State {
        int textures = 0;
        int nodes = 0;
        size_t listeners = 0;
        bool operator==(const State&) const = default;
    };
    // Counts the node itself plus its descendants by recursion: a root with two leaf children
    // gives 3. The node must not be null, since it is dereferenced at once.
    static int nodesUnder(eng::Node* node) {
        int n = 1;
        for (eng::Node* child : node->getChildren()) n += nodesUnder(child);
        return n;
    }
    State now() {
        State s;
        // Sums the counts over the listed paths, so a failure shows that a texture stayed behind
        // but not which one.
        for (const char* path : paths) s.textures += ResourceManager::getInstance()->getTextureCount(path);
        s.nodes = nodesUnder(eng::Director::getInstance()->getRunningScene());
        s.listeners = eng::Director::getInstance()->getEventDispatcher()->getListenerCount();
        return s;
    }
    // Textures outside this list are not counted. A widget that starts using another image is
    // covered for it only once its path is added here.
    const std::vector<const char*> paths = {
        TexturesConst::ASSET_COIN_ICON,   TexturesConst::ASSET_CRYSTAL_ICON,    TexturesConst::ASSET_ADD_ICON,
        TexturesConst::COMMON_FRAME,      TexturesConst::COMMON_FRAME_BG,       TexturesConst::COMMON_ICON_LOCK,
        TexturesConst::BIG_FRAME,         TexturesConst::BOWPANEL_CRYSTAL_PLUS, TexturesConst::BATTLEWIN_SHINE,
        TexturesConst::POPUP_RAINBOW,     TexturesConst::COMMON_BUTTON_BLUE,    TexturesConst::GOODS_ICON_104,
        TexturesConst::COMMON_SPECIAL_FRAME, TexturesConst::TURRET_PEDESTAL,
    };
};

TEST_F(WidgetsLeaveNothing, PopupsOpenedAndClosed) {
    struct Case {
        const char* name;
        std::function<PopupNode*()> make;
        std::function<void(PopupNode*)> close;
    };
    int ids[] = {3101, 3103};
    int needs[] = {9, 9};
    // The cast is unchecked, so this closer fits only popups that derive from PopupWnd. The item
    // and unlock cases bring closers with their own casts.
    auto closeWnd = [](PopupNode* p) { static_cast<PopupWnd*>(p)->onCloseCallback(); };
    const std::vector<Case> cases = {
        {"material purchase", [] { return MaterialBuyPopup::create(3101, 1, 4); }, closeWnd},
        {"several materials", [&] { return VariousMaterialBuyPopup::create(ids, needs, 2); }, closeWnd},
        {"coin shortage", [] { return CoinNotEnoughPopup::create(0); }, closeWnd},
        {"item show", [] { return ItemShowPopup::create(3101, 2); },
         [](PopupNode* p) { static_cast<ItemShowPopup*>(p)->onCloseCallback(); }},
        {"unlock", [] { return UnlockPopup::create(21); },
         [](PopupNode* p) { static_cast<UnlockPopup*>(p)->onOkCallback(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and before make(), so that what creation loads is counted and
        // one popup's leftovers are not charged to the next.
        const State before = now();
        PopupNode* popup = c.make();
        // A null popup ends the test here, before it is added to the scene or closed.
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(20);
        c.close(popup);
        // The popup pointer is not used after closing, because the popup may be gone once these
        // steps have run.
        app->step(20);
        EXPECT_TRUE(now() == before);
    }
}

TEST_F(WidgetsLeaveNothing, WidgetsAddedAndRemoved) {
    const State before = now();
    std::vector<eng::Node*> nodes = {AssetBar::create(), AssetBar2::create(),
                                     PriceNode::create(3.f, PRICE_TYPE_CRYSTAL, true, true), CommonFrame::create(),
                                     SkillItem::create(), BowSoulItem::create(), QualityFrame::create(),
                                     MarkNewNode::create(), MaterialShowItem::create(), MaterialNeedItem::create(),
                                     MaterialNeedItem2::create(), LevelupPopup::create(1, 3)};
    for (eng::Node* node : nodes) show(node);
    app->step(5);
    // The removed widgets may be destroyed here, so the pointers in nodes are not touched again.
    // The state is compared after two further steps.
    for (eng::Node* node : nodes) node->removeFromParent();
    app->step(2);
    EXPECT_TRUE(now() == before);
}

}  // namespace
