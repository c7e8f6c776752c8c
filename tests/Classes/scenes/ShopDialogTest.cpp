// The shop on the shipped game, by touch: the goods of each tab with their
// amounts at several stages, the tabs, the discount bonus, store purchases
// through the buy buttons (success, failure, cancel, a double tap and a
// success reported twice: credited once, with one save), a bow soul turning
// into its mark, the refresh countdown on the manual clock, the weekend
// flag, the ways in and back, and nothing left behind.
#include "ui/ShopDialog.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "Base/LabelEx.h"
#include "Classes/scenes/HomeFixture.h"
#include "Model/EquipDoc.h"
#include "common/FlashsConst.h"
#include "controllers/IAPHelper.h"
#include "controllers/ShopController.h"
#include "controllers/UserDataManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "net/RequestController.h"
#include "services/CommonServerService.h"
#include "support/FileFaults.h"
#include "ui/ArcheryDialog.h"
#include "ui/AssetBar.h"
#include "ui/GoodsItem.h"
#include "ui/ToarstView.h"
#include "utils/JniEntryPoints.h"
#include "utils/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Answer = eng::DesktopJniBackend::PurchaseAnswer;
using home_test::setDiscount;

class ShopDialogTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        ASSERT_TRUE(registerJniEntryPoints());
        IAPHelper::resetForTests();
        store()->clearCalls();
        store()->setPurchaseAnswer(Answer::None);
        setDiscount(0, 0, 0, "");
        doc()->setStageId(2);
        ShopController::getInstance()->init();
    }
    void TearDown() override {
        store()->setPurchaseAnswer(Answer::None);
        IAPHelper::resetForTests();
        setDiscount(0, 0, 0, "");
        HomeTest::TearDown();
    }

    static eng::DesktopJniBackend* store() { return eng::DesktopJniBackend::getDefault(); }
    static size_t storeCalls() {
        return store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
    }
    static std::string lastPayload() {
        auto calls = store()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
        return calls.empty() ? std::string() : std::get<std::string>(calls.back().args.at(1));
    }

    // The shop as a road of the game opens it, after its slide.
    ShopDialog* openShop(int tab, int origin = 1) {
        SceneManager::getInstance()->slideToShopScene(tab, origin, SceneManager::TRANSITION_SLIDE_IN_R);
        settle();
        return dynamic_cast<ShopDialog*>(screens_test::shownLayer());
    }
    static GoodsItem* row(ShopDialog* dialog, int page, size_t i) {
        const auto& cells = dialog->getGoodsPanel()->getCells(page);
        return i < cells.size() ? cells.at(i) : nullptr;
    }
    void tapNode(eng::Node* node) { app->tap(centreOf(node)); }
    static int toasts() {
        int n = 0;
        for (eng::Node* child : screens_test::shownScene()->getChildren()) n += dynamic_cast<ToarstView*>(child) != nullptr;
        return n;
    }
    // Files the document was written through since the faults were set.
    int saves(const eng::testkit::FileFaults& faults) const {
        const std::string tmp = fs::weakly_canonical(docPath()).string() + GameDocument::TMP_SUFFIX;
        return int(std::count(faults.synced.begin(), faults.synced.end(), tmp));
    }
    static std::string text(eng::Node* label) { return static_cast<LabelEx*>(label)->getString(); }
};

