// The home screen's stamina bar with its refill popup and its player panel
// with the name box, driven by touch on the shipped game: countdowns on the
// manual clock, a refill paid with crystals (one save for both), the shop
// when crystals are short, a rename saved and sent to the stand-in server
// once, names refused, the length limit in characters and Facebook mode.
#include <string>

#include "Base/LabelEx.h"
#include "Classes/scenes/HomeFixture.h"
#include "Model/PlayerModel.h"
#include "Model/PlayerThewSaver.h"
#include "common/Constants.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Utf8.h"
#include "engine/event/EventDispatcher.h"
#include "engine/testkit/TempDir.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "support/OnlineServer.h"
#include "ui/PlayerInfoBar.h"
#include "ui/PriceNode.h"
#include "ui/ShopDialog.h"
#include "ui/ThewBar2.h"
#include "ui/ThewPopup.h"
#include "utils/Preferences.h"

namespace {

using home_test::HomeTest;

PlayerThewSaver* thews() {
    return GameDocument::getInstance()->getPlayerSaver()->getThewSaver();
}

// Looks only at the scene's direct children, because the popup is a child of the scene and not of
// the home layer. The first match wins; null means no refill popup is open, which several tests
// expect.
ThewPopup* openPopup(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* popup = dynamic_cast<ThewPopup*>(child)) return popup;
    return nullptr;
}

// The base fixture is set up first, then the home screen is opened and its stamina bar kept. Both
// pointers belong to that one home screen, so tests that leave it ask for the shown layer again
// instead of using them. A failed assertion in SetUp() makes the test framework skip the test
// body, so no test runs with a null home.
class HomeBarsTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        home = openHome();
        ASSERT_NE(home, nullptr);
        bar = home->getThewBar();
    }
    void tapNode(eng::Node* node) { app->tap(centreOf(node)); }
    // A point of the player panel away from the stage gate under it.
    void tapPanel() {
        const eng::Rect panel = home->getPlayerInfoBar()->getBoundingBox();
        app->tap(eng::Vec2(panel.getMinX() + 30.f, panel.getMidY()));
    }
    MainScene* home = nullptr;
    ThewBar2* bar = nullptr;
};

TEST_F(HomeBarsTest, CountsAndCountdownsFollowTheClockEveryFrame) {
    const int max = thews()->getMaxCount(0);
    // The test takes away two units further down, so with a maximum of 1 the count would go below
    // zero.
    ASSERT_GT(max, 1);
    EXPECT_EQ(bar->getCountLabel(0)->getString(), std::to_string(max) + "/" + std::to_string(max));
    EXPECT_FALSE(bar->getCountdownLabel(0)->isVisible()) << "a full kind shows no countdown";
    EXPECT_FALSE(bar->getCountdownLabel(1)->isVisible());

    // The event refreshes at once, before any frame.
    thews()->setCount(0, max - 2);
    UserDataManager::getInstance()->updateThews();
    EXPECT_EQ(bar->getCountLabel(0)->getString(), std::to_string(max - 2) + "/" + std::to_string(max));
    // Back to full first, so that the single unit spent next leaves max - 1 and starts a countdown
    // with its whole ten minutes ahead.
    thews()->setCount(0, max);
    ASSERT_TRUE(PlayerModel::getInstance()->costThew(0, 1, false));
    app->step();
    EXPECT_EQ(bar->getCountLabel(0)->getString(), std::to_string(max - 1) + "/" + std::to_string(max));
    EXPECT_TRUE(bar->getCountdownLabel(0)->isVisible());
    EXPECT_EQ(bar->getCountdownLabel(0)->getString(), "00:10:00");
    app->stepSeconds(1.f);
    EXPECT_EQ(bar->getCountdownLabel(0)->getString(), "00:09:59");
    // The one second above and these 599 make 600, the ten minutes first shown, so the spent unit
    // is back and the full kind hides its countdown again.
    app->stepSeconds(599.f);
    EXPECT_EQ(bar->getCountLabel(0)->getString(), std::to_string(max) + "/" + std::to_string(max));
    EXPECT_FALSE(bar->getCountdownLabel(0)->isVisible());
    EXPECT_FALSE(bar->getCountdownLabel(1)->isVisible());
}

