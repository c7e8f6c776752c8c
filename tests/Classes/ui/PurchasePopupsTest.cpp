// Need items and the purchase popups, driven by taps over the shipped tables:
// what a short item looks like, the purchase it opens over the popup that
// holds it, what that costs and saves, and the shortage popup.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "Model/GameDocument.h"
#include "Model/MaterialModel.h"
#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/PurchasePopups.h"
#include "ui/ShopDialog.h"

using widget_test::WidgetTest;

namespace {

constexpr int CHEAP = 3101;  // 1 crystal a piece
constexpr int DEAR = 3103;   // 8 crystals a piece
// Frames stepped after a popup is added or closed, so that it has finished opening or closing
// before the next tap or lookup.
constexpr int OPEN_FRAMES = 20;

// A popup holding one need item, which it reloads on "dataupdate_material"
// as the evolve popups do.
class HolderPopup : public PopupNode {
public:
    static HolderPopup* create(int id, int need) {
        auto* popup = new HolderPopup();
        popup->init();
        popup->autorelease();
        popup->setContentSize(eng::Size(300.f, 200.f));
        popup->item = MaterialNeedItem::create();
        popup->addChild(popup->item);
        popup->item->setPosition(150.f, 100.f);
        popup->item->loadData(id, need);
        // The item reloads with its own id and need, so a material event refreshes the owned
        // amount while the need stays as it was. The lambda keeps a plain pointer to the popup,
        // which is why the destructor has to unregister it.
        popup->listener = popup->getEventDispatcher()->addCustomEventListener(
            Constants::DATAUPDATE_MATERIAL, [popup](eng::EventCustom*) { popup->item->loadData(popup->item->getId(), popup->item->getCount()); });
        return popup;
    }
    // Without this the dispatcher would go on calling a lambda whose popup has been destroyed.
    ~HolderPopup() override { getEventDispatcher()->removeEventListener(listener); }
    MaterialNeedItem* item = nullptr;
    eng::EventListenerCustom* listener = nullptr;
};

class PurchasePopupsTest : public WidgetTest {
protected:
    // updateCrystal takes a change and not a new total, so the difference from the present balance
    // is passed: going from 100 to 55 passes -45.
    void setCrystals(int n) { user()->updateCrystal(n - GameDocument::getInstance()->getCrystal(), 0); }
    // Also a difference: with 3 owned, asking for 10 passes 7.
    void setMaterial(int id, int n) { user()->updateMaterial(id, n - user()->getMaterialCount(id), 0); }
    template <class T>
    T* openPopup() {
        // Looks through the direct children of the running scene and returns the first of type T.
        // Null is the answer for a popup that has closed or was never opened, so callers step
        // frames first to let an opening or closing finish.
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        for (eng::Node* child : running->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
    // What a fresh start of the game reads from the saved file.
    int savedMaterial(int id) {
        // The document in memory is dropped before the load, so the count has to come from the
        // file. Later reads in the same test see the reloaded document too, and a change that was
        // not saved is gone by then.
        GameDocument::getInstance()->resetForTests();
        GameDocument::getInstance()->load();
        return user()->getMaterialCount(id);
    }
};

// One row of the table below: the stock and the need, the two switches set before loading, and
// then the look that is expected.
struct NeedCase {
    const char* name;
    int have, need;
    bool replenish, pure;
    // Checked on the plate for the framed item and on the label itself for the bare one.
    bool countShown;
    eng::Color3B countColor;
    eng::Color3B iconTint;
    bool plus;
    // Whether a tap on the item opens a MaterialBuyPopup.
    bool claims;
};

TEST_F(PurchasePopupsTest, NeedItemsLookWhiteWhenEnoughAndRedAndGreyWhenShort) {
    const eng::Color3B white = eng::Color3B::WHITE, red(255, 87, 87), grey(166, 166, 166);
    // The last three rows share one shortage, 3 of 10. Turning replenish off keeps the red count
    // and grey icon but drops the plus and the purchase; pure hides the count and leaves the icon
    // white, yet still offers the purchase.
    const NeedCase cases[] = {
        {"enough", 10, 10, true, false, true, white, white, false, false},
        {"short", 3, 10, true, false, true, red, grey, true, true},
        {"short, no purchase", 3, 10, false, false, true, red, grey, false, false},
        {"short and pure", 3, 10, true, true, false, red, white, true, true},
    };
    for (const NeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        setMaterial(CHEAP, c.have);
        // Both item classes must behave alike. Each branch fills node, label, icon and plus, so
        // the checks after it need not know which class was built.
        for (int variant = 0; variant < 2; ++variant) {
            SCOPED_TRACE(variant == 0 ? "framed" : "bare");
            eng::Node* node = nullptr;
            LabelEx* label = nullptr;
            eng::Sprite *icon = nullptr, *plus = nullptr;
            if (variant == 0) {
                MaterialNeedItem* item = MaterialNeedItem::create();
                item->setReplenishEnable(c.replenish);
                item->setPure(c.pure);
                item->loadData(CHEAP, c.need);
                EXPECT_EQ(item->getPlate()->isVisible(), c.countShown);
                node = item, label = item->getCountLabel(), icon = item->getIcon(), plus = item->getPlus();
            } else {
                MaterialNeedItem2* item = MaterialNeedItem2::create();
                item->setReplenishEnable(c.replenish);
                item->setPure(c.pure);
                item->loadData(CHEAP, c.need);
                // The assignment inside the assertion is what fills label for the shared checks.
                // The comparison itself shows that the getter returns the same object on a second
                // call.
                EXPECT_EQ(label = item->getCountLabel(), item->getCountLabel());
                EXPECT_EQ(item->getCountLabel()->isVisible(), c.countShown);
                node = item, icon = item->getIcon(), plus = item->getPlus();
            }
            show(node);
            // Text and colour are checked in the pure row as well: the count is hidden there but
            // still has to be set, to "3/10" in red.
            EXPECT_EQ(text(label), std::to_string(c.have) + "/" + std::to_string(c.need));
            EXPECT_EQ(label->getColor(), c.countColor);
            EXPECT_EQ(icon->getColor(), c.iconTint);
            EXPECT_EQ(plus->isVisible(), c.plus);
            app->tap(middleOf(node));
            app->step(OPEN_FRAMES);
            EXPECT_EQ(openPopup<MaterialBuyPopup>() != nullptr, c.claims);
            if (MaterialBuyPopup* popup = openPopup<MaterialBuyPopup>()) {
                // Closed before the next variant, because a popup left on the scene would be found
                // by the next lookup and pass for one that the new item opened.
                popup->onClose();
                app->step(OPEN_FRAMES);
            }
            node->removeFromParent();
        }
    }
}

TEST_F(PurchasePopupsTest, AnEmptyNeedItemShowsNothingAndClaimsNoTouch) {
    MaterialNeedItem* item = show(MaterialNeedItem::create());
    // A need of zero is the empty state. The stock is not set here because it plays no part in the
    // result.
    item->loadData(CHEAP, 0);
    EXPECT_FALSE(item->getIcon()->isVisible());
    EXPECT_FALSE(item->getPlate()->isVisible());
    EXPECT_FALSE(item->getPlus()->isVisible());
    app->tap(middleOf(item));
    app->step(OPEN_FRAMES);
    EXPECT_EQ(openPopup<MaterialBuyPopup>(), nullptr);
    // A material the tables lack: the empty picture, nothing to buy.
    item->loadData(3999, 2);
    // The same item is loaded again, so this also shows that the icon hidden by the empty state
    // comes back.
    EXPECT_TRUE(item->getIcon()->isVisible());
    EXPECT_EQ(text(item->getCountLabel()), "0/2");
}

TEST_F(PurchasePopupsTest, BuyingTheMissingPiecesCostsTheirPriceIsSavedAndTurnsTheItemWhite) {
    // The amounts below rest on this price. If the shipped table changes it, the test stops here
    // instead of failing on sums that no longer hold.
    ASSERT_EQ(MaterialModel::getInstance()->getPrice(DEAR), 8);
    setMaterial(DEAR, 3);
    setCrystals(100);
    HolderPopup* holder = HolderPopup::create(DEAR, 10);
    SceneManager::getInstance()->addPopup(holder, false);
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(holder->item->isSatisfied());

    // A touch that begins on the short item and ends outside opens nothing.
    app->touchDown(0, middleOf(holder->item));
    app->touchUp(0, middleOf(holder->item) + eng::Vec2(200.f, 0.f));
    app->step(OPEN_FRAMES);
    EXPECT_EQ(openPopup<MaterialBuyPopup>(), nullptr);

    app->tap(middleOf(holder->item));
    app->step(OPEN_FRAMES);
    MaterialBuyPopup* popup = openPopup<MaterialBuyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), SceneManager::Z_POPUP_TOP) << "over the popup that holds the item";
    // 10 needed less 3 owned is 7, and 7 x 8 crystals is 56. The balance of 100 covers that, so
    // the price stays white.
    EXPECT_EQ(popup->getMissing(), 7);
    EXPECT_EQ(popup->getTotalPrice(), 56);
    EXPECT_EQ(popup->getPriceNode()->getNumber(), 56);
    EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), eng::Color3B::WHITE);

    // Counts material events while the purchase runs: seven pieces must give one event, not seven.
    int announced = 0;
    auto* probe = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::DATAUPDATE_MATERIAL, [&](eng::EventCustom*) { ++announced; });
    // No app->step stands between this tap and the checks on balance, stock and label, so the
    // purchase must be complete once the tap is handled and may not wait for the popup to finish
    // closing.
    app->tap(middleOf(popup->getBuyButton()));
    popup->onBuyCallback();  // a second tap while it closes does nothing
    // The probe captures a local variable by reference, so it has to go before the test function
    // returns.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(probe);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(GameDocument::getInstance()->getCrystal(), 44);
    EXPECT_EQ(user()->getMaterialCount(DEAR), 10);
    // The test does not reload the item itself. The purchase announces the material change and the
    // holder's listener does the reload.
    EXPECT_TRUE(holder->item->isSatisfied());
    EXPECT_EQ(holder->item->getCountLabel()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(text(holder->item->getCountLabel()), "10/10");
    app->step(OPEN_FRAMES);
    EXPECT_EQ(openPopup<MaterialBuyPopup>(), nullptr);
    // This reloads the document, so the crystal check after it reads the saved balance as well:
    // 100 - 56 = 44.
    EXPECT_EQ(savedMaterial(DEAR), 10);
    EXPECT_EQ(GameDocument::getInstance()->getCrystal(), 44);
}

