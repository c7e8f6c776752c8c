/*
 * Drives SceneManager through popups, screen changes, overlays and tutorial dialogs on a headless
 * app, stepping frames so that animations and delays run. Normal popups wait in a queue and show
 * one at a time over a shared mask, while top popups open at once and push the others under it. A
 * screen change empties the popup lists and forgets the tutorial dialog, and the tests check that
 * work started on the old screen does not reach the new one. Most checks read the parent, z-order,
 * scale and opacity of nodes after a given number of frames.
 */
#include <gtest/gtest.h>
#include <memory>

#include "Base/TouchForbiddenLayer.h"
#include "Model/NewbieSaver.h"
#include "Model/UserModel.h"
#include "support/ScreensTestSupport.h"
#include "battle/LoadingScene.h"
#include "battle/MainGameScene.h"
#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "scenes/BattleScene.h"
#include "scenes/CoverScene.h"
#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "scenes/HonorScene.h"
#include "scenes/MainScene.h"
#include "ui/AchieveView.h"
#include "ui/ArcheryDialog.h"
#include "ui/ShopDialog.h"
#include "ui/ToarstView.h"
#include "ui/TutorialDialog.h"
#include "support/TutorialRows.h"

using namespace screens_test;
using eng::Node;

namespace {

class SceneManagerPopups : public ScreenTest {};

TEST_F(SceneManagerPopups, TwoNormalPopupsQueueBehindOneMask) {
    // The test holds its own reference through keep, so the popup can still be examined after the
    // manager has dropped it.
    TestPopup* first = keep(TestPopup::create());
    TestPopup* second = keep(TestPopup::create());
    sm()->addPopup(first, false);
    sm()->addPopup(second, false);

    // Only the first is on screen, at 100, over one mask at 99.
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), SceneManager::Z_POPUP);
    // A waiting popup is in the queue only; it joins the scene when its turn comes.
    EXPECT_EQ(second->getParent(), nullptr);
    ASSERT_NE(mask(), nullptr);
    EXPECT_EQ(mask()->getLocalZOrder(), SceneManager::Z_MASK);
    EXPECT_EQ(countChildrenWithTag(scene, SceneManager::MASK_LAYER_TAG), 1);

    // Pop-in: from scale 0.6 and transparent to full size and opaque; the
    // mask darkens to 130 in 0.15 s.
    EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(mask()->getOpacity(), 0);
    app->step(OPEN_FRAMES);
    EXPECT_FLOAT_EQ(first->getScale(), 1.f);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(mask()->getOpacity(), 130);
    // Centred on the scene.
    EXPECT_EQ(first->getPosition(), eng::Vec2(512.f, 307.f));

    // Closing the first brings the second in with the pop-in animation.
    sm()->removePopup(first);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_EQ(second->getLocalZOrder(), SceneManager::Z_POPUP);
    // A scale below 1 shows that the second popup is still animating in and was not simply placed
    // at full size.
    EXPECT_LT(second->getScale(), 1.f);
    ASSERT_NE(mask(), nullptr);
    app->step(OPEN_FRAMES);
    EXPECT_FLOAT_EQ(second->getScale(), 1.f);

    // Closing the second removes the mask.
    sm()->removePopup(second);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(mask(), nullptr);
    // False means that no normal popup was left to close.
    EXPECT_FALSE(sm()->removeLastPopup());
}

// Checks the popup in the middle of its animation: it must still be in the scene, between the end
// scale of 0.6 and full size, or the player would see it vanish at once.
TEST_F(SceneManagerPopups, ClosingShrinksAndFadesBeforeRemoval) {
    TestPopup* popup = keep(TestPopup::create());
    sm()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    sm()->removePopup(popup);
    app->step(3);  // half way
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_LT(popup->getScale(), 1.f);
    EXPECT_GT(popup->getScale(), 0.6f);
    EXPECT_LT(popup->getOpacity(), 255);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(popup->getParent(), nullptr);
}

struct TopCase {
    const char* name;
    int normals;  // normal popups queued before the top one
    int tops;     // top popups opened
};

// gtest finds this function by argument type and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

class SceneManagerTopPopups : public ScreenTest, public ::testing::WithParamInterface<TopCase> {};