// The shop's own table, per stage: the coin packs grow with the campaign,
// the crystal packs do not. Rows in table order, real-money prices without
// a currency icon, no discount shown.
TEST_F(ShopDialogTest, EachTabListsItsGoodsWithTheAmountsOfTheStage) {
    const struct {
        int stage;
        const char* coins[3];
    } cases[] = {{2, {"5000", "15000", "35000"}}, {150, {"15000", "45000", "105000"}},
                 {250, {"30000", "90000", "210000"}}};
    const char* const crystals[3] = {"20", "60", "200"};
    const char* const prices[6] = {"$0.99", "$1.99", "$2.99", "$4.99", "$4.99", "$14.99"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        doc()->setStageId(c.stage);
        ShopDialog* shop = openShop(0);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getCurrentTab(), 0);
        ASSERT_EQ(shop->getGoodsPanel()->getCells(0).size(), 6u);
        EXPECT_EQ(shop->getGoodsPanel()->getTableView()->getNumberOfCells(), 6);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            GoodsItem* cell = row(shop, 0, i);
            ASSERT_NE(dynamic_cast<RechargeGoodsItem*>(cell), nullptr);
            EXPECT_EQ(cell->getItem()->id, 101 + int(i));
            EXPECT_EQ(text(cell->getAmountLabel()), i % 2 ? crystals[i / 2] : c.coins[i / 2]);
            EXPECT_EQ(text(cell->getPriceLabel()), prices[i]);
            EXPECT_FALSE(text(cell->getDescriptionLabel()).empty());
            EXPECT_FALSE(cell->getCurrencyIcon()->isVisible());
            EXPECT_FALSE(cell->getDiscountCorner()->isVisible());
            EXPECT_FALSE(static_cast<RechargeGoodsItem*>(cell)->getBonusLabel()->isVisible());
            EXPECT_TRUE(cell->getAdFreeBadge()->isVisible());
            EXPECT_TRUE(cell->getBuyButton()->isVisible());
            // A still picture inside the row's frame.
            ASSERT_EQ(cell->getIcon()->getChildrenCount(), 1u);
            EXPECT_NE(dynamic_cast<eng::Sprite*>(cell->getIcon()->getChildren().at(0)), nullptr);
        }

        tapNode(shop->getTab(1));
        EXPECT_EQ(shop->getCurrentTab(), 1);
        ASSERT_EQ(shop->getGoodsPanel()->getCells(1).size(), 4u);
        EXPECT_EQ(shop->getGoodsPanel()->getTableView()->getNumberOfCells(), 4);
        const char* const souls[4] = {"Sylph Soul", "Gnome Soul", "Undine Soul", "Salamander Soul"};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            GoodsItem* cell = row(shop, 1, i);
            ASSERT_NE(dynamic_cast<WeaponGoodsItem*>(cell), nullptr);
            EXPECT_EQ(text(cell->getAmountLabel()), souls[i]);
            EXPECT_EQ(text(cell->getPriceLabel()), "$2.99");
            EXPECT_FALSE(cell->getDiscountCorner()->isVisible());
            EXPECT_FALSE(static_cast<WeaponGoodsItem*>(cell)->getEquippedMark()->isVisible());
            // The bow soul's own animation, looping.
            auto* soul = dynamic_cast<eng::Armature*>(cell->getIcon()->getChildren().at(0));
            ASSERT_NE(soul, nullptr);
            EXPECT_EQ(soul->getArmatureData().name, "bow_soul_" + std::to_string(i + 1));
            EXPECT_EQ(soul->getAnimation()->getCurrentMovementID(), "play");
            EXPECT_TRUE(soul->getAnimation()->isLooping());
        }
    }
}