TEST_F(PurchasePopupsTest, TooFewCrystalsShowARedPriceAndBuyNothing) {
    setMaterial(DEAR, 3);
    // One crystal below the price of 7 x 8 = 56, the highest balance that must still be refused.
    setCrystals(55);
    // The arguments are the material, the amount owned and the amount needed.
    MaterialBuyPopup* popup = MaterialBuyPopup::create(DEAR, 3, 10);
    SceneManager::getInstance()->addPopup(popup, true);
    app->step(OPEN_FRAMES);
    EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), eng::Color3B(255, 0, 0));
    app->tap(middleOf(popup->getBuyButton()));
    app->step(OPEN_FRAMES);
    EXPECT_EQ(openPopup<MaterialBuyPopup>(), nullptr) << "it simply closes";
    EXPECT_EQ(GameDocument::getInstance()->getCrystal(), 55);
    EXPECT_EQ(user()->getMaterialCount(DEAR), 3);

    // Opened with more than enough: nothing to pay, nothing bought.
    MaterialBuyPopup* none = MaterialBuyPopup::create(DEAR, 12, 10);
    // Owning 12 of 10 counts as 0 missing and not -2; a negative amount would give a negative
    // price and take material away on buying.
    EXPECT_EQ(none->getMissing(), 0);
    EXPECT_EQ(none->getTotalPrice(), 0);
    // This popup was never added to a scene, so the callback is called directly and has to cope
    // without one.
    none->onBuyCallback();
    EXPECT_EQ(GameDocument::getInstance()->getCrystal(), 55);
    EXPECT_EQ(user()->getMaterialCount(DEAR), 3);
}

