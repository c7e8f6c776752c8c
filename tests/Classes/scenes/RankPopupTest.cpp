// The rank list popup on the shipped game against the stand-in server: the
// loading text while the request runs (slow server), the rows when the
// reply arrives, the failure text when the server is down, the held lists
// without a request when opened again, the rows' backgrounds, medals and
// change arrows, and the friends tab's connect button.
#include "ui/RankPopup.h"

#include "Base/LabelEx.h"
#include "Classes/scenes/VersusFixture.h"
#include "common/Constants.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "services/RankItemData.h"

namespace {

using standin::Fault;

class RankPopupTest : public versus_test::VersusTest {
protected:
    void SetUp() override {
        VersusTest::SetUp();
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step();
    }
    void TearDown() override {
        if (popup) popup->release();
        VersusTest::TearDown();
    }
    // The lists the server answers: the player at `myRank` among others
    // ranked 1, 3, 12 and unranked; the friends list holds the player and
    // one friend.
    void serve(int myRank) {
        const std::string me = doc()->getUuid();
        auto row = [](const std::string& id, const std::string& name, int rank, int cups) {
            return R"({"userid":")" + id + R"(","name":")" + name + R"(","rank":)" + std::to_string(rank) +
                   R"(,"score1":)" + std::to_string(cups) + R"(,"allscore":)" + std::to_string(cups) + "}";
        };
        std::string global = "[";
        for (int rank : {1, 3, 12}) {
            // Appended, not "u" + to_string(): gcc 12 warns wrongly about that form.
            std::string id = "u", name = "Player ";
            id += std::to_string(rank);
            name += std::to_string(rank);
            global += row(id, name, rank, 900 / rank) + ",";
        }
        global += row(me, "Me", myRank, 120) + "," + R"({"userid":"u0","name":"Newcomer"})" + "]";
        writeState(state("ranks.json"),
                   R"({"rank":)" + global + R"(,"friends":[)" + row(me, "Me", 2, 120) + "," + row("f1", "Friend", 1, 400) + "]}");
    }
    RankPopup* open() {
        popup = RankPopup::create();
        if (!popup) return nullptr;
        popup->retain();
        SceneManager::getInstance()->addPopup(popup, false);
        app->step();
        return popup;
    }
    void reopen() {
        if (popup) {
            SceneManager::getInstance()->removePopup(popup, false);
            popup->release();
            popup = nullptr;
        }
        app->step();
        open();
    }
    bool arrived() {
        return pumpUntil([this] { return popup->isDataLoaded() && !popup->isLoading(); });
    }
    RankItem* row(int tab, int rank) const {
        const auto& rows = popup->getRows(tab);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows.at(i)->getData()->rank == rank) return rows.at(i);
        return nullptr;
    }
    RankItem* myRow(int tab = 0) const {
        const auto& rows = popup->getRows(tab);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows.at(i)->isMe()) return rows.at(i);
        return nullptr;
    }
    static std::string text(int id) { return StringManager::getInstance()->getString(id); }
    size_t requests() const { return server->receivedCount(versus_test::RANK_PATH); }

    RankPopup* popup = nullptr;
};

