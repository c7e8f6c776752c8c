// The home screen's gift-pack panel and offer popups driven by touch on the
// shipped game and the manual clock: the packs' chests through their cycles
// (an offer appearing, kept to its end, the next after the pause, a purchase
// hiding the chest and lengthening the pause), the popups that open by
// themselves on entering (the discount poster once a run, each pack once an
// offer, none during the first tutorial), the popups' touches and their one
// store purchase, and the turntable button that follows the video's
// readiness.
#include "Classes/scenes/OfferFixture.h"

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "engine/armature/Armature.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "ui/GiftpackPopups.h"
#include "ui/TurntablePopup.h"
#include "controllers/UserDataManager.h"

namespace {

using offer_test::Answer;
using offer_test::OfferTest;
using GiftpackPanel = OfferTest;

constexpr int KEEP = 1800, PAUSE = 14400, PAUSE_AFTER_PURCHASE = 43200;

void advanceSeconds(long seconds) { eng::Clock::advanceMillis(seconds * 1000LL); }

TEST_F(GiftpackPanel, WithNoOfferOnlyTheTurntableButtonShowsWhileAVideoIsReady) {
    MainScene* home = openHome(5);
    GiftpackBtnsPanel* gifts = panel(home);
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->getLocalZOrder(), MainScene::Z_GIFTPACK);
    EXPECT_TRUE(gifts->getChests().empty());
    ASSERT_NE(gifts->getTurntableButton(), nullptr);
    EXPECT_FALSE(gifts->getTurntableButton()->isVisible());
    EXPECT_EQ(shown<PopupNode>(), nullptr) << "nothing on offer opens nothing";

    store()->setVideoAdReady(true);
    ASSERT_TRUE(store()->fireVideoAdReady());
    EXPECT_TRUE(gifts->getTurntableButton()->isVisible());
    // At the top right, under the bars.
    const eng::Rect button = gifts->getTurntableButton()->getBoundingBox();
    EXPECT_FLOAT_EQ(button.getMaxX(), 1024.f - 10.f);
    EXPECT_FLOAT_EQ(button.getMaxY(), 614.f - 60.f);

    // A drag across the landscape is not the panel's.
    drag(eng::Vec2(500.f, 300.f), 200.f);
    EXPECT_NE(home->getStoredOffset(), 0.f);

    app->tap(middleOf(gifts->getTurntableButton()));
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_NE(shown<TurntablePopup>(), nullptr);
}

