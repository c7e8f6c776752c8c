/*
 * Tests the singleton that holds the player's record, a friends map and an all-friends list, along
 * with the score and picture data kept in each record. The first three tests work on records in
 * memory, while the last two send requests to the fixture's local server, which answers from files
 * the test writes under its state directory. Requests finish in the background, so those tests
 * pump the loop until a listener or the thread count shows the end, and only then read records or
 * the server's log of requests.
 */
#include "social/UsersManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SocialFixture.h"
#include "utils/JSONNode.h"
#include "utils/MD5.h"

namespace {

using social_test::readFile;
using social_test::writeFile;

// Malformed text is reported with EXPECT_TRUE because gtest's fatal ASSERT macros return without a
// value and cannot stand in a function that returns one; the node is handed back either way.
JSONNode parsed(const std::string& text) {
    JSONNode node;
    EXPECT_TRUE(JSONNode::parse(text, node));
    return node;
}

class UsersManagerTest : public social_test::SocialFixture {
protected:
    static UsersManager* users() { return UsersManager::getInstance(); }
};

TEST_F(UsersManagerTest, ARepeatedFriendIdKeepsItsFirstRecord) {
    // The three lists run in parallel: index 2 repeats id 7, so its name and its picture URL are
    // both dropped and index 0 supplies the whole record.
    users()->setFriends({"7", "3", "7"}, {"first", "other", "second"}, {"p1", "p3", "p2"});
    ASSERT_EQ(users()->getFriends().size(), 2u);
    EXPECT_EQ(users()->getFriends().at("7")->getFacebookName(), "first");
    EXPECT_EQ(users()->getFriends().at("7")->getFacebookPicUrl(), "p1");
    users()->clearFriends();
    EXPECT_TRUE(users()->getFriends().empty());
}

TEST_F(UsersManagerTest, ParseKeepsScoresWithinTheLimitsAndNeverReplacesOne) {
    struct Case {
        // A limit of -1 means no limit. The dungeon limit counts from the base: with base 100 and
        // limit 2, level 102 is kept and level 105 is dropped.
        int base, maxLevel, maxDungeon;
        const char* scores;
        std::vector<std::pair<int, int>> expect;  // level, score
        int levelId, dungeonCount;
    };
    // Every user starts with a score of 0 held for level 1 (level id 1).
    const Case cases[] = {
        {0, -1, -1, R"({"3":30,"1":10,"x":5})", {{1, 0}, {3, 30}}, 3, 0},
        {0, 0, -1, R"({"3":30,"2":20})", {{2, 0}, {3, 0}}, 1, 0},  // a limit of 0 keeps no normal level
        {0, 2, -1, R"({"3":30,"2":20})", {{2, 20}, {3, 0}}, 2, 0},
        {100, -1, -1, R"({"105":50,"3":30})", {{105, 50}, {3, 30}}, 3, 5},
        {100, -1, 2, R"({"105":50,"102":20})", {{105, 0}, {102, 20}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores);
        // The base is held by the manager and not passed to parse, so it has to be set first: it
        // decides whether 105 is normal level 105 or dungeon level 5.
        users()->setDungeonLevelIdBase(c.base);
        User user("u", "n", "");
        // This held 0 is why the first case still expects 0 for level 1 although its text offers
        // 10: parse fills in absent levels only.
        user.setHighScore(1, 0);
        user.parse(parsed(c.scores), c.maxLevel, c.maxDungeon);
        for (const auto& [level, score] : c.expect) EXPECT_EQ(user.getHighScore(level), score) << level;
        // The level id follows the highest normal level held and ignores dungeon levels, so the
        // last case, with dungeon scores alone, stays at 1 while its dungeon count is 102 - 100 =
        // 2.
        EXPECT_EQ(user.getUserLevelId(), c.levelId);
        EXPECT_EQ(user.getUserDungeonPassedLevelCount(), c.dungeonCount);
    }
}

TEST_F(UsersManagerTest, TheLeaderboardListsOnlyScoresAboveZeroHighestFirst) {
    EXPECT_TRUE(users()->getLeaderboard(1).empty());
    users()->setFriends({"a", "b", "c"}, {"A", "B", "C"}, {"", "", ""});
    users()->getFriends().at("a")->setHighScore(1, 50);
    EXPECT_TRUE(users()->getLeaderboard(1).empty());  // no player record

    users()->setUser("me", "Me", "");
    users()->getUser()->setHighScore(1, 70);
    users()->getFriends().at("c")->setHighScore(1, 90);
    // A score on another level must not bring b onto the board of level 1, which therefore has
    // three entries, 90, 70 and 50.
    users()->getFriends().at("b")->setHighScore(2, 99);
    const auto board = users()->getLeaderboard(1);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0]->getFacebookId(), "c");
    EXPECT_EQ(board[1]->getFacebookId(), "me");
    EXPECT_EQ(board[2]->getFacebookId(), "a");
    EXPECT_EQ(users()->getLeaderboard(2).size(), 1u);
    EXPECT_TRUE(users()->getLeaderboard(3).empty());
}