TEST_F(RankPopupTest, TheServerUpFillsTheGlobalTabWithItsRowsInRankOrder) {
    serve(7);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(popup->isLoading());
    EXPECT_TRUE(popup->getLoadingLabel()->isVisible());
    EXPECT_EQ(popup->getCurrentTab(), 0);
    ASSERT_TRUE(arrived());
    EXPECT_FALSE(popup->getLoadingLabel()->isVisible());
    EXPECT_FALSE(popup->getConnectButton()->isVisible());
    ASSERT_EQ(popup->getRows(0).size(), 5u);
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 5);
    std::vector<int> ranks;
    for (size_t i = 0; i < popup->getRows(0).size(); ++i) ranks.push_back(popup->getRows(0).at(i)->getData()->rank);
    EXPECT_EQ(ranks, (std::vector<int>{1, 3, 7, 12, -1}));
    EXPECT_EQ(popup->getRows(1).size(), 0u) << "friends rows without a Facebook login";

    struct Look {
        int rank;
        const char* background;
        float height;
        const char* medal;
        bool rankShown;
    } looks[] = {{1, TexturesConst::RANK_ITEM_BG_GOLDEN, 50.f, TexturesConst::RANK_ITEM_ICON_GOLD, false},
                 {3, TexturesConst::RANK_ITEM_BG_COPPER, 50.f, TexturesConst::RANK_ITEM_ICON_COPPER, false},
                 {7, TexturesConst::RANK_ITEM_BG_PERSONAL, 72.f, "", true},
                 {12, TexturesConst::RANK_ITEM_BG_NORMAL, 40.f, "", true},
                 {-1, TexturesConst::RANK_ITEM_BG_NORMAL, 40.f, "", false}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.rank);
        RankItem* item = row(0, look.rank);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getBackgroundPicture(), look.background);
        EXPECT_EQ(item->getContentSize(), eng::Size(RankItem::WIDTH, look.height));
        EXPECT_EQ(item->getMedalPicture(), look.medal);
        EXPECT_EQ(item->getMedal() != nullptr, *look.medal != '\0');
        EXPECT_EQ(item->getRankLabel()->isVisible(), look.rankShown);
        EXPECT_EQ(item->getNoRankLabel()->isVisible(), look.rank == -1);
        if (look.rankShown) {
            EXPECT_EQ(item->getRankLabel()->getString(), std::to_string(look.rank));
        }
    }
    EXPECT_EQ(row(0, 1)->getNameLabel()->getColor(), eng::Color3B(255, 240, 0));
    EXPECT_EQ(row(0, 12)->getNameLabel()->getColor(), eng::Color3B(71, 15, 14));
    EXPECT_FALSE(row(0, 12)->getNameLabel()->isOutlineEnabled());
    EXPECT_EQ(row(0, 1)->getAllScoreLabel()->getString(), "900");
    EXPECT_EQ(row(0, 1)->getScoreLabel(0)->getString(), "900");
    EXPECT_EQ(row(0, -1)->getNoRankLabel()->getString(), text(TextDefine::NO_RANKING));
}

// The player ranked 2nd: the personal background, the silver medal over the
// rank's place, white outlined texts and no change arrow; an improvement
// from 12 to 9 shows the ascend arrow and 3, a fall the descend arrow.
TEST_F(RankPopupTest, ThePlayersRowShowsItsMedalOrItsChange) {
    struct Case {
        int before, now;
        bool arrow;
        const char* picture;
        const char* change;
    } cases[] = {{12, 9, true, TexturesConst::RANK_ICON_ASCEND, "3"},
                 {4, 10, true, TexturesConst::RANK_ICON_DESCEND, "6"},
                 {5, 2, false, TexturesConst::RANK_ICON_ASCEND, "3"},
                 {-1, 9, false, TexturesConst::RANK_ICON_ASCEND, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.now));
        doc()->setGlobalRank(c.before);
        serve(c.now);
        RankService::getInstance()->resetRankRequestLimit();
        reopen();
        ASSERT_TRUE(arrived());
        RankItem* me = myRow();
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(me->getBackgroundPicture(), TexturesConst::RANK_ITEM_BG_PERSONAL);
        EXPECT_EQ(me->getArrow()->isVisible(), c.arrow);
        EXPECT_EQ(me->getChangeLabel()->isVisible(), c.arrow);
        EXPECT_EQ(me->getArrowPicture(), c.picture);
        EXPECT_EQ(me->getChangeLabel()->getString(), c.change);
        EXPECT_EQ(me->getNameLabel()->getColor(), eng::Color3B::WHITE);
        EXPECT_EQ(me->getNameLabel()->getOutlineSize(), 2);
        if (c.now == 2) {
            EXPECT_EQ(me->getMedalPicture(), TexturesConst::RANK_ITEM_ICON_SILVER);
            EXPECT_FALSE(me->getRankLabel()->isVisible());
            EXPECT_NEAR(me->getMedal()->getPositionY(), me->getRankLabel()->getPositionY() + 2.f, 0.5f);
        }
    }
}

