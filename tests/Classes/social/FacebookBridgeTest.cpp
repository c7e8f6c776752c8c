#include "social/FacebookHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/DesktopFacebook.h"
#include "social/FacebookHelperAndroid.h"
#include "social/User.h"
#include "support/SocialFixture.h"

namespace {

using eng::DesktopFacebook;
using eng::DesktopJniBackend;
using Strings = std::vector<std::string>;

// Collects what the login and logout listeners receive. The listeners capture this, so they are
// valid just as long as the fixture object lives.
class FacebookBridgeTest : public social_test::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // The thread is recorded as well as the result, because the login test compares it with
        // the thread that runs the frames.
        fb()->registerOnLoginListener([this](bool ok) {
            logins.push_back(ok);
            loginThread = std::this_thread::get_id();
        });
        fb()->registerOnLogoutListener([this](bool ok) { logouts.push_back(ok); });
    }
    static FacebookHelper* fb() { return FacebookHelper::getInstance(); }
    static UsersManager* users() { return UsersManager::getInstance(); }
    // Calls a native method by name as Java would. The result tells whether the call could be
    // made, not whether the bridge accepted its arguments.
    bool fire(const std::string& native, const std::vector<eng::JavaValue>& args) {
        return java.callNative(DesktopJniBackend::FACEBOOK_HELPER, native, args);
    }

    std::vector<bool> logins, logouts;
    std::thread::id loginThread;
};

TEST_F(FacebookBridgeTest, ALoginReportsThePlayerAndTheFriendsOnTheGlThreadInTheNextFrame) {
    java.facebook().setToken("tok-1");
    java.facebook().setUser({"100", "Ana", "http://pic/ana"});
    java.facebook().setFriends({{"300", "Cy", "u3"}, {"200", "Bo", "u2"}});
    java.facebook().setAllFriends({{"200", "Bo", "u2"}, {"400", "Di", "u4"}});
    fb()->login();
    EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, "login"), 1u);
    EXPECT_TRUE(logins.empty());  // posted, not called back inside the call
    app.step();
    ASSERT_EQ(logins, std::vector<bool>{true});
    EXPECT_EQ(loginThread, std::this_thread::get_id());
    EXPECT_EQ(fb()->getToken(), "tok-1");
    ASSERT_NE(users()->getUser(), nullptr);
    EXPECT_EQ(users()->getUser()->getFacebookId(), "100");
    EXPECT_EQ(users()->getUser()->getFacebookName(), "Ana");
    EXPECT_EQ(users()->getUser()->getFacebookPicUrl(), "http://pic/ana");
    ASSERT_EQ(users()->getFriends().size(), 2u);
    // Friends are keyed by id, so "200" comes first although "300" was supplied first; the list of
    // all friends is indexed by position instead.
    EXPECT_EQ(users()->getFriends().begin()->first, "200");  // by id
    ASSERT_EQ(users()->getAllFriends().size(), 2u);
    EXPECT_EQ(users()->getAllFriends()[1]->getFacebookName(), "Di");
    // Every local reference taken while strings and arrays were converted has been released; a
    // leak in a callback would add up with each call and could exhaust the JNI reference table.
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(FacebookBridgeTest, AFailedLoginReportsFalseAndNoPlayer) {
    java.facebook().setLoginResult(false);
    fb()->login();
    app.step();
    EXPECT_EQ(logins, std::vector<bool>{false});
    EXPECT_EQ(users()->getUser(), nullptr);
    java.facebook().setLogoutResult(true);
    // A logout is answered even though no login succeeded before it.
    fb()->logout();
    app.step();
    EXPECT_EQ(logouts, std::vector<bool>{true});
}

TEST_F(FacebookBridgeTest, ACallbackWithoutAListenerIsDropped) {
    // The reset removes the listeners SetUp registered, so the callback below finds none and
    // logins stays empty.
    fb()->resetForTests();
    EXPECT_TRUE(fire("nativeOnLogin", {true}));
    EXPECT_TRUE(logins.empty());
    EXPECT_TRUE(fire("nativeOnGameRequestPost", {int32_t(3)}));  // nothing listens for it
    int shared = -1;
    fb()->registerOnShareListener([&](FacebookRequestResult r) { shared = r; });
    // The number passes through FacebookRequestResult unchanged, and the listener has run by the
    // time fire returns.
    EXPECT_TRUE(fire("nativeOnShare", {int32_t(7)}));
    EXPECT_EQ(shared, 7);
}

