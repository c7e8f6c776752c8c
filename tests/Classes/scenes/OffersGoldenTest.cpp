// Golden frames of the home screen's offers on the shipped game at the
// design size: the gift-pack panel with the bow and crystal chests, their
// countdowns and the turntable button; each offer popup over the home
// screen; the turntable popup with its wheel of prizes. They catch a chest
// or button out of place, a countdown or price that does not show, goods
// that overlap, a wheel's slot off its place. (Mesa's leak suppressions for
// this binary come with CoverGoldenTest.cpp.)
#if VIGILOR_WITH_GLES
#include "Classes/scenes/OfferFixture.h"
#include "engine/gles/GlesTestSupport.h"
#include "ui/ArcheryRoads.h"
#include "ui/GiftpackPopups.h"
#include "ui/TurntablePopup.h"

namespace {

using OffersGolden = offer_test::OfferGoldenTest;

TEST_F(OffersGolden, ThePanelWithItsChestsAndTheTurntableButton) {
    store()->setVideoAdReady(true);
    startOffers(8, true, true);
    eng::Clock::advanceMillis(65 * 1000LL);
    MainScene* home = openHome(8);
    ASSERT_NE(home, nullptr);
    app->step(30);
    ASSERT_EQ(panel(home)->getChests().size(), 2u);
    eng::gles::test::expectGoldenFrame(surface, "giftpack_panel");
}

TEST_F(OffersGolden, EachOfferPopup) {
    discountWithPoster();
    openHome(8);
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<ShopWeekendPopup>(), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "offer_discount_poster");
    closeShown<ShopWeekendPopup>();
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<GiftpackCrystalPopup>(), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "offer_crystal_pack");
    closeShown<GiftpackCrystalPopup>();
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<GiftpackBowPopup>(), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "offer_bow_pack");
    closeShown<GiftpackBowPopup>();

    // The next offer of the two that alternate.
    eng::Clock::advanceMillis((1800 + 14400 + 1) * 1000LL);
    reenter();
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<GiftpackMaterialPopup>(), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "offer_material_pack");
}

TEST_F(OffersGolden, TheTurntable) {
    freshWheel();
    openHome(2);
    ArcheryRoads::openTurntable();
    app->step(screens_test::OPEN_FRAMES);
    ASSERT_NE(shown<TurntablePopup>(), nullptr);
    eng::gles::test::expectGoldenFrame(surface, "turntable");
}

}  // namespace
#endif