TEST_F(PurchasePopupsTest, BuyingSeveralMaterialsChargesTheSumOrOpensTheShop) {
    setMaterial(CHEAP, 1);
    setMaterial(DEAR, 10);
    setMaterial(3102, 0);
    // Parallel arrays: needs[i] belongs to ids[i], and their length of 4 is passed to create
    // separately.
    int ids[] = {CHEAP, 0, DEAR, 3102};
    int needs[] = {4, 5, 10, 2};
    // 3 x 1 + 2 x 3 = 9; material 0 and the owned one are left out.
    setCrystals(9);
    VariousMaterialBuyPopup* popup = VariousMaterialBuyPopup::create(ids, needs, 4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTotalPrice(), 9);
    // The missing list keeps the order of the input: CHEAP lacks 4 - 1 = 3, and 3102 lacks 2 - 0 =
    // 2.
    ASSERT_EQ(popup->getMissing().size(), 2u);
    EXPECT_EQ(popup->getMissing()[0], std::make_pair(CHEAP, 3));
    EXPECT_EQ(popup->getMissing()[1], std::make_pair(3102, 2));
    ASSERT_EQ(popup->getItems().size(), 2u);
    // With two entries the items stand side by side in one row, hence the equal heights.
    EXPECT_FLOAT_EQ(popup->getItems()[0]->getPositionY(), popup->getItems()[1]->getPositionY());
    SceneManager::getInstance()->addPopup(popup, true);
    app->step(OPEN_FRAMES);
    app->tap(middleOf(popup->getBuyButton()));
    EXPECT_EQ(GameDocument::getInstance()->getCrystal(), 0) << "exactly the total leaves none";
    EXPECT_EQ(user()->getMaterialCount(CHEAP), 4);
    EXPECT_EQ(user()->getMaterialCount(3102), 2);
    EXPECT_EQ(savedMaterial(3102), 2);

    // Now short of crystals: the shop opens and nothing changes.
    needs[0] = 6;
    // CHEAP now stands at 4, so a need of 6 leaves 2 to buy at 1 crystal each. 3102 already has
    // its 2 and drops out, and the balance is 0.
    VariousMaterialBuyPopup* poor = VariousMaterialBuyPopup::create(ids, needs, 4);
    EXPECT_EQ(poor->getTotalPrice(), 2);
    SceneManager::getInstance()->addPopup(poor, true);
    app->step(OPEN_FRAMES);
    EXPECT_EQ(poor->getPriceNode()->getLabel()->getColor(), eng::Color3B(255, 0, 0));
    app->tap(middleOf(poor->getBuyButton()));
    app->step(30);
    // The shop is expected as the first child of the running scene, unlike a popup, which
    // openPopup finds anywhere among the children.
    EXPECT_NE(dynamic_cast<ShopDialog*>(eng::Director::getInstance()->getRunningScene()->getChildren().at(0)), nullptr);
    EXPECT_EQ(user()->getMaterialCount(CHEAP), 4);
}

TEST_F(PurchasePopupsTest, CoinShortagePopupShowsTheCurrencyAndOffersTheShop) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CoinNotEnoughPopup* popup = CoinNotEnoughPopup::create(kind);
        ASSERT_NE(popup, nullptr);
        // The kind selects picture and message together: 0 gives item 10 with string 4043, 1 gives
        // item 20 with string 4044.
        EXPECT_EQ(popup->getNeedItem()->getId(), kind == 0 ? 10 : 20);
        // The need item serves as a plain picture here, so its count and plus stay hidden.
        EXPECT_FALSE(popup->getNeedItem()->getPlate()->isVisible());
        EXPECT_FALSE(popup->getNeedItem()->getPlus()->isVisible());
        EXPECT_EQ(text(popup->getMessage()),
                  StringManager::getInstance()->getString(kind == 0 ? 4043 : 4044));
    }
    CoinNotEnoughPopup* popup = CoinNotEnoughPopup::create(1);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    app->tap(middleOf(popup->getShopButton()));
    popup->onCloseCallback();  // after the hand-over: nothing
    app->step(30);
    EXPECT_NE(dynamic_cast<ShopDialog*>(eng::Director::getInstance()->getRunningScene()->getChildren().at(0)), nullptr);
}

}  // namespace
