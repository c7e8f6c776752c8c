// A purchase's delivery reaches the save file as a whole or not at all: a
// child process delivers a crystal pack (coins, crystals, the pack's
// bookkeeping and the order's record) from a known document and is killed
// (SIGKILL) at a random moment inside it; the document loaded afterwards,
// as at the next start, is exactly the one from before the delivery or the
// one from after it, and the store's report delivered again on that start
// leads to the one from after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "controllers/GiftpackController.h"
#include "controllers/IAPHelper.h"
#include "engine/jni/DesktopJniBackend.h"
#include "support/KillAtRandom.h"

namespace {

using model_test::json;

constexpr const char* PRODUCT = "giftpack_crystal01";

class PurchaseDeliveryKillTest : public model_test::ModelTest {
protected:
    static constexpr int KILLS_INSIDE = 200;
    static constexpr int MAX_RUNS = 2000;

    void SetUp() override {
        ModelTest::SetUp();
        const json all = json::parse(model_test::slurp(std::string(VIGILOR_SOURCE_DIR) + "/Resources/data/data.json"));
        json t = model_test::configTables();
        t["gift_pack_new"] = all.at("gift_pack_new");
        config_test::loadFresh(t);
        doc()->init();
        doc()->setStageId(50);
        doc()->setCoin(1000);
        doc()->setCrystal(10);
        ASSERT_TRUE(GiftpackController::getInstance()->isPackAvailable(GiftpackController::PACK_CRYSTAL));
        // The purchase started: its order is in the document and the payload.
        eng::DesktopJniBackend::getDefault()->setPurchaseAnswer(eng::DesktopJniBackend::PurchaseAnswer::None);
        eng::DesktopJniBackend::getDefault()->clearCalls();
        IAPHelper::resetForTests();
        ASSERT_TRUE(GiftpackController::getInstance()->purchase(GiftpackController::PURCHASE_CRYSTAL));
        auto calls =
            eng::DesktopJniBackend::getDefault()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(std::get<std::string>(calls[0].args.at(0)), PRODUCT);
        payload = std::get<std::string>(calls[0].args.at(1));
        IAPHelper::resetForTests();
        ASSERT_TRUE(doc()->isLastSaveOk());
        beforeFile = model_test::slurp(docPath());
    }
    void prepare() {
        std::filesystem::remove(tmpPath());
        model_test::spit(docPath(), beforeFile);
        doc()->resetForTests();
        doc()->load();
    }
    std::string restarted() {
        doc()->resetForTests();
        doc()->load();
        return doc()->save(true);
    }
    std::string summary() {
        char text[160];
        std::snprintf(text, sizeof text, "coins %d crystals %d level %d cooldown %d visible %d orders %zu",
                      doc()->getCoin(), doc()->getCrystal(), doc()->getGiftpackLevel(), doc()->getGiftpackCooldown(),
                      doc()->isGiftpackVisible() ? 1 : 0, doc()->getDeliveredOrders().size());
        return text;
    }

    std::string beforeFile;
    std::string payload;
};

TEST_F(PurchaseDeliveryKillTest, AKilledDeliveryLeavesTheDocumentFromBeforeOrAfterIt) {
    prepare();
    const std::string before = restarted();
    const std::string beforeSummary = summary();
    ASSERT_TRUE(IAPHelper::deliver(PRODUCT, payload));
    const std::string after = restarted();
    const std::string afterSummary = summary();
    ASSERT_NE(before, after);
    ASSERT_FALSE(IAPHelper::deliver(PRODUCT, payload)) << "delivered once";

    int notConverged = 0;
    kill_test::Work work;
    work.prepare = [&] { prepare(); };
    work.run = [&] { IAPHelper::deliver(PRODUCT, payload); };
    work.restarted = [&] { return restarted(); };
    work.summary = [&] { return summary(); };
    // The store reports the purchase again at this start: credited when it
    // was not, ignored when it was.
    work.afterEachKill = [&] {
        IAPHelper::deliver(PRODUCT, payload);
        if (restarted() != after) ++notConverged;
    };
    kill_test::Tally t;
    ASSERT_NO_FATAL_FAILURE(kill_test::killAtRandom(work, before, after, KILLS_INSIDE, MAX_RUNS, t));
    std::printf(
        "purchase kill test (seed %u): %d runs, %d kills inside the delivery (%d while its document was "
        "written), %d after it; %d left a document between; %d wrong after the report again; window %lld us\n",
        t.seed, t.runs, t.inside, t.whileWriting, t.ended, t.between, notConverged, t.windowUs);
    EXPECT_GE(t.inside, KILLS_INSIDE);
    EXPECT_GT(t.whileWriting, 0) << "no kill met the document's write";
    EXPECT_EQ(t.between, 0) << "first one: " << t.firstBetween << "\nbefore: " << beforeSummary
                            << "\nafter:  " << afterSummary;
    EXPECT_EQ(notConverged, 0);
}

}  // namespace
