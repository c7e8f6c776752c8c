// The turntable popup on the shipped game: GO asks for the rewarded video
// and nothing more; the video's end spins the wheel to rest on the drawn
// slot, pays that prize with one save and shows it; a second report of the
// video's end draws nothing; a rate table short of 100 stops on the first
// slot and pays it; touches outside close the popup only while it is idle.
#include "Classes/scenes/OfferFixture.h"

#include <cmath>
#include <memory>

#include "Classes/config/ConfigFixture.h"
#include "engine/event/EventDispatcher.h"
#include "Base/LabelEx.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "controllers/TurntableController.h"
#include "controllers/UserDataManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryRoads.h"
#include "ui/RewardPopups.h"
#include "ui/TurntablePopup.h"
#include "utils/Random.h"

namespace {

using offer_test::OfferTest;

// Seeds the game stream so that the draw (0..99) gives `number` and the
// offset inside the slot (0..39) gives `offset`.
void seedSpin(int number, int offset) {
    for (long long seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.nextInt(100) == number && probe.nextInt(40) == offset) {
            RandomManager::getGameRandom().setSeed(seed);
            return;
        }
    }
}

// Holds a node past its removal, to look at it after it closed.
std::unique_ptr<eng::Node, void (*)(eng::Node*)> keep(eng::Node* node) {
    node->retain();
    return {node, [](eng::Node* n) { n->release(); }};
}

float restAngle(float rotation) {
    return std::fmod(std::fmod(rotation, 360.f) + 360.f, 360.f);
}

class TurntableTest : public OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        freshWheel();
        home = openHome(2);
        ASSERT_NE(home, nullptr);
    }
    // Opened as the archery dialog's button opens it.
    TurntablePopup* openWheel() {
        ArcheryRoads::openTurntable();
        app->step(screens_test::OPEN_FRAMES);
        return shown<TurntablePopup>();
    }
    size_t videosAsked() { return store()->countCalls(eng::DesktopJniBackend::PROMLY, "showVideoAd"); }

    MainScene* home = nullptr;
};

TEST_F(TurntableTest, RestAnglesStayInsideTheirSlot) {
    EXPECT_FLOAT_EQ(TurntablePopup::targetAngle(0, 0), 20.f);
    EXPECT_FLOAT_EQ(TurntablePopup::targetAngle(7, 39), 26.f);
    for (int slot = 0; slot < 8; ++slot)
        for (int offset : {0, 39}) {
            // The pointer (straight up) over the slot: within 20° of its centre.
            const float centre = std::fmod(360.f - 45.f * float(slot), 360.f);
            float off = std::fabs(TurntablePopup::targetAngle(slot, offset) - centre);
            off = std::min(off, 360.f - off);
            EXPECT_LE(off, 20.f) << slot << " " << offset;
        }
}

// The whole road on the shipped wheel (stage 2: the first prize set): 200
// and 500 coins, 2 crystals, four materials of 3, 10 crystals.
TEST_F(TurntableTest, GoThroughTheVideoToThePrizeWithOneSave) {
    TurntablePopup* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->getWheel()->getChildrenCount(), 16u) << "eight icons and their numbers";
    const int coins = doc()->getCoin();

    app->tap(middleOf(wheel->getGoButton()));
    EXPECT_EQ(videosAsked(), 1u);
    app->step(60);
    EXPECT_FALSE(wheel->isSpinning()) << "nothing before the video ends";
    EXPECT_EQ(wheel->getWheel()->getRotation(), 0.f);

    // Draw 30: the running sums 25, 40, ... make slot 1 (500 coins).
    seedSpin(30, 7);
    offer_test::SaveWatch saves(docPath());
    ASSERT_TRUE(store()->fireVideoAdComplete());
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->getGoButton()->isEnabled());
    EXPECT_FLOAT_EQ(wheel->getTargetAngle(), TurntablePopup::targetAngle(1, 7));
    // Outside the popup while it spins: it stays.
    app->tap(eng::Vec2(5.f, 5.f));
    app->step(30);
    // The same video reported again draws no second prize.
    ASSERT_TRUE(store()->fireVideoAdComplete());
    EXPECT_FLOAT_EQ(wheel->getTargetAngle(), TurntablePopup::targetAngle(1, 7));

    const auto kept = keep(wheel);
    int ticks = 0, lastIndex = 0, frames = 0;
    while (wheel->isSpinning() && !(wheel->getPhase() == TurntablePopup::BRAKING && wheel->getSpeed() == 0.f) &&
           frames < 3600) {
        app->step();
        ++frames;
        if (wheel->getTickIndex() != lastIndex) ++ticks, lastIndex = wheel->getTickIndex();
    }
    ASSERT_LT(frames, 3600) << "the wheel never came to rest";
    const float rest = wheel->getWheel()->getRotation();
    EXPECT_NEAR(restAngle(rest), TurntablePopup::targetAngle(1, 7), 0.05f);
    // A tick for every slot edge passed, the first past 22.5°.
    EXPECT_NEAR(float(ticks), std::floor((rest - 22.5f) / 45.f) + 1.f, 4.f);
    EXPECT_EQ(doc()->getCoin(), coins) << "paid after the wait";

    app->stepSeconds(0.55f);
    EXPECT_EQ(doc()->getCoin(), coins + 500);
    EXPECT_EQ(savedFile()["data"]["info"]["coin"], coins + 500);
    app->stepSeconds(0.3f);
    EXPECT_EQ(wheel->getParent(), nullptr) << "closed";
    ItemShowPopup* prize = shown<ItemShowPopup>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getCountLabel()->getString(), "500");
    EXPECT_EQ(saves.count(), 1);
}