TEST_F(HomeBarsTest, CountdownsReadHoursMinutesAndSeconds) {
    EXPECT_EQ(ThewBar2::formatCountdown(0), "00:00:00");
    EXPECT_EQ(ThewBar2::formatCountdown(899), "00:14:59");
    // 3 * 3600 + 62 is 10862 seconds: three hours, then 62 seconds that must carry over into one
    // minute and two seconds.
    EXPECT_EQ(ThewBar2::formatCountdown(3 * 3600 + 62), "03:01:02");
}

TEST_F(HomeBarsTest, AFullKindsPlusButtonOpensNothing) {
    tapNode(bar->getAddButton(0));
    tapNode(bar->getAddButton(1));
    // The frames a popup needs to open are stepped through before looking, otherwise finding none
    // would prove nothing.
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_EQ(openPopup(screens_test::shownScene()), nullptr);
}

TEST_F(HomeBarsTest, TenCrystalsRefillTheKindAndAreSavedWithIt) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        // costThew() returns false once nothing is left to take, so the empty loop drains the kind
        // whatever its maximum. A kind that is still full would open no popup.
        while (PlayerModel::getInstance()->costThew(kind, 1, false)) {}
        // Exactly the price, the smallest balance that still buys. It is set again for each kind
        // because the first refill brings it down to 0.
        doc()->setCrystal(10);
        tapNode(bar->getAddButton(kind));
        app->step(screens_test::OPEN_FRAMES);
        ThewPopup* popup = openPopup(screens_test::shownScene());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getKind(), kind);
        EXPECT_TRUE(popup->isEnough());
        EXPECT_EQ(popup->getPriceNode()->getNumber(), 10);
        EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), eng::Color3B::WHITE);

        // Each kind counts its refills under its own preference key, so after one purchase of
        // each, both read 1.
        const char* stat = kind == 0 ? "stage_stamina" : "battle_stamina";
        tapNode(popup->getBuyButton());
        EXPECT_EQ(doc()->getCrystal(), 0);
        EXPECT_EQ(thews()->getCount(kind), thews()->getMaxCount(kind));
        // Read straight after the tap with no frame in between, so the refilled count must already
        // be in the file when the tap returns. Counts are stored under the kind's number written
        // as text.
        const auto saved = savedFile()["data"]["info"];
        EXPECT_EQ(saved["thews"][std::to_string(kind)]["count"], thews()->getMaxCount(kind));
        EXPECT_EQ(Preferences::sharedPreferences()->getIntForKey(stat, 0), 1);
        // A second tap while it closes does nothing.
        tapNode(popup->getBuyButton());
        EXPECT_EQ(doc()->getCrystal(), 0);
        app->step(screens_test::CLOSE_FRAMES);
        EXPECT_EQ(openPopup(screens_test::shownScene()), nullptr);
        EXPECT_EQ(bar->getCountLabel(kind)->getString(),
                  std::to_string(thews()->getMaxCount(kind)) + "/" + std::to_string(thews()->getMaxCount(kind)));
    }
}

TEST_F(HomeBarsTest, NineCrystalsShowARedPriceAndLeadToTheShop) {
    // One missing unit is enough for the plus button to open the popup.
    ASSERT_TRUE(PlayerModel::getInstance()->costThew(0, 1, false));
    // One short of the price of 10, the largest balance that must still be refused.
    doc()->setCrystal(9);
    tapNode(bar->getAddButton(0));
    app->step(screens_test::OPEN_FRAMES);
    ThewPopup* popup = openPopup(screens_test::shownScene());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isEnough());
    EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), eng::Color3B::RED);
    tapNode(popup->getBuyButton());
    settle();
    EXPECT_NE(dynamic_cast<ShopDialog*>(screens_test::shownLayer()), nullptr);
    EXPECT_EQ(doc()->getCrystal(), 9);
    // The shop was opened from the home screen: its back road leads there.
    SceneManager::getInstance()->slideBackFromShopScene(SceneManager::TRANSITION_SLIDE_IN_L);
    settle();
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);
}

TEST_F(HomeBarsTest, TheExperienceBarNeverOutgrowsItsFrame) {
    PlayerInfoBar* info = home->getPlayerInfoBar();
    const float frame = info->getExpFrame()->getBoundingBox().size.width;
    // The bound is the frame's width less 2; the extra 0.01 leaves room for float rounding, as the
    // comparison is strict.
    EXPECT_LT(info->getExpBar()->getContentSize().width, frame - 2.f + 0.01f);
    EXPECT_EQ(info->getLevelLabel()->getString(), "Lv." + std::to_string(doc()->getLevel()));
}