TEST_F(GiftpackPanel, ChestsFollowTheOffersCycles) {
    store()->setPurchaseAnswer(Answer::Success);
    MainScene* home = openHome(8);
    GiftpackBtnsPanel* gifts = panel(home);
    // The bow pack and the crystal pack (the first of the two that alternate).
    ASSERT_EQ(gifts->getChests().size(), 2u);
    EXPECT_EQ(gifts->getChests().at(0), gifts->getBowChest());
    EXPECT_EQ(gifts->getChests().at(1), gifts->getOtherChest());
    EXPECT_EQ(gifts->getBowChest()->getArmatureData().name, "chest_bow_play");
    EXPECT_EQ(gifts->getOtherChest()->getArmatureData().name, "chest_crystal_play");
    // Down the left edge, the bow pack's first.
    const eng::Rect first = gifts->getChests().at(0)->getBoundingBox(), second = gifts->getChests().at(1)->getBoundingBox();
    EXPECT_FLOAT_EQ(first.getMinX(), 10.f);
    EXPECT_FLOAT_EQ(first.getMaxY(), 614.f - 80.f);
    EXPECT_FLOAT_EQ(second.getMaxY(), first.getMinY() - 10.f);
    // Opened by themselves on entering.
    closeShown<GiftpackCrystalPopup>();
    closeShown<GiftpackBowPopup>();

    app->step();
    EXPECT_EQ(gifts->getOtherLabel()->getString(), "00:30:00");
    EXPECT_EQ(GiftpackBtnsPanel::formatCountdown(1805), "00:30:05");
    advanceSeconds(KEEP - 5);
    app->step();
    EXPECT_EQ(gifts->getOtherLabel()->getString(), "00:00:05");
    EXPECT_EQ(gifts->getBowLabel()->getString(), "00:00:05");
    EXPECT_TRUE(gifts->getOtherChest()->isVisible());
    advanceSeconds(5);
    app->step();
    EXPECT_FALSE(gifts->getOtherChest()->isVisible()) << "its offer is over";
    EXPECT_FALSE(gifts->getBowChest()->isVisible());

    // Not bought: the next offer, of the other pack, after the pause.
    advanceSeconds(PAUSE);
    home = reenter();
    gifts = panel(home);
    EXPECT_TRUE(gifts->getChests().empty()) << "still pausing";
    advanceSeconds(1);
    home = reenter();
    gifts = panel(home);
    ASSERT_NE(gifts->getOtherChest(), nullptr);
    EXPECT_EQ(gifts->getOtherChest()->getArmatureData().name, "chest_material_play");
    GiftpackMaterialPopup* offer = shown<GiftpackMaterialPopup>();
    ASSERT_NE(offer, nullptr) << "a new offer opens by itself";
    app->step(screens_test::OPEN_FRAMES);

    // Bought through its popup: the chest goes for good, the pause is longer.
    app->tap(middleOf(offer->getIcon(0)));
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"), 1u);
    EXPECT_EQ(UserDataManager::getInstance()->getMaterialCount(3101), 20);
    EXPECT_EQ(gifts->getOtherChest(), nullptr);
    EXPECT_FALSE(gifts->getChests().at(0)->isVisible());
    app->step();
    EXPECT_FALSE(gifts->getChests().at(0)->isVisible()) << "no countdown brings it back";

    advanceSeconds(KEEP + PAUSE + 1);
    EXPECT_TRUE(panel(reenter())->getChests().empty());
    advanceSeconds(PAUSE_AFTER_PURCHASE - PAUSE);
    home = reenter();
    ASSERT_EQ(panel(home)->getChests().size(), 1u);
    EXPECT_EQ(panel(home)->getOtherChest()->getArmatureData().name, "chest_crystal_play");
}

TEST_F(GiftpackPanel, ATouchOpensTheChestItBeganAndEndedOn) {
    startOffers(8, true, true);
    MainScene* home = openHome(8);
    GiftpackBtnsPanel* gifts = panel(home);
    ASSERT_EQ(gifts->getChests().size(), 2u);
    ASSERT_EQ(shown<PopupNode>(), nullptr);
    const eng::Vec2 bow = middleOf(gifts->getBowChest()), crystal = middleOf(gifts->getOtherChest());

    app->touchDown(0, bow);
    app->touchMove(0, crystal);
    app->touchUp(0, crystal);
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_EQ(shown<PopupNode>(), nullptr) << "began on one chest, ended on another";
    EXPECT_EQ(home->getStoredOffset(), 0.f) << "the panel kept the touch";

    app->tap(crystal);
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_NE(shown<GiftpackCrystalPopup>(), nullptr);
    closeShown<GiftpackCrystalPopup>();
    app->tap(bow);
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_NE(shown<GiftpackBowPopup>(), nullptr);
}