// The shipped table's rates reach 100; a table whose rates do not, and a
// draw above their sum: the wheel stops on slot 0, and slot 0 is paid.
TEST_F(TurntableTest, RatesShortOfTheDrawStopOnTheFirstSlotAndPayIt) {
    auto tables = model_test::json::parse(model_test::slurp(VIGILOR_SOURCE_DIR "/Resources/data/data.json"));
    tables["spinner"] = model_test::json::array(
        {{{"id", 1}, {"stage", 0}, {"item_type", 2}, {"item_num", 7}, {"rate", 40}},
         {{"id", 2}, {"stage", 0}, {"item_type", 1}, {"item_num", 900}, {"rate", 40}}});
    // The wheel keeps a shown set while its threshold stays: drop it first.
    auto empty = tables;
    empty["spinner"] = model_test::json::array();
    config_test::loadFresh(empty);
    TurntableController::getInstance()->init();
    config_test::loadFresh(tables);
    TurntableController::getInstance()->init();
    const int crystals = doc()->getCrystal(), coins = doc()->getCoin();
    TurntablePopup* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    const auto kept = keep(wheel);
    seedSpin(95, 39);
    ASSERT_TRUE(store()->fireVideoAdComplete());
    EXPECT_FLOAT_EQ(wheel->getTargetAngle(), TurntablePopup::targetAngle(0, 39));
    app->stepSeconds(25.f);
    EXPECT_NEAR(restAngle(wheel->getWheel()->getRotation()), TurntablePopup::targetAngle(0, 39), 0.05f);
    EXPECT_EQ(doc()->getCrystal(), crystals + 7);
    EXPECT_EQ(doc()->getCoin(), coins);
}

// The back key closes the popup while its wheel still turns: the prize the
// video earned is paid all the same, once.
TEST_F(TurntableTest, ThePrizeIsPaidWhenThePopupGoesBeforeTheWheelStops) {
    TurntablePopup* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    const int coins = doc()->getCoin();
    seedSpin(0, 0);  // slot 0: 200 coins
    ASSERT_TRUE(store()->fireVideoAdComplete());
    app->step(60);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    app->step(screens_test::CLOSE_FRAMES);
    ASSERT_EQ(shown<TurntablePopup>(), nullptr);
    EXPECT_EQ(doc()->getCoin(), coins + 200);
    EXPECT_EQ(savedFile()["data"]["info"]["coin"], coins + 200);
    app->stepSeconds(2.f);
    EXPECT_EQ(doc()->getCoin(), coins + 200);
}

TEST_F(TurntableTest, ClosingWithoutAVideoTakesNothingAndAsksAgainForTheVideo) {
    int checks = 0;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(Constants::EVENT_VIDEOAD_CHECK, [&](eng::EventCustom*) { ++checks; });
    TurntablePopup* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    const int coins = doc()->getCoin(), crystals = doc()->getCrystal();
    // Began inside, ended outside: stays.
    app->touchDown(0, wheel->getParent()->convertToWorldSpace(wheel->getPosition()));
    app->touchUp(0, eng::Vec2(5.f, 5.f));
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(shown<TurntablePopup>(), wheel);
    app->tap(eng::Vec2(5.f, 5.f));
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(shown<TurntablePopup>(), nullptr);
    EXPECT_EQ(checks, 1);
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(doc()->getCoin(), coins);
    EXPECT_EQ(doc()->getCrystal(), crystals);
    EXPECT_EQ(videosAsked(), 0u);
}

}  // namespace
