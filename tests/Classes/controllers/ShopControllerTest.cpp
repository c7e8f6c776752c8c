// The shop's goods and the gift packs on the shipped tables, and real-money
// purchases through the desktop store: each order credited exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "battle/RandomManager.h"
#include "controllers/GiftpackController.h"
#include "controllers/IAPHelper.h"
#include "controllers/ShopController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Clock.h"
#include "engine/jni/DesktopJniBackend.h"
#include "utils/JniEntryPoints.h"
#include "utils/Preferences.h"

namespace {

using model_test::json;
using Answer = eng::DesktopJniBackend::PurchaseAnswer;

// Counts the purchase-success announcements while alive.
class PurchaseEvents {
public:
    // The callback captures this object, so the object must stay where it is while registered. The
    // listener is kept for the destructor to remove.
    PurchaseEvents() {
        m_listener = dispatcher()->addCustomEventListener(Constants::EVENT_PURCHASE_SUCCESS,
                                                          [this](eng::EventCustom*) { ++m_count; });
    }
    // Without the removal, a later announcement would call back into a destroyed object.
    ~PurchaseEvents() {
        dispatcher()->removeEventListener(m_listener);
        eng::AutoreleasePool::getInstance()->clear();
    }
    int count() const { return m_count; }

private:
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    eng::EventListenerCustom* m_listener = nullptr;
    int m_count = 0;
};

// The goods and gift packs are the shipped rows, so the amounts, prices and ids expected below
// must follow any change to data.json.
json shopTables() {
    const json all = json::parse(model_test::slurp(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json"));
    json t = model_test::configTables();
    for (const char* key : {"shop_item", "gift_pack_new"}) t[key] = all.at(key);
    return t;
}

// Gives each test a fresh document over the shipped shop tables and a desktop store whose answer
// the test chooses. A purchase goes from the shop or the gift packs to the store's helper class,
// and the answer comes back through the JNI entry points to be credited to the document. The
// purchase state and the store's answer are shared between tests, so both are reset before and
// after each one.
class ShopTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        config_test::loadFresh(shopTables());
        doc()->init();
        ASSERT_TRUE(registerJniEntryPoints());
        IAPHelper::resetForTests();
        store()->clearCalls();
        // With None the store takes a request and leaves it open, so a test can fire the answer
        // itself at a chosen moment.
        store()->setPurchaseAnswer(Answer::None);
        shop()->init();
    }
    void TearDown() override {
        store()->setPurchaseAnswer(Answer::None);
        IAPHelper::resetForTests();
        ModelTest::TearDown();
    }
    static eng::DesktopJniBackend* store() { return eng::DesktopJniBackend::getDefault(); }
    static ShopController* shop() { return ShopController::getInstance(); }
    static GiftpackController* packs() { return GiftpackController::getInstance(); }
    // The payload of the last purchase the store was asked for.
    static std::string lastPayload() {
        // The recorded arguments are the product id at 0 and the payload at 1. With no recorded
        // call the result is an empty string.
        auto calls = store()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
        return calls.empty() ? std::string() : std::get<std::string>(calls.back().args.at(1));
    }
    static std::string lastProduct() {
        auto calls = store()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
        return calls.empty() ? std::string() : std::get<std::string>(calls.back().args.at(0));
    }
    // The amounts and names of the goods depend on the stage's tier, so update() must follow the
    // change. The gift-pack tests set the stage on the document alone.
    void setStage(int stage) {
        doc()->setStageId(stage);
        shop()->update();
    }
    json savedShop() const { return savedFile()["data"]["shop"]; }
};

TEST_F(ShopTest, GoodsByTabWithAmountsByStage) {
    EXPECT_EQ(shop()->getShopItemsByTab(1).size(), 6u);
    EXPECT_EQ(shop()->getShopItemsByTab(2).size(), 4u);
    EXPECT_EQ(shop()->getShopItemsByTab(3).size(), 8u);
    EXPECT_TRUE(shop()->getShopItemsByTab(4).empty());
    EXPECT_EQ(shop()->getShopItem(999), nullptr);
    EXPECT_EQ(shop()->getShopItemsByTab(1).front()->id, 101) << "table order";
    // Stages 100 and 200 still belong to the lower tier, and 101 and 201 start the next one. Good
    // 301 gives 10 units more per tier: 10, 20, 30.
    const struct {
        int stage, tier, coins103, material301;
    } cases[] = {{1, 0, 15000, 10},   {100, 0, 15000, 10}, {101, 1, 45000, 20},
                 {150, 1, 45000, 20}, {200, 1, 45000, 20}, {201, 2, 90000, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        setStage(c.stage);
        EXPECT_EQ(shop()->getTier(), c.tier);
        EXPECT_EQ(shop()->getShopItem(103)->number, c.coins103);
        EXPECT_EQ(shop()->getShopItem(103)->name, std::to_string(c.coins103)) << "tab 1 is named by its amount";
        EXPECT_EQ(shop()->getShopItem(301)->number, c.material301);
        EXPECT_EQ(shop()->getShopItem(301)->name, "Wind Shard") << "only tab 1 is renamed";
    }
}

TEST_F(ShopTest, ProductIdsAndDeliveredAmounts) {
    setStage(150);
    // The two digits at the end match the two numbers verifyItem takes below: coin12 is "coin", 1,
    // 2 and bow_sprite04 is "bow_sprite", 0, 4.
    EXPECT_EQ(shop()->getPurchaseItemId(103), "coin12");
    EXPECT_EQ(shop()->getPurchaseItemId(106), "crystal03");
    EXPECT_EQ(shop()->getPurchaseItemId(204), "bow_sprite04");
    EXPECT_EQ(shop()->getPurchaseItemId(107), "");
    EXPECT_EQ(shop()->getPurchaseItemId(301), "");
    EXPECT_FALSE(shop()->purchaseItem(301)) << "material goods are not sold through the store";

    const int coins = doc()->getCoin();
    shop()->verifyItem("coin", 1, 2, "");
    EXPECT_EQ(doc()->getCoin(), coins + 45000);
    // The extra is a percentage on top of the 45000 coins: 45000 * 120 / 100 = 54000.
    shop()->verifyItem("extra_coin", 1, 2, R"({"extra":20})");
    EXPECT_EQ(doc()->getCoin(), coins + 45000 + 54000);
    const int crystals = doc()->getCrystal();
    // Text that is not JSON must not stop the delivery: the crystals are still credited.
    shop()->verifyItem("extra_crystal", 0, 3, "not json");
    EXPECT_EQ(doc()->getCrystal(), crystals + 200);
    shop()->verifyItem("bow_sprite", 0, 4, "");
    EXPECT_EQ(doc()->getEquips().at(14)->soul, 1);
}

TEST_F(ShopTest, MaterialGoodsRefreshAfterTheirPeriod) {
    shop()->refresh();
    auto picked = shop()->getShopMaterialItems();
    ASSERT_EQ(picked.size(), 4u) << "two from each full group of four";
    int fromFirstGroup = 0;
    for (ShopItem* item : picked) {
        EXPECT_EQ(item->tab, 3);
        EXPECT_TRUE(doc()->getShopItems().count(item->id));
        // The comparison adds 1 for an id up to 304 and 0 above it. Two of the four picks below
        // that line mean the other two come from the second group.
        fromFirstGroup += item->id <= 304;
    }
    EXPECT_EQ(fromFirstGroup, 2);
    EXPECT_EQ(doc()->getShopItems().size(), 4u);

    // A restart sees the document's selection.
    shop()->init();
    EXPECT_EQ(shop()->getShopMaterialItems().size(), 4u);

    const int now = RequestController::getInstance()->getServerTime();
    // Starting the period at the present moment makes the full time remain. Moving the clock by
    // one second less than the period leaves 1, and the last second brings it to 0.
    doc()->setShopItemUpdateTime(now);
    EXPECT_EQ(shop()->getItemRefreshLeftDuration(), Constants::SHOP_ITEM_RECOVER_TIME);
    eng::Clock::advanceMillis((Constants::SHOP_ITEM_RECOVER_TIME - 1) * 1000LL);
    EXPECT_EQ(shop()->getItemRefreshLeftDuration(), 1);
    // The emptied selection shows whether checkRefresh() acted: it stays empty with one second
    // left and holds four goods again once the time is up.
    doc()->getShopItems().clear();
    shop()->checkRefresh();
    EXPECT_TRUE(doc()->getShopItems().empty()) << "not due yet";
    eng::Clock::advanceMillis(1000);
    EXPECT_EQ(shop()->getItemRefreshLeftDuration(), 0);
    shop()->checkRefresh();
    EXPECT_EQ(doc()->getShopItems().size(), 4u);
}

TEST_F(ShopTest, WeekendRunsFromFridayEveningToMondayNight) {
    // Local times built from the calendar, whatever the machine's zone.
    auto at = [](int mday, int hour) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 0;  // January 2026: the 2nd is a Friday
        t.tm_mday = mday;
        t.tm_hour = hour;
        t.tm_min = 30;
        t.tm_isdst = -1;
        return static_cast<long long>(std::mktime(&t));
    };
    // Every time is at half past the hour, so Friday 17:30 is outside and 18:30 inside, while
    // Monday 01:30 is inside and 02:30 outside.
    const struct {
        int mday, hour;
        bool weekend;
    } cases[] = {{1, 23, false}, {2, 17, false}, {2, 18, true}, {3, 12, true},
                 {4, 23, true},  {5, 1, true},   {5, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mday << " " << c.hour);
        EXPECT_EQ(ShopController::isWeekendAt(at(c.mday, c.hour)), c.weekend);
    }
}

// Success, failure and cancel as the store answers them; a second tap while
// the store is busy asks nothing; a success reported again credits nothing.
TEST_F(ShopTest, StorePurchasesAreCreditedExactlyOnce) {
    setStage(150);
    const struct {
        Answer answer;
        int credited;
    } cases[] = {{Answer::Success, 45000}, {Answer::Failure, 0}, {Answer::Cancel, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        store()->setPurchaseAnswer(c.answer);
        // A new counter for each case starts at 0, so one case's announcement cannot count for the
        // next.
        PurchaseEvents events;
        const int coins = doc()->getCoin();
        // True means the request went out, not that anything was bought: failure and cancel return
        // it too. The chosen answer arrives within this call, so its effects can be checked at
        // once.
        ASSERT_TRUE(shop()->purchaseItem(103));
        EXPECT_EQ(lastProduct(), "coin12");
        EXPECT_FALSE(IAPHelper::isPurchasing()) << "the answer ends the purchase";
        EXPECT_EQ(doc()->getCoin(), coins + c.credited);
        EXPECT_EQ(events.count(), c.credited ? 1 : 0);
    }

    // The store is slow: the second tap asks nothing; the answer comes twice.
    store()->setPurchaseAnswer(Answer::None);
    store()->clearCalls();
    const int coins = doc()->getCoin();
    ASSERT_TRUE(shop()->purchaseItem(103));
    EXPECT_TRUE(IAPHelper::isPurchasing());
    EXPECT_FALSE(shop()->purchaseItem(103));
    // The shop and the gift packs share one busy state, so an open coin purchase also blocks the
    // bow pack.
    EXPECT_FALSE(packs()->purchase(GiftpackController::PURCHASE_BOW));
    EXPECT_EQ(store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"), 1u);
    const std::string payload = lastPayload();
    ASSERT_TRUE(store()->firePurchaseResult("success", "coin12", payload));
    // The second report also returns true, because that only says it was handed over. The coin
    // count below shows that it credited nothing.
    ASSERT_TRUE(store()->firePurchaseResult("success", "coin12", payload));
    EXPECT_EQ(doc()->getCoin(), coins + 45000);
    // Also after a restart: the order is recorded in the saved document.
    ASSERT_TRUE(doc()->loadByData(model_test::slurp(docPath())));
    EXPECT_EQ(doc()->getCoin(), coins + 45000);
    EXPECT_FALSE(IAPHelper::deliver("coin12", payload));
    EXPECT_EQ(doc()->getCoin(), coins + 45000);

    // Without the store's class nothing begins, and nothing stays busy.
    {
        eng::DesktopJniBackend noStore;
        noStore.removeClass(eng::DesktopJniBackend::PURCHASE_HELPER);
        // Declared after noStore, so it is destroyed first and the usual backend is back before
        // noStore goes away.
        eng::ScopedJniBackend scoped(&noStore);
        EXPECT_FALSE(shop()->purchaseItem(103));
        EXPECT_FALSE(IAPHelper::isPurchasing());
    }

    // Forged or foreign reports credit nothing.
    for (const char* bad : {"", "{}", R"({"order":0})", "[1]"}) {
        // None of these carries an order number above zero: empty text, an object without the
        // field, an order of 0, and an array.
        EXPECT_FALSE(IAPHelper::deliver("coin12", bad)) << bad;
    }
    // An order the document never numbered (its save failed) is credited,
    // and later orders are numbered past it.
    EXPECT_TRUE(IAPHelper::deliver("coin12", R"({"order":50})"));
    // The sum is counted from before the slow purchase: 45000 for that one and 45000 for order 50.
    EXPECT_EQ(doc()->getCoin(), coins + 2 * 45000);
    EXPECT_EQ(doc()->getNextOrder(), 51);
    EXPECT_FALSE(IAPHelper::deliver("coin12", R"({"order":50})"));
    EXPECT_FALSE(IAPHelper::deliver("gold12", R"({"order":1})"));
    EXPECT_FALSE(IAPHelper::deliver("coinxx", R"({"order":1})"));
    EXPECT_EQ(doc()->getCoin(), coins + 2 * 45000);
}

TEST_F(ShopTest, FreeCrystalsAreCreditedOnce) {
    // The total handled so far is kept in the preferences, where a value left from earlier would
    // hold back the first credit.
    Preferences::sharedPreferences()->setIntForKey(IAPHelper::SETTINGS_FREE_CRYSTAL, 0);
    const int crystals = doc()->getCrystal();
    ASSERT_TRUE(store()->fireVerifyFreeCrystal("30"));
    EXPECT_EQ(doc()->getCrystal(), crystals + 30);
    ASSERT_TRUE(store()->fireVerifyFreeCrystal("30"));
    ASSERT_TRUE(store()->fireVerifyFreeCrystal("25"));
    ASSERT_TRUE(store()->fireVerifyFreeCrystal("x"));
    EXPECT_EQ(doc()->getCrystal(), crystals + 30);
    ASSERT_TRUE(store()->fireVerifyFreeCrystal("45"));
    // The store reports a running total, and only the part above the stored one is credited: 45 -
    // 30 = 15 more. The repeated 30, the lower 25 and the unreadable "x" add nothing.
    EXPECT_EQ(doc()->getCrystal(), crystals + 45);
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey(IAPHelper::SETTINGS_FREE_CRYSTAL), 45);
}

TEST_F(ShopTest, GiftPackCycles) {
    doc()->setStageId(7);
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_MATERIAL));
    doc()->setStageId(50);
    // The first offer: the crystal pack, for 1800 s.
    EXPECT_TRUE(packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_MATERIAL));
    EXPECT_EQ(doc()->getGiftpackType(), 2);
    EXPECT_EQ(savedFile()["data"]["giftpack"].is_null(), false);
    EXPECT_EQ(packs()->getPackDisappearTime(), 1800);
    eng::Clock::advanceMillis(1800 * 1000LL);
    EXPECT_TRUE(packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL)) << "kept to its last second";
    // Not bought: a pause of 1800 + 14400 s from the appearance.
    eng::Clock::advanceMillis(14400 * 1000LL);
    // Exactly 16200 s after the appearance the pause still holds, and the next offer needs one
    // second more.
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_MATERIAL));
    eng::Clock::advanceMillis(1000);
    EXPECT_TRUE(packs()->isPackAvailable(GiftpackController::PACK_MATERIAL)) << "the packs take turns";
    EXPECT_EQ(doc()->getGiftpackNobuyTimes(), 2);

    // Bought: the pause becomes 43200 s, the level 2, the count 0.
    auto* items = packs()->getMaterialItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 4u);
    EXPECT_EQ(items->count(3102), 1u) << "the stage-40 row of level 1";
    // The caller owns the returned map, so it is freed here after the last read.
    delete items;
    packs()->verifyPurchase(GiftpackController::KEY_MATERIAL, 0, 6);
    EXPECT_EQ(UserDataManager::getInstance()->getMaterialCount(3102), 15);
    EXPECT_EQ(doc()->getGiftpackLevel(), 2);
    EXPECT_EQ(doc()->getGiftpackNobuyTimes(), 0);
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_MATERIAL)) << "bought: hidden";
    // The longer pause also counts from the appearance: 1800 + 43200 = 45000 s. At that second the
    // next pack is still hidden, and one second later it shows.
    eng::Clock::advanceMillis((1800 + 43200) * 1000LL);
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
    eng::Clock::advanceMillis(1000);
    EXPECT_TRUE(packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
    EXPECT_EQ(packs()->getPrice(GiftpackController::PACK_CRYSTAL), "$4.99") << "level 2, stage 8 row";

    // Ten offers at level 2 without a purchase: back to level 1.
    for (int i = 0; i < 11; ++i) {
        // Each step of 16201 s passes one offer and its pause for a pack not bought. The call
        // below is made to start the next offer, and its answer is ignored because the packs take
        // turns.
        eng::Clock::advanceMillis((1800 + 14400 + 1) * 1000LL);
        packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    }
    EXPECT_EQ(doc()->getGiftpackLevel(), 1);
}