class RenameTest : public HomeBarsTest {
protected:
    // A running total since the server started, so a rename that is sent twice shows up as 2.
    size_t profiles() { return online.server().receivedCount("/commonserver/service/saveprofile.php"); }
    // Renames the way a player does: a tap opens the keyboard, the old name is deleted a character
    // at a time, the new one is typed and return confirms it. A failed assertion leaves only this
    // helper, and the calling test carries on.
    void type(const std::string& text) {
        PlayerInfoBar* info = home->getPlayerInfoBar();
        tapPanel();
        eng::EditBox* box = eng::EditBox::getEditingBox();
        ASSERT_EQ(box, info->getEditBox()) << "a tap on the panel opens its keyboard";
        while (!box->getText().empty()) box->deleteBackward();
        box->insertText(text);
        box->pressReturn();
    }
    // Must stay declared before the server, which is built from its path. Members are built in
    // order and destroyed in reverse, so the directory outlives the server, and both exist before
    // SetUp() opens the home screen.
    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
};

TEST_F(RenameTest, ANewNameIsSavedAndSentOnceAndAnEmptyOneIsRefused) {
    ASSERT_TRUE(online.started);
    type("Robin");
    EXPECT_EQ(doc()->getPlayerName(), "Robin");
    EXPECT_EQ(savedFile()["data"]["info"]["name"], "Robin");
    // The request arrives only while the connection is pumped. Waiting for it also guarantees that
    // received() is not empty when its last entry is read.
    ASSERT_TRUE(online.pumpUntil([&] { return profiles() == 1; }));
    EXPECT_EQ(online.server().received().back().fields.find("name")->second, "Robin");

    for (const char* refused : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + refused + "\"");
        type(refused);
        EXPECT_EQ(doc()->getPlayerName(), "Robin");
        EXPECT_EQ(home->getPlayerInfoBar()->getEditBox()->getText(), "Robin");
    }
    // Gives a wrongly sent request time to arrive; without the wait the count could still be 1
    // merely because it was read too early.
    online.pumpFor(0.3);
    EXPECT_EQ(profiles(), 1u);
    EXPECT_EQ(savedFile()["data"]["info"]["name"], "Robin");
}

TEST_F(RenameTest, ANameStopsAtTenCharactersNeverCuttingOne) {
    // Each Å takes two bytes in UTF-8, so 24 bytes go in and ten whole characters, 20 bytes, must
    // remain. A limit counted in bytes would keep only five.
    type("\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85");  // 12 x Å
    const std::string name = doc()->getPlayerName();
    EXPECT_EQ(eng::utf8Length(name), 10u);
    EXPECT_EQ(name.size(), 20u);
}

TEST_F(RenameTest, WithFacebookTheNameIsTheFacebookNameAndTheBoxIsShut) {
    PlayerInfoBar* info = home->getPlayerInfoBar();
    EXPECT_FALSE(info->getFacebookIcon()->isVisible());
    // Name and login flag are both in the document before the event goes out, so the panel finds
    // them when it refreshes.
    doc()->setFacebookName("Marian");
    doc()->setFacebookLogin(true);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_FACEBOOK_LOGIN);
    EXPECT_EQ(info->getEditBox()->getText(), "Marian");
    EXPECT_TRUE(info->getFacebookIcon()->isVisible());
    tapPanel();
    EXPECT_EQ(eng::EditBox::getEditingBox(), nullptr);

    doc()->setFacebookLogin(false);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_FACEBOOK_LOGOUT);
    EXPECT_FALSE(info->getFacebookIcon()->isVisible());
    // Logging out hides the icon and opens the box for editing again, but the Facebook name stays
    // in it.
    EXPECT_EQ(info->getEditBox()->getText(), "Marian");
    EXPECT_TRUE(info->getEditBox()->isEnabled());
    tapPanel();
    ASSERT_EQ(eng::EditBox::getEditingBox(), info->getEditBox());
    // The box being edited is reached through a static call, so the keyboard is closed here rather
    // than left open when the test ends.
    eng::EditBox::getEditingBox()->closeKeyboard();
}

}  // namespace
