// Golden frames of the home screen at the design size on the shipped game:
// the landscape dragged to its left and to its right end (every layer at
// its edge, the bars over it), and the stamina popup over it. They catch a
// layer or building out of place, a bar that overlaps another, a text that
// does not show and a nine-slice cut at the wrong size. (Mesa's leak
// suppressions for this binary come with CoverGoldenTest.cpp.)
#if VIGILOR_WITH_GLES
#include "Classes/scenes/HomeFixture.h"
#include "Model/PlayerModel.h"
#include "engine/gles/GlesTestSupport.h"
#include "ui/ThewBar2.h"
#include "engine/ui/MenuItem.h"

namespace {

using HomeGolden = home_test::HomeGoldenTest;

TEST_F(HomeGolden, TheLandscapeAtBothEnds) {
    MainScene* home = openHome();
    ASSERT_NE(home, nullptr);
    drag(eng::Vec2(100.f, 60.f), 900.f);
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "home_left_end");
    drag(eng::Vec2(1000.f, 60.f), -1800.f);
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "home_right_end");
}

TEST_F(HomeGolden, TheStaminaPopup) {
    MainScene* home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(PlayerModel::getInstance()->costThew(0, 1, false));
    app->step();
    app->tap(centreOf(home->getThewBar()->getAddButton(0)));
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "home_stamina_popup");
}

}  // namespace
#endif