TEST_F(ShopDialogTest, TabsShowTheirPageAndEachPageIsBuiltOnce) {
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    // Opened at the gift tab: its page first, only its tab lit.
    EXPECT_EQ(shop->getCurrentTab(), 1);
    EXPECT_EQ(shop->getGoodsPanel()->getCurrentPage(), 1);
    EXPECT_TRUE(shop->getTab(1)->isSelectedLook());
    EXPECT_FALSE(shop->getTab(0)->isSelectedLook());
    EXPECT_TRUE(shop->getGoodsPanel()->getCells(0).empty()) << "the recharge page is built when first shown";
    const std::vector<GoodsItem*> gifts(shop->getGoodsPanel()->getCells(1).begin(),
                                        shop->getGoodsPanel()->getCells(1).end());

    // The lit tab again: nothing reloads.
    tapNode(shop->getTab(1));
    EXPECT_EQ(shop->getGoodsPanel()->getTableView()->cellAtIndex(0), gifts[0]);

    tapNode(shop->getTab(0));
    EXPECT_EQ(shop->getCurrentTab(), 0);
    EXPECT_TRUE(shop->getTab(0)->isSelectedLook());
    EXPECT_FALSE(shop->getTab(1)->isSelectedLook());
    EXPECT_EQ(shop->getGoodsPanel()->getTableView()->getNumberOfCells(), 6);
    tapNode(shop->getTab(1));
    ASSERT_EQ(shop->getGoodsPanel()->getCells(1).size(), gifts.size());
    for (size_t i = 0; i < gifts.size(); ++i) {
        EXPECT_EQ(shop->getGoodsPanel()->getCells(1).at(i), gifts[i]) << i;
        EXPECT_EQ(shop->getGoodsPanel()->getTableView()->cellAtIndex(long(i)), gifts[i]) << i;
    }

    // No page of refreshable goods: its countdown stays hidden and the
    // player's coins and crystals sit in the top-right corner.
    for (eng::Node* hidden : {static_cast<eng::Node*>(shop->getRefreshButton()),
                              static_cast<eng::Node*>(shop->getCountdownBox()),
                              static_cast<eng::Node*>(shop->getCountdownLabel())})
        EXPECT_FALSE(hidden->isVisible());
    AssetBar* assets = shop->getAssetBar();
    const eng::Rect box = assets->getBoundingBox();
    const eng::Size content = assets->getParent()->getContentSize();
    EXPECT_NEAR(box.getMaxX(), content.width - 20.f, 0.5f);
    EXPECT_NEAR(box.getMaxY(), content.height - 20.f, 0.5f);
    EXPECT_FALSE(assets->isAddEnabled());
    EXPECT_EQ(assets->getCoinItem()->getLabel()->getString(), std::to_string(doc()->getCoin()));

    // A tab the shop does not have opens the first.
    shop = openShop(2);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), 0);
    EXPECT_EQ(shop->getGoodsPanel()->getCurrentPage(), 0);
    EXPECT_TRUE(shop->getTab(0)->isSelectedLook());
    EXPECT_FALSE(shop->getCountdownBox()->isVisible());
}

TEST_F(ShopDialogTest, ARunningDiscountShowsItsBonusOnTheRechargeRows) {
    const int now = CommonServerService::getInstance()->getServerTime();
    setDiscount(now - 60, now + 60, 20, "posters/poster.png");
    ShopDialog* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    const struct {
        size_t row;
        const char* bonus;
    } rows[] = {{0, "+1000"}, {1, "+4"}, {2, "+3000"}, {5, "+40"}};
    for (const auto& r : rows) {
        auto* cell = static_cast<RechargeGoodsItem*>(row(shop, 0, r.row));
        EXPECT_TRUE(cell->getDiscountCorner()->isVisible()) << r.row;
        EXPECT_TRUE(cell->getBonusLabel()->isVisible()) << r.row;
        EXPECT_EQ(cell->getBonusLabel()->getString(), r.bonus);
        EXPECT_EQ(cell->getCornerLabel()->getString(), "20% extra");
    }
    // Over: the next visit shows none.
    eng::Clock::advanceMillis(61 * 1000LL);
    shop = openShop(0);
    EXPECT_FALSE(row(shop, 0, 2)->getDiscountCorner()->isVisible());
    EXPECT_FALSE(static_cast<RechargeGoodsItem*>(row(shop, 0, 2))->getBonusLabel()->isVisible());
}