// Entering the home screen queues the discount poster, then the pack of the
// two that is on offer, then the bow pack; entering again opens none of
// them, and a new offer opens its popup again.
TEST_F(GiftpackPanel, EnteringOpensThePosterOnceARunAndEachPackOnceAnOffer) {
    discountWithPoster();
    MainScene* home = openHome(8);
    ASSERT_NE(home, nullptr);
    ShopWeekendPopup* poster = shown<ShopWeekendPopup>();
    ASSERT_NE(poster, nullptr);
    EXPECT_FLOAT_EQ(poster->getContentSize().width, 570.f);
    closeShown<ShopWeekendPopup>();
    closeShown<GiftpackCrystalPopup>();
    closeShown<GiftpackBowPopup>();
    EXPECT_EQ(shown<PopupNode>(), nullptr);

    reenter();
    EXPECT_EQ(shown<PopupNode>(), nullptr) << "each once";

    // The next day: new offers of both kinds, the discount still running.
    advanceSeconds(86400 + 1);
    reenter();
    closeShown<GiftpackMaterialPopup>();
    closeShown<GiftpackBowPopup>();
    EXPECT_EQ(shown<PopupNode>(), nullptr) << "the poster only once a run";
}

TEST_F(GiftpackPanel, DuringTheFirstTutorialNothingOpens) {
    discountWithPoster();
    openHome(1, true);
    app->step(40);
    EXPECT_EQ(shown<ShopWeekendPopup>(), nullptr);
    EXPECT_FALSE(ShopController::getInstance()->isWeekendPopup());
}

TEST_F(GiftpackPanel, APosterThatDoesNotLoadOpensNothingAndIsNotTriedAgain) {
    discountWithMissingPoster();
    openHome(8);
    closeShown<GiftpackCrystalPopup>();
    closeShown<GiftpackBowPopup>();
    EXPECT_EQ(shown<PopupNode>(), nullptr);
    EXPECT_TRUE(ShopController::getInstance()->isWeekendPopup());
}

// The touches of an offer popup: a class is taken where the touch begins
// and must be the same where it ends; the picture buys, the close square
// and the outside close.
TEST_F(GiftpackPanel, OfferPopupTouchesBuyOnceOrClose) {
    startOffers(8, true, false);
    openHome(8);
    GiftpackCrystalPopup* offer = shown<GiftpackCrystalPopup>();
    ASSERT_NE(offer, nullptr);
    app->step(screens_test::OPEN_FRAMES);
    const eng::Vec2 onPicture = middleOf(offer->getCoinLabel()), close = offer->getCloseCentre();
    const eng::Vec2 outside(10.f, 10.f);

    // Began on the picture, ended in the close square; began in the close
    // square, ended on the picture: nothing.
    for (auto [from, to] : {std::pair{onPicture, close}, std::pair{close, onPicture}}) {
        app->touchDown(0, from);
        app->touchUp(0, to);
        app->step(screens_test::CLOSE_FRAMES);
        EXPECT_EQ(shown<GiftpackCrystalPopup>(), offer);
        EXPECT_FALSE(offer->isRemoved());
    }
    EXPECT_EQ(store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"), 0u);

    // Two quick taps on the picture: one purchase, of the crystal pack.
    app->tap(onPicture);
    app->tap(onPicture);
    EXPECT_TRUE(offer->isRemoved());
    EXPECT_EQ(store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"), 1u);
    auto calls = store()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
    EXPECT_EQ(std::get<std::string>(calls.back().args.at(0)), "giftpack_crystal01");
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(shown<GiftpackCrystalPopup>(), nullptr);

    // Outside the picture: closes, buys nothing.
    app->tap(middleOf(panel(dynamic_cast<MainScene*>(screens_test::shownLayer()))->getOtherChest()));
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<GiftpackCrystalPopup>(), nullptr);
    app->tap(outside);
    app->step(screens_test::CLOSE_FRAMES);
    EXPECT_EQ(shown<GiftpackCrystalPopup>(), nullptr);
    EXPECT_EQ(store()->countCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem"), 1u);
}

// What each popup shows and buys on the shipped table at stage 8.
TEST_F(GiftpackPanel, EachPackPopupShowsItsGoodsAndBuysItsPack) {
    openHome(8);
    app->step(screens_test::OPEN_FRAMES);
    GiftpackCrystalPopup* crystal = shown<GiftpackCrystalPopup>();
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->getCoinLabel()->getString(), "x 20000");
    EXPECT_EQ(crystal->getCrystalLabel()->getString(), "x 60");
    EXPECT_EQ(crystal->getPriceLabel()->getString(), "$1.99");
    EXPECT_EQ(crystal->getCountdown()->getString(), "00:30:00");
    EXPECT_TRUE(crystal->getAdFreeBadge()->isVisible());
    closeShown<GiftpackCrystalPopup>();
    GiftpackBowPopup* bow = shown<GiftpackBowPopup>();
    ASSERT_NE(bow, nullptr);
    app->step(screens_test::OPEN_FRAMES);
    // Five goods left to right, the arrow soul's frame bottom-aligned.
    for (int i = 1; i < GiftpackBowPopup::ITEMS; ++i)
        EXPECT_GT(bow->getItemNode(i)->getBoundingBox().getMinX(), bow->getItemNode(i - 1)->getBoundingBox().getMaxX());
    EXPECT_FLOAT_EQ(bow->getItemNode(4)->getBoundingBox().getMinY(), bow->getItemNode(3)->getBoundingBox().getMinY());
    store()->setPurchaseAnswer(Answer::Success);
    app->tap(middleOf(bow->getItemNode(2)));
    auto calls = store()->getCalls(eng::DesktopJniBackend::PURCHASE_HELPER, "purchaseItem");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls.back().args.at(0)), "giftpack_bow");
    for (int id = 11; id <= 14; ++id) EXPECT_NE(doc()->getEquips().at(id)->soul, 0) << id;
    app->step(screens_test::CLOSE_FRAMES);
    MainScene* home = dynamic_cast<MainScene*>(screens_test::shownLayer());
    EXPECT_EQ(panel(home)->getBowChest(), nullptr) << "bought: its chest goes";
    ASSERT_NE(panel(home)->getOtherChest(), nullptr) << "the crystal pack is still on offer";
    EXPECT_TRUE(panel(home)->getOtherChest()->isVisible());
}

}  // namespace