// A top popup pushes every open popup to 98 (under the mask); when it
// closes, the popup now in front comes back: the last remaining top popup
// to 101, else the shown normal popup to 100.
TEST_P(SceneManagerTopPopups, PushesOthersBehindAndBringsThemBack) {
    const TopCase& c = GetParam();
    std::vector<TestPopup*> normals, tops;
    for (int i = 0; i < c.normals; ++i) {
        normals.push_back(keep(TestPopup::create()));
        sm()->addPopup(normals.back(), false);
    }
    for (int i = 0; i < c.tops; ++i) {
        tops.push_back(keep(TestPopup::create()));
        sm()->addPopup(tops.back(), true);
    }
    app->step(OPEN_FRAMES);

    // Writing i + 1 < size() avoids size() - 1, which would wrap around for an empty vector of
    // unsigned size.
    for (size_t i = 0; i + 1 < tops.size(); ++i) {
        EXPECT_EQ(tops[i]->getLocalZOrder(), SceneManager::Z_POPUP_BEHIND);
    }
    EXPECT_EQ(tops.back()->getParent(), scene);
    EXPECT_EQ(tops.back()->getLocalZOrder(), SceneManager::Z_POPUP_TOP);
    if (c.normals > 0) {
        EXPECT_EQ(normals.front()->getLocalZOrder(), SceneManager::Z_POPUP_BEHIND);
        // Being below the mask is what darkens the covered popup and sets it apart from the one in
        // front.
        EXPECT_LT(normals.front()->getLocalZOrder(), mask()->getLocalZOrder());
    } else {
        // A top popup alone gets no mask.
        EXPECT_EQ(mask(), nullptr);
    }
    // The back key's question only looks at normal popups.
    if (c.normals == 0) {
        EXPECT_FALSE(sm()->removeLastPopup());
    }

    // Close the top popups from the last one down.
    for (size_t i = tops.size(); i-- > 0;) {
        // With two top popups over a normal one, the orders start as 98 for the normal, 98 for the
        // first top and 101 for the second. Closing the second raises the first to 101, and
        // closing that one returns the normal popup to 100.
        sm()->removePopup(tops[i]);
        app->step(CLOSE_FRAMES);
        EXPECT_EQ(tops[i]->getParent(), nullptr);
        if (i > 0) {
            EXPECT_EQ(tops[i - 1]->getLocalZOrder(), SceneManager::Z_POPUP_TOP);
        }
    }
    if (c.normals > 0) {
        // The normal popup on screen is the first of the queue.
        EXPECT_EQ(normals.front()->getParent(), scene);
        EXPECT_EQ(normals.front()->getLocalZOrder(), SceneManager::Z_POPUP);
        EXPECT_NE(mask(), nullptr);
        for (size_t i = 1; i < normals.size(); ++i) {
            // Closing top popups must not move the queue on: those behind the first normal popup
            // are still waiting.
            EXPECT_EQ(normals[i]->getParent(), nullptr);
        }
    } else {
        EXPECT_EQ(mask(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneManagerTopPopups,
                         ::testing::Values(TopCase{"OverOneNormal", 1, 1}, TopCase{"OverTwoQueuedNormals", 2, 1},
                                           TopCase{"TwoTopsOverANormal", 1, 2}, TopCase{"TopAlone", 0, 1},
                                           TopCase{"TwoTopsAlone", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Last means last in the queue of normal popups, not the one on screen or in front. With shown,
// waiting and top open, the calls close waiting, then shown, and then report false although top is
// still open.
TEST_F(SceneManagerPopups, RemoveLastPopupClosesTheLastQueuedNormalPopup) {
    TestPopup* shown = keep(TestPopup::create());
    TestPopup* waiting = keep(TestPopup::create());
    TestPopup* top = keep(TestPopup::create());
    sm()->addPopup(shown, false);
    sm()->addPopup(waiting, false);
    sm()->addPopup(top, true);
    app->step(OPEN_FRAMES);

    // The last queued one is still waiting off screen: it goes at once, and
    // the one on screen is left as it is (not shown again).
    EXPECT_TRUE(sm()->removeLastPopup());
    // One frame drains the autorelease pool, so the count below shows only references that are
    // really held.
    app->step();
    EXPECT_EQ(waiting->getReferenceCount(), 1u);  // only the test holds it now
    EXPECT_EQ(shown->getParent(), scene);
    EXPECT_FLOAT_EQ(shown->getScale(), 1.f);
    EXPECT_EQ(top->getParent(), scene);

    EXPECT_TRUE(sm()->removeLastPopup());  // now the shown one
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(top->getParent(), scene);  // top popups are not its business
    EXPECT_FALSE(sm()->removeLastPopup());
}

// The queue is first, second, third. The first is closed twice and the third is taken out while
// that animation runs, which must leave exactly the second. If the repeated close counted, the
// queue would move on twice and the second popup would be lost or shown again.
TEST_F(SceneManagerPopups, ASecondCloseWhileClosingChangesNothing) {
    TestPopup* first = keep(TestPopup::create());
    TestPopup* second = keep(TestPopup::create());
    TestPopup* third = keep(TestPopup::create());
    sm()->addPopup(first, false);
    sm()->addPopup(second, false);
    sm()->addPopup(third, false);
    app->step(OPEN_FRAMES);

    sm()->removePopup(first);
    // Two frames leave the closing animation unfinished, so the next calls arrive in the middle of
    // it.
    app->step(2);
    sm()->removePopup(first);  // a second tap on its close button
    EXPECT_TRUE(sm()->removeLastPopup());  // third: waiting, goes at once
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_EQ(third->getParent(), nullptr);
    app->step(OPEN_FRAMES);
    // The second was shown once and is the only popup left.
    EXPECT_FLOAT_EQ(second->getScale(), 1.f);
    EXPECT_NE(mask(), nullptr);
    // Closing the second normally and finding no mask and no popup afterwards proves that no stale
    // entry stayed in the queue.
    sm()->removePopup(second);
    app->step(CLOSE_FRAMES);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_FALSE(sm()->removeLastPopup());
}

// Covers a popup the manager was never given, as well as null. None of these calls may disturb the
// popup that is really open.
TEST_F(SceneManagerPopups, RemovingWhatIsInNoListDoesNothing) {
    TestPopup* open = keep(TestPopup::create());
    sm()->addPopup(open, false);
    TestPopup* stranger = keep(TestPopup::create());
    // Added to the scene directly, so it is on screen but in neither popup list.
    scene->addChild(stranger, 100);
    sm()->removePopup(stranger);
    // False asks for removal without the closing animation.
    sm()->removePopup(stranger, false);
    sm()->removePopup(nullptr);
    sm()->addPopup(nullptr, false);
    app->step(CLOSE_FRAMES);
    // The stranger leaves the scene by the immediate call, but the queue,
    // its shown popup and the mask stay as they were.
    EXPECT_EQ(open->getParent(), scene);
    EXPECT_NE(mask(), nullptr);
    // True shows that the open popup is still in the queue after all the calls above.
    EXPECT_TRUE(sm()->removeLastPopup());
}

// The end of a closing animation normally brings in the next popup or removes the mask. Here it
// ends after the screen has changed, so it must not act on the new screen's queue or mask. The
// four cases combine a normal or top old popup with a new screen that has either a popup or only a
// mask.
TEST_F(SceneManagerPopups, ClosingAnimationOfAPopupFromAScreenThatIsGoneTouchesNothingOnTheNewScreen) {
    struct Case {
        const char* name;
        bool oldIsTop;
        bool newHasPopup;  // else the new screen has only a mask of its own
    };
    for (const Case& c : {Case{"normal over popup", false, true}, Case{"normal over mask", false, false},
                          Case{"top over popup", true, true}, Case{"top over mask", true, false}}) {
        TestPopup* old = keep(TestPopup::create());
        sm()->addPopup(old, c.oldIsTop);
        app->step(OPEN_FRAMES);
        // The animation has started but not ended when the screen changes on the next call.
        sm()->removePopup(old);
        // The screen slides away while the popup closes on the old scene.
        sm()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_SLIDE_IN_R);
        TestPopup* fresh = keep(TestPopup::create());
        if (c.newHasPopup)
            sm()->addPopup(fresh, false);
        else
            sm()->addMaskLayer();
        // Enough frames for the old popup's animation to end while the new screen is already in
        // use.
        app->step(CLOSE_FRAMES);
        eng::Scene* now = shownScene();
        EXPECT_EQ(old->getParent(), nullptr) << c.name;
        EXPECT_NE(now->getChildByTag(SceneManager::MASK_LAYER_TAG), nullptr) << c.name;
        if (c.newHasPopup) {
            EXPECT_EQ(fresh->getParent(), now) << c.name;
            // A restarted pop-in would have put the scale back to 0.6, so a value this close to 1
            // means it ran through undisturbed.
            EXPECT_GT(fresh->getScale(), 0.9f) << c.name;  // its pop-in was not started over
            app->step(OPEN_FRAMES);
            EXPECT_TRUE(sm()->removeLastPopup()) << c.name;
        }
        app->step(OPEN_FRAMES);
        // Gives the next case a new screen with empty popup lists and no mask.
        sm()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step();
    }
}

// Without an argument the mask goes on the shown scene. The second call names that same scene and
// finds the mask already there, so there is still one. Any other node can carry a mask of its own,
// and removing that one does not touch the scene's.
TEST_F(SceneManagerPopups, MaskLayerIsAddedOnceAndRemovedOnDemand) {
    sm()->addMaskLayer();
    sm()->addMaskLayer(scene);
    EXPECT_EQ(countChildrenWithTag(scene, SceneManager::MASK_LAYER_TAG), 1);
    Node* m = mask();
    // Full window, centred by its anchor.
    EXPECT_EQ(m->getContentSize(), eng::Size(1024.f, 614.f));
    EXPECT_EQ(m->getBoundingBox().origin, eng::Vec2(0.f, 0.f));
    app->step(10);
    EXPECT_EQ(m->getOpacity(), 130);

    Node* other = Node::create();
    scene->addChild(other);
    sm()->addMaskLayer(other);
    EXPECT_NE(other->getChildByTag(SceneManager::MASK_LAYER_TAG), nullptr);
    sm()->removeMaskLayer(other);
    EXPECT_EQ(other->getChildByTag(SceneManager::MASK_LAYER_TAG), nullptr);
    sm()->removeMaskLayer();
    EXPECT_EQ(mask(), nullptr);
    sm()->removeMaskLayer();  // none left: nothing happens
}

// One popup of each kind is open when the screen changes, so both lists have something to lose.
TEST_F(SceneManagerPopups, AScreenChangeEmptiesThePopupLists) {
    sm()->addPopup(keep(TestPopup::create()), false);
    sm()->addPopup(keep(TestPopup::create()), true);
    sm()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step();
    EXPECT_FALSE(sm()->removeLastPopup());
    // A normal popup left over in the list would have brought a mask along with this top popup; on
    // its own it gets none.
    TestPopup* top = keep(TestPopup::create());
    sm()->addPopup(top, true);
    EXPECT_EQ(top->getLocalZOrder(), SceneManager::Z_POPUP_TOP);
    EXPECT_EQ(shownScene()->getChildByTag(SceneManager::MASK_LAYER_TAG), nullptr);
}

// --- screens and transitions ----------------------------------------------------

class SceneManagerScreens : public ScreenTest {};

// The type is given as a plain number in the table: 0 slides in from the right, 1 from the left,
// and 2 replaces the screen without a transition.
struct SlideCase {
    const char* name;
    TransitionType type;
    bool slideFromRight;
    bool slideFromLeft;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class SceneManagerSlides : public ScreenTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SceneManagerSlides, ReplaceTheScreenByTheTransition) {
    const SlideCase& c = GetParam();
    eng::Layer* next = eng::Layer::create();
    sm()->runWithScene(next, c.type);
    // The Director changes scenes on a frame, so one step is needed before the running scene can
    // be examined.
    app->step();
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    EXPECT_EQ(dynamic_cast<eng::TransitionSlideInR*>(running) != nullptr, c.slideFromRight);
    EXPECT_EQ(dynamic_cast<eng::TransitionSlideInL*>(running) != nullptr, c.slideFromLeft);
    // During a slide the running scene is the transition itself, which holds the old scene. The
    // plain case has no transition and skips this block.
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) {
        EXPECT_FLOAT_EQ(transition->getDuration(), 0.2f);
        EXPECT_EQ(transition->getOutScene(), scene);
    }
    app->step(13);  // 0.2 s and the change of scene
    running = eng::Director::getInstance()->getRunningScene();
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(running), nullptr);
    // The layer passed in ends up as a direct child of the new running scene.
    EXPECT_EQ(next->getParent(), running);
    EXPECT_FALSE(scene->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneManagerSlides,
                         ::testing::Values(SlideCase{"FromTheRight", 0, true, false},
                                           SlideCase{"FromTheLeft", 1, false, true},
                                           SlideCase{"Plain", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused change must be refused before anything is torn down. If the popup lists were emptied
// first, the old screen would remain with a popup the manager no longer knows.
TEST_F(SceneManagerScreens, UnknownTransitionOrMissingScreenKeepsTheCurrentScreen) {
    TestPopup* popup = keep(TestPopup::create());
    sm()->addPopup(popup, false);
    eng::LogCapture logs;
    sm()->runWithScene(eng::Layer::create(), 7);
    sm()->runWithScene(nullptr, SceneManager::TRANSITION_NONE);
    app->step(20);
    EXPECT_TRUE(logs.contains("unknown transition 7"));
    EXPECT_TRUE(logs.contains("no screen"));
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene);
    // Popups still belong to the screen that is shown.
    EXPECT_TRUE(sm()->removeLastPopup());
}

TEST_F(SceneManagerScreens, CoverSceneIsNotReplacedByAnotherCover) {
    sm()->slideToCoverScene(SceneManager::TRANSITION_NONE);
    app->step();
    // Holding the cover keeps its address from being used again, so the pointer comparison below
    // cannot match a new cover by chance.
    Node* cover = keep(shownLayer());
    ASSERT_NE(dynamic_cast<CoverScene*>(cover), nullptr);
    sm()->slideToCoverScene(SceneManager::TRANSITION_SLIDE_IN_L);
    // Longer than a slide takes, so a wrongly started transition would have finished and replaced
    // the cover.
    app->step(20);
    EXPECT_EQ(shownLayer(), cover);
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

template <class T>
bool shows() {
    // Asks by type what the shown screen is; the instances of this template are used directly as
    // the checks in the case tables.
    return dynamic_cast<T*>(shownLayer()) != nullptr;
}

bool runningIsSlideFromLeft() {
    // True only while the slide is under way, because the transition stops being the running scene
    // when it ends. Tests therefore ask one frame after the change.
    return dynamic_cast<eng::TransitionSlideInL*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
}
bool runningIsSlideFromRight() {
    return dynamic_cast<eng::TransitionSlideInR*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
}

TEST_F(SceneManagerScreens, EachScreenChangeCreatesItsScreen) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<bool()> check;
    };
    // Every change uses 2, the plain replacement, so a single step is enough to see the new
    // screen.
    const std::vector<Case> cases = {
        {"main", [&] { sm()->slideToMainScene(2); }, shows<MainScene>},
        {"loading", [&] { sm()->slideToLoadingScene(2); }, shows<LoadingScene>},
        {"battle", [&] { sm()->slideToMainGameScene(2); }, shows<MainGameScene>},
        {"equip", [&] { sm()->slideToEquipScene(2); }, shows<ArcheryDialog>},
        {"honor", [&] { sm()->slideToHonorScene(2); }, shows<HonorScene>},
        {"battle mode", [&] { sm()->slideToBattleScene(2); }, shows<BattleScene>},
        {"cover", [&] { sm()->slideToCoverScene(2); }, shows<CoverScene>},
    };
    for (const Case& c : cases) {
        c.change();
        app->step();
        EXPECT_TRUE(c.check()) << c.name;
    }
    Node* before = keep(shownLayer());
    sm()->slideToMapScene(0, 3);
    app->step();
    EXPECT_EQ(shownLayer(), before);
}

// The transition passed in is ignored: the shop opens from the right and closes to the left-hand
// slide, whatever the caller asks for. The second argument is the origin: 3 leads back to the
// equipment screen, 1 to the main screen, and 2 is not known, so the shop stays.
TEST_F(SceneManagerScreens, ShopAlwaysSlidesInFromTheRightAndBackFromTheLeftToWhereItCameFrom) {
    sm()->slideToShopScene(2, 3, SceneManager::TRANSITION_NONE);
    app->step();
    EXPECT_TRUE(runningIsSlideFromRight());
    EXPECT_TRUE(shows<ShopDialog>());
    // Lets the slide finish before the next change is asked for.
    app->step(13);
    sm()->slideBackFromShopScene(SceneManager::TRANSITION_NONE);
    app->step();
    EXPECT_TRUE(runningIsSlideFromLeft());
    EXPECT_TRUE(shows<ArcheryDialog>());
    app->step(13);

    sm()->slideToShopScene(0, 1, SceneManager::TRANSITION_SLIDE_IN_L);
    app->step();
    EXPECT_TRUE(runningIsSlideFromRight());
    app->step(13);
    sm()->slideBackFromShopScene(SceneManager::TRANSITION_SLIDE_IN_R);
    app->step();
    EXPECT_TRUE(runningIsSlideFromLeft());
    EXPECT_TRUE(shows<MainScene>());
    app->step(13);

    sm()->slideToShopScene(0, 2, SceneManager::TRANSITION_NONE);
    app->step(14);
    // Held so that it can be compared by pointer after the call that should change nothing.
    Node* shop = keep(shownLayer());
    sm()->slideBackFromShopScene(SceneManager::TRANSITION_NONE);  // unknown origin: stays
    app->step(14);
    EXPECT_EQ(shownLayer(), shop);
}

// The origin passed on opening decides where the equipment screen returns: 0 leads to the main
// screen and 1 to the battle mode screen. The battle uses the same remembered origin, but goes
// back to the equipment screen for both values.
TEST_F(SceneManagerScreens, EquipmentScreenReturnsToWhereItWasOpenedFrom) {
    struct Case {
        int origin;
        std::function<bool()> backFromEquip;
        std::function<bool()> backFromBattle;  // where a battle entered from there returns
    };
    const std::vector<Case> cases = {
        {0, shows<MainScene>, shows<ArcheryDialog>},
        {1, shows<BattleScene>, shows<ArcheryDialog>},
    };
    for (const Case& c : cases) {
        sm()->slideToEquipScene(c.origin, 12, SceneManager::TRANSITION_NONE);
        app->step();
        EXPECT_TRUE(shows<ArcheryDialog>()) << c.origin;
        sm()->slideBackFromEquipScene(SceneManager::TRANSITION_NONE);
        app->step();
        EXPECT_TRUE(c.backFromEquip()) << c.origin;

        // The equipment screen has already been left here, so the battle's way back depends on an
        // origin that outlives that screen.
        sm()->slideToMainGameScene(SceneManager::TRANSITION_NONE);
        app->step();
        sm()->slideBackFromBattleScene();
        app->step();
        EXPECT_TRUE(runningIsSlideFromLeft()) << c.origin;
        EXPECT_TRUE(c.backFromBattle()) << c.origin;
        app->step(13);
    }
    // Any other origin: nothing moves.
    sm()->slideToEquipScene(5, 0, SceneManager::TRANSITION_NONE);
    app->step();
    Node* equip = keep(shownLayer());
    // With origin 5 neither way back has a target, so both calls leave the equipment screen in
    // place.
    sm()->slideBackFromEquipScene(SceneManager::TRANSITION_NONE);
    sm()->slideBackFromBattleScene();
    app->step(14);
    EXPECT_EQ(shownLayer(), equip);
}

// --- toast, banner, touch blocker --------------------------------------------

class SceneManagerOverlays : public ScreenTest {};

// Toasts are not queued: two shown in a row are on the scene together, both centred and both still
// transparent before the first frame.
TEST_F(SceneManagerOverlays, ToastsFadeInStayAndGoOnTheirOwn) {
    sm()->showToarstView("Saved");
    sm()->showToarstView("Saved again");
    std::vector<Node*> toasts;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<ToarstView*>(child)) toasts.push_back(child);
    ASSERT_EQ(toasts.size(), 2u);
    for (Node* toast : toasts) {
        EXPECT_EQ(toast->getLocalZOrder(), SceneManager::Z_TOAST);
        EXPECT_EQ(toast->getOpacity(), 0);
        EXPECT_NEAR(toast->getBoundingBox().getMidX(), 512.f, 1e-3);
        EXPECT_NEAR(toast->getBoundingBox().getMidY(), 307.f, 1e-3);
    }
    // Not a popup: no mask, and the screen still gets touches.
    EXPECT_EQ(mask(), nullptr);
    EXPECT_FALSE(sm()->removeLastPopup());
    // The tap lands on the toasts at the centre and must still reach the probe underneath.
    app->tap(eng::Vec2(512.f, 307.f));
    EXPECT_EQ(probe->ended, 1);

    app->stepSeconds(0.25f);
    EXPECT_EQ(toasts[0]->getOpacity(), 255);
    // The test needs this reference to ask for the parent after the toast has removed itself. The
    // second toast is not held, so it is looked for among the children and its pointer is not used
    // again.
    toasts[0]->retain();
    // 0.25 s and 1.2 s make 1.45 s, just past the toast's life.
    app->stepSeconds(1.2f);  // 1.4 s in all
    EXPECT_EQ(toasts[0]->getParent(), nullptr);
    toasts[0]->release();
    for (Node* child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<ToarstView*>(child), nullptr);
    }
}

TEST_F(SceneManagerOverlays, AchievementBannerShowsAtTheTopForThreeSeconds) {
    // A banner needs the player's record of the achievement; without one
    // nothing is shown.
    auto& achvs = GameDocument::getInstance()->getAchvs();
    // The first half of the test is only meaningful if no record exists yet.
    ASSERT_EQ(achvs.count(104), 0u);
    sm()->showHonor(104);
    for (Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<AchieveView*>(child), nullptr);
    auto record = std::make_unique<EquipDoc>();
    record->id = 104;
    achvs[104] = record.get();
    // The map stores a bare pointer to the record, so the entry must go before the record does.
    // Locals are destroyed in reverse order, so this guard, declared after the record, erases the
    // entry first, even when an ASSERT leaves the test early.
    struct Forget {
        std::map<int, EquipDoc*>& achvs;
        ~Forget() { achvs.erase(104); }
    } forget{achvs};
    sm()->showHonor(104);
    AchieveView* banner = nullptr;
    for (Node* child : scene->getChildren())
        if (auto* b = dynamic_cast<AchieveView*>(child)) banner = b;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), SceneManager::Z_HONOR);
    // 614 is the window height, so the banner touches the top edge.
    EXPECT_EQ(banner->getBoundingBox().getMaxY(), 614.f);
    EXPECT_EQ(banner->getOpacity(), 0);
    banner->retain();
    // The banner is still there at 3 s and gone by 3.15 s, which brackets the end of its life.
    app->stepSeconds(3.f);
    EXPECT_EQ(banner->getParent(), scene);
    app->stepSeconds(0.15f);
    EXPECT_EQ(banner->getParent(), nullptr);
    banner->release();
}

TEST_F(SceneManagerOverlays, TouchBlockerSwallowsTouchesForItsTime) {
    sm()->addTouchForbiddenLayer(0.5f);
    Node* blocker = scene->getChildByTag(SceneManager::TOUCH_FORBIDDEN_TAG);
    ASSERT_NE(dynamic_cast<TouchForbiddenLayer*>(blocker), nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), SceneManager::Z_TOUCH_FORBIDDEN);
    // The probe must not even see the touch begin, because the blocker takes it first.
    app->tap(eng::Vec2(10.f, 10.f));
    EXPECT_EQ(probe->began, 0);
    app->stepSeconds(0.5f);
    EXPECT_EQ(scene->getChildByTag(SceneManager::TOUCH_FORBIDDEN_TAG), nullptr);
    app->tap(eng::Vec2(10.f, 10.f));
    EXPECT_EQ(probe->began, 1);

    // Taken off at once.
    sm()->addTouchForbiddenLayer(10.f);
    // Ten seconds could not have passed, so the blocker is gone because of this call and not
    // because its time ran out.
    sm()->removeTouchForbiddenLayer();
    EXPECT_EQ(scene->getChildByTag(SceneManager::TOUCH_FORBIDDEN_TAG), nullptr);
    app->tap(eng::Vec2(10.f, 10.f));
    EXPECT_EQ(probe->began, 2);
    // Another tag-2 child is not a blocker and stays.
    Node* other = Node::create();
    scene->addChild(other, 0, SceneManager::TOUCH_FORBIDDEN_TAG);
    // The removal goes by the type of the child as well as by its tag.
    sm()->removeTouchForbiddenLayer();
    EXPECT_EQ(other->getParent(), scene);
}