// The coin chest (45000 at stage 150) bought through its button, as the
// store answers: credited and announced once, with the success toast.
TEST_F(ShopDialogTest, BuyingThroughTheButtonIsCreditedAsTheStoreAnswers) {
    doc()->setStageId(150);
    const struct {
        Answer answer;
        int credited;
    } cases[] = {{Answer::Success, 45000}, {Answer::Failure, 0}, {Answer::Cancel, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        ShopDialog* shop = openShop(0);
        ASSERT_NE(shop, nullptr);
        store()->setPurchaseAnswer(c.answer);
        store()->clearCalls();
        int announced = 0;
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        auto* listener = dispatcher->addCustomEventListener(Constants::EVENT_PURCHASE_SUCCESS,
                                                            [&announced](eng::EventCustom*) { ++announced; });
        const int coins = doc()->getCoin();
        tapNode(row(shop, 0, 2)->getBuyButton());
        EXPECT_EQ(storeCalls(), 1u);
        EXPECT_FALSE(IAPHelper::isPurchasing()) << "the answer ends the purchase";
        EXPECT_EQ(doc()->getCoin(), coins + c.credited);
        dispatcher->removeEventListener(listener);
        EXPECT_EQ(announced, c.credited ? 1 : 0);
        EXPECT_EQ(toasts(), c.credited ? 1 : 0);
        EXPECT_EQ(shop->getAssetBar()->getCoinItem()->getLabel()->getString(), std::to_string(coins + c.credited));
        // What the file holds is what the player has.
        ASSERT_TRUE(doc()->loadByData(model_test::slurp(docPath())));
        EXPECT_EQ(doc()->getCoin(), coins + c.credited);
    }
}

// A slow store: the second tap asks nothing, the success reported twice is
// one credit, one save and one toast.
TEST_F(ShopDialogTest, ADoubleTapAndATwiceReportedSuccessCreditOnceWithOneSave) {
    ShopDialog* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    GoodsItem* pouch = row(shop, 0, 0);
    const int coins = doc()->getCoin();
    tapNode(pouch->getBuyButton());
    tapNode(pouch->getBuyButton());
    EXPECT_EQ(storeCalls(), 1u);
    EXPECT_TRUE(IAPHelper::isPurchasing());
    EXPECT_EQ(doc()->getCoin(), coins);

    const std::string payload = lastPayload();
    eng::testkit::FileFaults faults;
    ASSERT_TRUE(store()->firePurchaseResult("success", "coin01", payload));
    ASSERT_TRUE(store()->firePurchaseResult("success", "coin01", payload));
    EXPECT_EQ(saves(faults), 1);
    EXPECT_EQ(doc()->getCoin(), coins + 5000);
    EXPECT_EQ(toasts(), 1);
    ASSERT_TRUE(doc()->loadByData(model_test::slurp(docPath())));
    EXPECT_EQ(doc()->getCoin(), coins + 5000);
}

// A bought bow soul turns into its mark at once; a purchase that left the
// player ad-free hides every row's badge.
TEST_F(ShopDialogTest, ABoughtSoulShowsItsMarkAndTheBadgesFollowTheAdFreeFlag) {
    ShopDialog* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    tapNode(shop->getTab(1));
    auto* sylph = static_cast<WeaponGoodsItem*>(row(shop, 1, 0));
    ASSERT_EQ(sylph->getItem()->id, 201);
    store()->setPurchaseAnswer(Answer::Success);
    doc()->setAdFree();
    tapNode(sylph->getBuyButton());
    EXPECT_EQ(UserDataManager::getInstance()->getEquipDoc(11)->soul, 1);
    EXPECT_FALSE(sylph->getBuyButton()->isVisible());
    EXPECT_TRUE(sylph->getEquippedMark()->isVisible());
    EXPECT_TRUE(row(shop, 1, 1)->getBuyButton()->isVisible());
    for (int page = 0; page < GoodsPanel::PAGES; ++page)
        for (GoodsItem* cell : shop->getGoodsPanel()->getCells(page))
            EXPECT_FALSE(cell->getAdFreeBadge()->isVisible()) << cell->getItem()->id;

    // Reopened, the owned soul has no button.
    shop = openShop(1);
    EXPECT_FALSE(row(shop, 1, 0)->getBuyButton()->isVisible());
    EXPECT_TRUE(static_cast<WeaponGoodsItem*>(row(shop, 1, 0))->getEquippedMark()->isVisible());
}

// The countdown to the next draw of the material goods, on the manual
// clock: written as hours, minutes and seconds, and at zero a new draw and
// the refresh button enabled.
TEST_F(ShopDialogTest, TheRefreshCountdownDrawsNewMaterialGoodsWhenItRunsOut) {
    ShopDialog* shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    doc()->getShopItems().clear();
    const int now = RequestController::getInstance()->getServerTime();
    doc()->setShopItemUpdateTime(now - (Constants::SHOP_ITEM_RECOVER_TIME - 3725));
    shop->update(0.f);
    EXPECT_EQ(shop->getCountdownLabel()->getString(), "01:02:05");
    EXPECT_FALSE(shop->getRefreshButton()->isEnabled());
    EXPECT_TRUE(doc()->getShopItems().empty());

    eng::Clock::advanceMillis(3725 * 1000LL);
    shop->update(0.f);
    EXPECT_EQ(shop->getCountdownLabel()->getString(), "00:00:00");
    EXPECT_TRUE(shop->getRefreshButton()->isEnabled());
    EXPECT_EQ(doc()->getShopItems().size(), 4u) << "two of each group of four";
    EXPECT_EQ(ShopController::getInstance()->getShopMaterialItems().size(), 4u);
    EXPECT_EQ(shop->getCurrentTab(), 0) << "the shown page stays";
}

TEST_F(ShopDialogTest, OpeningTheShopChecksTheWeekend) {
    auto at = [](int mday, int hour) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 0;  // January 2026: the 3rd is a Saturday, the 7th a Wednesday
        t.tm_mday = mday;
        t.tm_hour = hour;
        t.tm_isdst = -1;
        return int64_t(std::mktime(&t)) * 1000;
    };
    eng::Clock::setManual(at(3, 12));
    ASSERT_NE(openShop(0), nullptr);
    EXPECT_TRUE(ShopController::getInstance()->isWeekend());
    eng::Clock::setManual(at(7, 12));
    ASSERT_NE(openShop(0), nullptr);
    EXPECT_FALSE(ShopController::getInstance()->isWeekend());
}