namespace {

// The home screen with its chests, every offer popup and the turntable
// opened and closed: the texture cache and the dispatcher's listeners are
// as they were.
TEST_F(GiftpackPanel, OpeningAndClosingTheOffersLeavesNothingBehind) {
    discountWithPoster();
    store()->setVideoAdReady(true);
    leaveScreen();
    const screens_test::HeldCounts before;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ShopController::getInstance()->setWeekendPopup(false);
        packs()->setBowpackPopup(false);
        packs()->setOtherpackPopup(false);
        MainScene* home = openHome(8);
        ASSERT_NE(home, nullptr);
        closeShown<ShopWeekendPopup>();
        closeShown<GiftpackCrystalPopup>();
        closeShown<GiftpackBowPopup>();
        GiftpackBtnsPanel* gifts = panel(home);
        app->tap(middleOf(gifts->getTurntableButton()));
        app->step(screens_test::OPEN_FRAMES);
        ASSERT_NE(shown<TurntablePopup>(), nullptr);
        app->tap(eng::Vec2(5.f, 5.f));
        app->step(screens_test::CLOSE_FRAMES);
        SceneManager::getInstance()->addPopup(GiftpackMaterialPopup::create(), false);
        app->step(screens_test::OPEN_FRAMES);
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before));
    }
}

}  // namespace

namespace {

// What another screen calls on entering (the archery dialog): the packs'
// popups once an offer, without the poster.
TEST_F(GiftpackPanel, OpeningThePackOffersFromAnotherScreen) {
    discountWithPoster();
    startOffers(8, false, false);
    leaveScreen();
    GiftpackBtnsPanel::openPackOffers();
    GiftpackBtnsPanel::openPackOffers();
    app->step(screens_test::OPEN_FRAMES);
    closeShown<GiftpackCrystalPopup>();
    closeShown<GiftpackBowPopup>();
    EXPECT_EQ(shown<PopupNode>(), nullptr) << "each once, no poster";
}

}  // namespace