// --- tutorial -----------------------------------------------------------------

class SceneManagerTutorial : public ScreenTest {
protected:
    // The dialogs need steps of their groups to stay on screen.
    void SetUp() override {
        ScreenTest::SetUp();
        // These are the groups whose dialogs the tests of this fixture open or leave pending.
        tutorial_rows::use(tutorial_rows::plainSteps({3, 4, 6}));
    }
    void TearDown() override {
        // The screen is taken down first, while the rows its dialogs use are still loaded.
        ScreenTest::TearDown();
        tutorial_rows::clear();
    }
};

// Looks at direct children only and returns the first dialog, or null if the scene has none.
TutorialDialog* tutorialIn(eng::Scene* scene) {
    for (Node* child : scene->getChildren())
        if (auto* d = dynamic_cast<TutorialDialog*>(child)) return d;
    return nullptr;
}

TEST_F(SceneManagerTutorial, ShowsTheDialogAfterTheDelay) {
    Node* focus = Node::create();
    screen->addChild(focus);
    sm()->showTutorial(3, {focus}, 0.5f);
    // At 0.4 s of a 0.5 s delay there is no dialog yet; the next 0.2 s take the time past it.
    app->stepSeconds(0.4f);
    EXPECT_EQ(tutorialIn(scene), nullptr);
    EXPECT_EQ(sm()->getTutorialDlg(), nullptr);
    app->stepSeconds(0.2f);
    TutorialDialog* dialog = tutorialIn(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), SceneManager::Z_TUTORIAL);
    EXPECT_EQ(dialog->getGroupId(), 3);
    ASSERT_EQ(dialog->getFocusNodes().size(), 1u);
    EXPECT_EQ(dialog->getFocusNodes().at(0), focus);
    EXPECT_EQ(sm()->getTutorialDlg(), dialog);

    // A screen change forgets it.
    sm()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    // Checked without a step in between: the pointer is cleared by the call itself, not when the
    // old scene is destroyed.
    EXPECT_EQ(sm()->getTutorialDlg(), nullptr);
}