TEST_F(UsersManagerTest, ScoresAreSavedAndLoadedThroughTheSocialServer) {
    int loaded = 0;
    users()->registerOnScoresLoadedListener([&] { ++loaded; });
    users()->saveScore(4, 44);  // no player record: nothing happens
    users()->setUser("me", "Me", "");
    users()->setFriends({"f1", "f2"}, {"F1", "F2"}, {"", ""});
    users()->saveScores({{2, 20}, {1, 10}});
    // Waiting for the first save to end before sending the second fixes their order, so that
    // received()[0] below is the saveScores request.
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    users()->saveScore(4, 44);
    ASSERT_TRUE(pumpUntil([&] { return handler()->getThreadCount() == 0; }));
    EXPECT_EQ(server->receivedCount("/commonserver/service/savescore.php"), 2u);
    EXPECT_EQ(server->received()[0].fields.find("scores")->second, R"({"1":10,"2":20})");
    writeFile(state("scores.json"), R"({"me":{"1":10,"2":20,"4":44,"9":90},"f2":{"5":55},"stranger":{"1":1}})");

    // Starting again from empty records proves that the scores checked below come from the
    // server's reply and not from the saves above.
    users()->resetForTests();
    users()->registerOnScoresLoadedListener([&] { ++loaded; });
    users()->setUser("me", "Me", "");
    users()->setFriends({"f1", "f2"}, {"F1", "F2"}, {"", ""});
    users()->loadScores(4, -1);
    ASSERT_TRUE(pumpUntil([&] { return loaded == 1; }));
    EXPECT_EQ(server->received().back().fields.find("facebookids")->second, R"(["me","f1","f2"])");
    EXPECT_EQ(users()->getUser()->getHighScore(4), 44);
    EXPECT_EQ(users()->getUser()->getHighScore(9), 0);  // above the limit
    EXPECT_EQ(users()->getUser()->getUserLevelId(), 4);
    // The limit of 4 given to loadScores binds the player only: a friend's score on level 5 is
    // still taken.
    EXPECT_EQ(users()->getFriends().at("f2")->getHighScore(5), 55);
    EXPECT_EQ(users()->getFriends().at("f2")->getUserLevelId(), 5);

    // A reply that is not an object changes nothing and still calls back.
    server->setFault("/commonserver/service/loadscore.php", standin::Fault::WrongBytes);
    users()->loadScores(-1, -1);
    ASSERT_TRUE(pumpUntil([&] { return loaded == 2; }));
    // This load had no limit, so a readable reply would have brought in the 90 stored for level 9.
    EXPECT_EQ(users()->getUser()->getHighScore(9), 0);
}

TEST_F(UsersManagerTest, PicturesAreDownloadedOncePerRecordAndGivenOnTheGlThread) {
    writeFile(state("pictures/me.png"), "png-of-me");
    writeFile(state("pictures/f1.png"), "png-of-f1");
    const std::string base = server->baseUrl() + "/pictures/";
    users()->setUser("me", "Me", base + "me.png");
    users()->setFriends({"f1", "f2"}, {"F1", "F2"}, {base + "f1.png", base + "missing.png"});
    // f1 repeats a friend, and f3 is a new record whose URL equals the player's, which covers both
    // ways of sharing a picture.
    users()->setAllFriends({"f1", "f3"}, {"F1", "F3"}, {base + "f1.png", base + "me.png"});
    int done = 0;
    users()->registerOnPicsDownloadedListener([&] { ++done; });
    users()->downloadPics();
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    EXPECT_TRUE(handler()->isPicsDownloaded());

    // The file name is the MD5 of the URL, so records with the same URL share one file.
    const std::string mine = dir.file("pics/") + md5(base + "me.png");
    EXPECT_EQ(users()->getUser()->getFacebookPicPath(), mine);
    EXPECT_EQ(readFile(mine), "png-of-me");
    EXPECT_EQ(readFile(users()->getFriends().at("f1")->getFacebookPicPath()), "png-of-f1");
    EXPECT_EQ(users()->getFriends().at("f2")->getFacebookPicPath(), "");  // an error page is no picture
    EXPECT_EQ(users()->getAllFriends()[1]->getFacebookPicPath(), mine);
    // me, f1, f2 and f3: f1 of the all-friends list is the friends map's record.
    EXPECT_EQ(server->receivedCount("/pictures/f1.png"), 1u);
    EXPECT_EQ(server->receivedCount("/pictures/me.png"), 1u);  // the second record found the file

    users()->downloadPics();  // files in place: nothing is fetched again
    ASSERT_TRUE(pumpUntil([&] { return done == 2; }));
    EXPECT_EQ(server->receivedCount("/pictures/me.png"), 1u);
}

}  // namespace
