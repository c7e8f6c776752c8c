/*
 * Drives the statistics calls and checks the JSON they leave in the event store. SetUp points the
 * statistics address at a local port, scripts failing posts and stretches the sender's waits, then
 * runs init, so that events stay readable. Tests then either read single cached events or take the
 * newest batch and recompute its signature. Preferences carry state across a restart: item counts,
 * the client key and the statistics address all live there, so settings have to be written before
 * the init that is to use them.
 */
#include "services/StatisticsService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Model/GameDocument.h"
#include "net/ServerConstants.h"
#include "stats/EventController.h"
#include "stats/EventStore.h"
#include "support/StatsFixture.h"
#include "utils/Preferences.h"

namespace {

using List = std::vector<std::string>;

class StatisticsServiceTest : public statstest::StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // The sender leaves the bodies in the list while the test looks.
        EventProcessor::Timing timing = quickTiming();
        // One minute for every wait is far longer than a test runs, so no idle wake-up or retry
        // falls inside one.
        timing.idleWaitMs = timing.retryWaitMs = timing.maxRetryWaitMs = 60'000;
        EventProcessor::getInstance()->setTiming(timing);
        // The script has to be in place before init, because init may already start a post; a
        // failed post leaves its body in the list.
        post.script(std::vector<statstest::PostResult>(100, statstest::PostResult::Failed));
        Preferences::sharedPreferences()->setStringForKey(ServerConstants::SETTING_STATISTICS,
                                                         "http://127.0.0.1:9/stat.php");
        StatisticsService::init();
    }
    // A newly built EventStore sees the events the service recorded, so the two share their
    // storage and no handle from the service is needed.
    static List cached() { return EventStore().getEventsCached(); }
};

TEST_F(StatisticsServiceTest, StagesPassTheirWinAsFirstPass) {
    StatisticsService::stage(3, 1, 40, 1);
    StatisticsService::stage(3, 0, 12, 0);
    EXPECT_EQ(cached(),
              (List{R"({"method":"stage_new","stage_id":3,"passed":1,"first_play":1,"first_pass":1,"play_time":40})",
                    R"({"method":"stage_new","stage_id":3,"passed":0,"first_play":0,"first_pass":0,"play_time":12})"}));
}

// The count under the item's own name decides first use: 1 + 2 before the restart leave 3, so the
// next battle_stamina reports 0 and ends at 4, while stage_stamina has no count yet and reports 1.
TEST_F(StatisticsServiceTest, AnItemsFirstUseIsRememberedAcrossRuns) {
    StatisticsService::itemUse("battle_stamina", 1);
    StatisticsService::itemUse("battle_stamina", 2);
    restart();
    StatisticsService::itemUse("battle_stamina", 1);
    StatisticsService::itemUse("stage_stamina", 1);
    EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey("battle_stamina"), 4);
    std::vector<int> firstUse;
    for (const auto& text : cached()) firstUse.push_back(parse(text).find("first_use")->as_int());
    EXPECT_EQ(firstUse, (std::vector<int>{0, 1}));  // this run's; the earlier ones were batched at init
}

// Stage and level are not arguments of pay; they come from the current GameDocument, which is why
// a new document is set up first and the expected text is built from its getters.
TEST_F(StatisticsServiceTest, APaymentCarriesThePlayersStageAndLevel) {
    GameDocument* doc = GameDocument::getInstance();
    doc->initNewDoc();
    StatisticsService::pay("order-1", "gems_100", StatisticsService::priceInCents(19.99), 1700000000, 5);
    const std::string expected = R"({"method":"xpay","orderid":"order-1","product_id":"gems_100","price":1999,)"
                                 R"("time":1700000000,"modify_type":0,"modify_amount":0,"stage_id":)" +
                                 std::to_string(doc->getStageId()) + R"(,"level":)" + std::to_string(doc->getLevel()) +
                                 "}";
    EXPECT_EQ(cached(), List{expected});
}

// Binary doubles fall just short of some products: 0.29 * 100 is 28.999999999999996, which plain
// truncation would turn into 28. NaN gives 0, and 1e12 is held at the largest int instead of
// overflowing.
TEST_F(StatisticsServiceTest, PricesAreRoundedToCents) {
    const struct {
        double price;
        int cents;
    } cases[] = {{19.99, 1999}, {0.29, 29}, {9.99, 999}, {4.35, 435}, {100.0, 10000}, {0.0, 0},
                 {NAN, 0},      {1e12, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(StatisticsService::priceInCents(c.price), c.cents) << c.price;
}

TEST_F(StatisticsServiceTest, BatchesAreSignedWithTheClientKeySetting) {
    const auto signedWith = [&](const std::string& key) {
        java.fireFetchAdid();
        StatisticsService::login();
        JSONNode batch = parse(EventStore().getEventsToSend().back());
        const std::string signature = batch.find("sign")->as_string();
        // The signature covers the batch without its own "sign" member, so the remaining members
        // are copied in their order before signing again.
        JSONNode rest(JSON_NODE);
        for (const JSONNode& child : batch) {
            if (child.name() != "sign") rest.push_back(child);
        }
        return signature == EventController::sign(rest, key);
    };
    EXPECT_TRUE(signedWith(StatisticsService::DEFAULT_CLIENT_KEY));
    Preferences::sharedPreferences()->setStringForKey(StatisticsService::SETTING_CLIENT_KEY, "another-key-18-chr");
    // The key stored above takes effect through a fresh start, hence shutdown and then init before
    // the next batch is made.
    Stats::getInstance()->shutdown();
    StatisticsService::init();
    EXPECT_TRUE(signedWith("another-key-18-chr"));
}

}  // namespace