TEST_F(SceneManagerTutorial, AGroupAlreadySeenShowsNothingAndSchedulesNothing) {
    const int group = 9107;  // no other test uses it: the seen marks last for the run
    UserModel::getInstance()->getNewbieDoc()->seeTutorial(group);
    sm()->showTutorial(group, {screen}, 0.1f);
    // The delay runs as an action on the scene, so zero actions shows that the seen mark was
    // checked before scheduling and not when the delay ended.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    app->stepSeconds(0.5f);
    EXPECT_EQ(tutorialIn(scene), nullptr);
    EXPECT_EQ(sm()->getTutorialDlg(), nullptr);

    // An unseen group schedules its dialog.
    sm()->showTutorial(group + 1, {}, 0.1f);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
}

// A dialog and a touch blocker are both due at 0.3 s, and the screen changes at 0.1 s. Neither the
// old scene nor the new one may get the dialog afterwards. The slide case matters because the old
// scene stays in use for another 0.2 s, right up to the time the delay would end.
TEST_F(SceneManagerTutorial, APendingDelayDiesWithAScreenChange) {
    struct Case {
        const char* name;
        TransitionType transition;
    };
    for (const Case& c : {Case{"plain", 2}, Case{"slide", 0}}) {
        Node* focus = Node::create();
        sm()->showTutorial(4, {focus}, 0.3f);
        sm()->addTouchForbiddenLayer(0.3f);
        app->stepSeconds(0.1f);
        // Held so that the old scene can still be searched after the change has let go of it.
        eng::Scene* old = keep(shownScene());
        Node* blocker = old->getChildByTag(SceneManager::TOUCH_FORBIDDEN_TAG);
        ASSERT_NE(blocker, nullptr);
        sm()->runWithScene(eng::Layer::create(), c.transition);
        app->stepSeconds(1.f);
        EXPECT_EQ(tutorialIn(old), nullptr) << c.name;
        EXPECT_EQ(tutorialIn(shownScene()), nullptr) << c.name;
        EXPECT_EQ(sm()->getTutorialDlg(), nullptr) << c.name;
    }
}

TEST_F(SceneManagerTutorial, ADelayKeepsItsFocusNodesAlive) {
    // The node has no parent, so apart from the autorelease pool only the pending tutorial can
    // keep it alive.
    Node* focus = Node::create();
    const uint32_t before = focus->getReferenceCount();
    sm()->showTutorial(6, {focus}, 0.2f);
    // The reference has to be taken at the time of the call. Taken only when the dialog opens, it
    // would come after the pool had destroyed the node.
    EXPECT_GT(focus->getReferenceCount(), before);
    app->stepSeconds(0.3f);  // the pool has dropped its reference by now
    TutorialDialog* dialog = tutorialIn(scene);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getFocusNodes().size(), 1u);
    EXPECT_EQ(dialog->getFocusNodes().at(0), focus);
}

}  // namespace
