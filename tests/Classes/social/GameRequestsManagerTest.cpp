/*
 * Checks how GameRequestsManager turns a JSON list of requests into grouped entries and how
 * accepting them deletes the requests behind them. A fetch names the wanted objects, the reply
 * arrives in a later frame, and one entry stands for the requests sharing a sender and an action.
 * Accepting an entry drops it from the list at once, while the deletion reports arrive with the
 * next frame. Until then an ordinary fetch is held back, and a forced one discards the pending
 * state.
 */
#include "social/GameRequestsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/SocialFixture.h"

namespace {

using eng::DesktopJniBackend;

// The Graph API's list of app requests.
std::string requests(const std::vector<std::vector<std::string>>& rows) {  // id, action, object, from
    std::string text = R"({"data":[)";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (i) text += ',';
        // The fields are pasted in without JSON escaping, so rows must not contain quotes or
        // backslashes.
        text += R"({"id":")" + r[0] + R"(","action_type":")" + r[1] + R"(","object":{"id":")" + r[2] +
                R"("},"from":{"id":")" + r[3] + R"(","name":"x"}})";
    }
    return text + "]}";
}

class GameRequestsManagerTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        manager()->registerOnGameRequestFetchedListener([this] { ++fetched; });
        manager()->registerOnRequestAcceptedListener(
            [this](const std::string& id, bool ok) { accepted.emplace_back(id, ok); });
    }
    static GameRequestsManager* manager() { return GameRequestsManager::getInstance(); }
    // Gives the id that stands for each group, in list order; other members of a group do not
    // appear here.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> ids;
        for (const GameRequestData* r : manager()->getRequestDatas()) ids.push_back(r->getRequestId());
        return ids;
    }
    // The reply must be set before the request goes out, and the frame that follows delivers it.
    // With force left false the fetch has no effect while a deletion is pending.
    void fetch(const std::string& reply, bool force = false) {
        java.facebook().setGameRequests(reply);
        manager()->fetchGameRequests({"arrow", "stamina"}, force);
        app.step();
    }

    int fetched = 0;
    std::vector<std::pair<std::string, bool>> accepted;
};

TEST_F(GameRequestsManagerTest, RequestsAreGroupedBySenderAndActionAndAcceptedAGroupAtATime) {
    // bo's r1 and r2 share "send" although their objects differ, so r1 stands for both; r3 has
    // another action and r6 another sender. With r4 and r5 filtered out, three entries remain.
    fetch(requests({{"r1", "send", "arrow", "bo"},
                    {"r2", "send", "stamina", "bo"},
                    {"r3", "askfor", "arrow", "bo"},
                    {"r4", "send", "gold", "bo"},   // an object not asked about
                    {"r5", "gift", "arrow", "cy"},  // another action
                    {"r6", "send", "arrow", "cy"}}));
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"r1", "r3", "r6"}));

    // Any member's id selects its group: r2 is not listed itself, yet both r1 and r2 are deleted.
    manager()->acceptRequest("r2");  // a member of bo's "send" group: the group goes
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"r3", "r6"}));
    const auto deleted = java.getCalls(DesktopJniBackend::FACEBOOK_HELPER, "deleteRequest");
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].args[0], eng::JavaValue(std::string("r1")));
    EXPECT_EQ(deleted[1].args[0], eng::JavaValue(std::string("r2")));

    // While the deletions are pending a fetch is refused unless forced.
    manager()->fetchGameRequests({"arrow"}, false);
    EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, "fetchGameRequests"), 1u);
    app.step();  // both deletion reports arrive: one listener call, for the listed id
    EXPECT_EQ(accepted, (std::vector<std::pair<std::string, bool>>{{"r1", true}}));

    // An unknown id is answered with false inside the call, without a frame, since there is
    // nothing to delete.
    manager()->acceptRequest("nope");
    EXPECT_EQ(accepted.back(), std::make_pair(std::string("nope"), false));

    // A failed deletion is reported as false, but the entry has already left the list and does not
    // come back.
    java.facebook().setDeleteResult(false);
    manager()->acceptRequest(manager()->getRequestDatas()[0]);  // r3: bo's "askfor"
    app.step();
    EXPECT_EQ(accepted.back(), std::make_pair(std::string("r3"), false));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"r6"}));

    // The reports for r1, r2 and r3 are all in, so this unforced fetch goes through, and its reply
    // replaces the list: r6 is gone.
    fetch(requests({{"r7", "askfor", "stamina", "di"}}));
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"r7"}));
}

TEST_F(GameRequestsManagerTest, APendingDeletionHoldsBackAFetchUnlessForced) {
    fetch(requests({{"r1", "send", "arrow", "bo"}}));
    manager()->acceptRequest("r1");
    manager()->fetchGameRequests({"arrow"}, false);  // refused: r1's report has not come
    EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, "fetchGameRequests"), 1u);
    // The frame run inside fetch brings both r1's old report and the new reply, so it shows that
    // the late report is ignored while the new list is taken.
    fetch(requests({{"r9", "send", "arrow", "bo"}}), true);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"r9"}));
    // r1's report came after the forced fetch forgot it: no listener call.
    EXPECT_TRUE(accepted.empty());
}

TEST_F(GameRequestsManagerTest, ABrokenReportListsNothingAndStillCallsBack) {
    // The first reply does not parse and the second has an object where the array belongs; both
    // give an empty list, and the listener still runs so that a waiting caller is not left
    // hanging.
    fetch("not json");
    fetch(R"({"data":{"id":"r1"}})");
    EXPECT_EQ(fetched, 2);
    EXPECT_TRUE(manager()->getRequestDatas().empty());
}

}  // namespace