TEST_F(ShopTest, BowPackAndGiftPackPurchases) {
    doc()->setStageId(50);
    EXPECT_TRUE(packs()->isPackAvailable(GiftpackController::PACK_BOW));
    EXPECT_EQ(packs()->getPurchaseItemId(GiftpackController::PURCHASE_BOW), "giftpack_bow");
    EXPECT_EQ(packs()->getPurchaseItemId(GiftpackController::PURCHASE_CRYSTAL), "giftpack_crystal01");
    EXPECT_EQ(packs()->getPurchaseItemId("other"), "");

    store()->setPurchaseAnswer(Answer::Success);
    ASSERT_TRUE(packs()->purchase(GiftpackController::PURCHASE_BOW));
    // One bow pack gives a soul to each of the four bows. That is already more than the limit of
    // two, so the pack disappears at once.
    for (int id = 11; id <= 14; ++id) EXPECT_EQ(doc()->getEquips().at(id)->soul, 1) << id;
    EXPECT_FALSE(packs()->isPackAvailable(GiftpackController::PACK_BOW)) << "owning two souls or more";

    const int coins = doc()->getCoin();
    const int crystals = doc()->getCrystal();
    ASSERT_TRUE(packs()->purchase(GiftpackController::PURCHASE_CRYSTAL));
    EXPECT_EQ(doc()->getCoin(), coins + 20000) << "level 1, stage 8 row";
    EXPECT_EQ(doc()->getCrystal(), crystals + 60);
    const json saved = savedFile()["data"];
    EXPECT_EQ(saved["giftpack"].is_null(), false);
    // The purchase also replaces the cooldown with the longer one for buyers, which GiftPackCycles
    // follows over time.
    EXPECT_EQ(doc()->getGiftpackCooldown(), Constants::GIFTPACK_PURCHASE_CD);
}

}  // namespace