// Opened again within 300 s without a battle: no request, the held rows at
// once and no loading text.
TEST_F(RankPopupTest, OpeningAgainSoonShowsTheHeldListsWithoutARequest) {
    serve(7);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(arrived());
    EXPECT_EQ(requests(), 1u);
    app->stepSeconds(10.f);
    reopen();
    EXPECT_TRUE(popup->isDataLoaded());
    EXPECT_FALSE(popup->isLoading());
    EXPECT_FALSE(popup->getLoadingLabel()->isVisible());
    EXPECT_EQ(popup->getRows(0).size(), 5u);
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 5);
    EXPECT_EQ(popup->getTableView()->getLoadedCells().size(), 5u);
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(requests(), 1u);
}

// A slow server: the loading text counts its dots every 0.3 s until the
// rows arrive.
TEST_F(RankPopupTest, ASlowServerShowsTheCountingLoadingTextThenTheRows) {
    // A short reply: each of its bytes comes on its own.
    writeState(state("ranks.json"), R"({"rank":[{"userid":"u1","rank":1}]})");
    server->setFault(versus_test::RANK_PATH, Fault::Drip, 1);
    ASSERT_NE(open(), nullptr);
    const std::string loading = text(TextDefine::LOADING);
    std::vector<std::string> shown;
    ASSERT_TRUE(pumpUntil([&] {
        if (popup->getLoadingLabel()->isVisible() &&
            (shown.empty() || shown.back() != popup->getLoadingLabel()->getString()))
            shown.push_back(popup->getLoadingLabel()->getString());
        return popup->isDataLoaded();
    }));
    ASSERT_GE(shown.size(), 5u) << "the reply came too fast to see the dots";
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{loading, loading + ".", loading + "..", loading + "...", loading}));
    EXPECT_FALSE(popup->getLoadingLabel()->isVisible());
    ASSERT_EQ(popup->getRows(0).size(), 1u);
    EXPECT_EQ(popup->getRows(0).at(0)->getData()->userId, "u1");
}

// The server down: the failure text stays, both tables are empty and the
// friends tab offers no connect button.
TEST_F(RankPopupTest, TheServerDownLeavesTheFailureTextAndEmptyTables) {
    server->setFault(versus_test::RANK_PATH, Fault::Refuse);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return popup->getLoadingLabel()->getString() == text(TextDefine::LOAD_FAILED); }));
    app->stepSeconds(1.f);
    EXPECT_TRUE(popup->getLoadingLabel()->isVisible());
    EXPECT_EQ(popup->getLoadingLabel()->getString(), text(TextDefine::LOAD_FAILED));
    EXPECT_FALSE(popup->isDataLoaded());
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 0);
    tapNode(popup->getFriendsTab());
    EXPECT_EQ(popup->getCurrentTab(), 1);
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 0);
    EXPECT_FALSE(popup->getConnectButton()->isVisible());
}

// Not logged in with Facebook: the friends tab is empty with the connect
// button, which starts the login; the login's event loads the lists again,
// now with the friends.
TEST_F(RankPopupTest, TheFriendsTabOffersTheConnectButtonUntilTheLogin) {
    serve(7);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(arrived());
    tapNode(popup->getFriendsTab());
    EXPECT_EQ(popup->getCurrentTab(), 1);
    EXPECT_FLOAT_EQ(popup->getFriendsTab()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(popup->getGlobalTab()->getScale(), 0.9f);
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 0);
    ASSERT_TRUE(popup->getConnectButton()->isVisible());
    tapNode(popup->getConnectButton());
    EXPECT_EQ(java.getCalls("com/game/framework/facebook/FacebookHelper", "login").size(), 1u);

    doc()->setFacebookLogin(true);
    RankService::getInstance()->resetRankRequestLimit();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_FACEBOOK_LOGIN);
    EXPECT_FALSE(popup->getConnectButton()->isVisible());
    EXPECT_TRUE(popup->isLoading());
    ASSERT_TRUE(arrived());
    EXPECT_EQ(requests(), 2u);
    ASSERT_EQ(popup->getRows(1).size(), 2u);
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 2);
    EXPECT_EQ(myRow(1)->getMedalPicture(), TexturesConst::RANK_ITEM_ICON_SILVER);
    tapNode(popup->getGlobalTab());
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 5);
    EXPECT_FALSE(popup->getConnectButton()->isVisible());
}

}  // namespace