// In from the home screen's shop at the recharge tab; back, by button or
// key, to where the shop was opened from.
TEST_F(ShopDialogTest, TheWaysInAndBack) {
    MainScene* home = openHome();
    ASSERT_NE(home, nullptr);
    app->tap(onScreen(home, MainScene::SHOP));
    settle();
    auto* shop = dynamic_cast<ShopDialog*>(screens_test::shownLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), 0);

    const struct {
        int origin;
        bool key;
        bool archery;
    } cases[] = {{1, false, false}, {1, true, false}, {3, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << (c.key ? " key" : " button"));
        shop = openShop(0, c.origin);
        ASSERT_NE(shop, nullptr);
        if (c.key)
            app->keyRelease(eng::KeyCode::KEY_BACK);
        else
            tapNode(shop->getBackButton());
        settle();
        eng::Node* shown = screens_test::shownLayer();
        EXPECT_EQ(dynamic_cast<ArcheryDialog*>(shown) != nullptr, c.archery);
        EXPECT_EQ(dynamic_cast<MainScene*>(shown) != nullptr, !c.archery);
    }
}

// Opened, both tabs shown and a purchase toasted, then left: the texture
// cache, the dispatcher's listeners and the armature store are as before.
TEST_F(ShopDialogTest, OpeningAndClosingLeavesNothingBehind) {
    // A first visit loads the fonts' atlases, which stay for the process.
    ASSERT_NE(openShop(1), nullptr);
    leaveScreen();
    const screens_test::HeldCounts before;
    store()->setPurchaseAnswer(Answer::Success);
    for (int round = 0; round < 2; ++round) {
        ShopDialog* shop = openShop(round);
        ASSERT_NE(shop, nullptr);
        tapNode(row(shop, round, 0)->getBuyButton());
        tapNode(shop->getTab(1 - round));
        app->stepSeconds(0.3f);
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before)) << "round " << round;
        EXPECT_EQ(screens_test::shownLayer()->getChildrenCount(), 0u);
        EXPECT_FALSE(eng::ArmatureDataManager::getInstance()->isFileLoaded(FlashsConst::BOW_SOUL.xml));
    }
}

}  // namespace