// The arrays come from Java: shorter names or picture arrays than ids would
// be read past their end; such a call is refused and changes nothing.
TEST_F(FacebookBridgeTest, FriendArraysShorterThanTheIdsAreRefused) {
    // A valid list goes in first, so that the refusals below can be seen to keep existing friends
    // rather than merely leave an empty list empty.
    ASSERT_TRUE(fire("nativeSetFriends", {Strings{"1", "2"}, Strings{"a", "b"}, Strings{"u1", "u2"}}));
    ASSERT_EQ(users()->getFriends().size(), 2u);
    struct Case {
        const char* native;
        Strings names, urls;
    };
    // Each case is sent with three ids. One name, no pictures, and one name for the other native
    // method each leave an array shorter than the ids, while the partner array is long enough.
    const Case cases[] = {{"nativeSetFriends", {"a"}, {"u1", "u2", "u3"}},
                          {"nativeSetFriends", {"a", "b", "c"}, {}},
                          {"nativeSetAllFriends", {"a"}, {"u1", "u2", "u3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        eng::LogCapture logs;
        // The call itself succeeds even for refused arrays; the refusal shows in the log and in
        // the unchanged lists.
        ASSERT_TRUE(fire(c.native, {Strings{"7", "8", "9"}, c.names, c.urls}));
        EXPECT_TRUE(logs.contains("refused"));
    }
    EXPECT_EQ(users()->getFriends().size(), 2u);
    EXPECT_EQ(users()->getFriends().at("2")->getFacebookName(), "b");
    EXPECT_TRUE(users()->getAllFriends().empty());

    // Longer arrays are fine; empty ones leave no friends.
    ASSERT_TRUE(fire("nativeSetAllFriends", {Strings{"5"}, Strings{"e", "x"}, Strings{"u5", "x"}}));
    // The id count sets the length: one id with two names and two pictures gives one friend, and
    // the extra "x" entries are ignored.
    EXPECT_EQ(users()->getAllFriends().size(), 1u);
    ASSERT_TRUE(fire("nativeSetFriends", {Strings{}, Strings{}, Strings{}}));
    EXPECT_TRUE(users()->getFriends().empty());
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(FacebookBridgeTest, EveryOperationCallsItsJavaMethodWithItsArguments) {
    fb()->share("a", "b", "c", "d", "e");
    fb()->shareWithLogin("a", "b", "c", "d", "e");
    fb()->sendObject("x", "y", "z");
    fb()->askForObject("x", "y", "z");
    fb()->fetchGameRequests();
    fb()->acceptRequest("req-9");
    // acceptRequest maps to the Java method deleteRequest, so accepting a request means deleting
    // it there; the other operations keep their names.
    const auto deleted = java.getCalls(DesktopJniBackend::FACEBOOK_HELPER, "deleteRequest");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].args, (std::vector<eng::JavaValue>{std::string("req-9")}));
    const auto shared = java.getCalls(DesktopJniBackend::FACEBOOK_HELPER, "share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].args.size(), 5u);
    for (const char* m : {"shareWithLogin", "sendObject", "askForObject", "fetchGameRequests"}) {
        EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, m), 1u) << m;
    }
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(FacebookBridgeTest, AMissingJavaMethodMakesTheOperationDoNothing) {
    // With the method gone the lookup fails, and login must return without a call or a callback.
    // Below, the whole class is removed to cover the earlier lookup step too.
    java.removeStaticMethod(DesktopJniBackend::FACEBOOK_HELPER, "login");
    eng::LogCapture logs;
    fb()->login();
    app.step();
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(java.countCalls(DesktopJniBackend::FACEBOOK_HELPER, "login"), 0u);
    java.removeClass(DesktopJniBackend::FACEBOOK_HELPER);
    fb()->logout();
    app.step();
    EXPECT_TRUE(logouts.empty());
}

}  // namespace
