#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/testkit/TempDir.h"
#include "utils/AdUtil.h"
#include "utils/AndroidAppJniUtil.h"
#include "utils/AndroidDeviceUtil.h"
#include "utils/ExceptionHandler.h"
#include "utils/RateHelperJNI.h"

namespace {

using eng::JavaValue;

class AndroidBridgesTest : public ::testing::Test {
protected:
    // Declared before scope on purpose: members are destroyed in reverse order, so the backend
    // outlives the scope object that holds its address.
    eng::DesktopJniBackend java;
    eng::ScopedJniBackend scope{&java};
};

TEST_F(AndroidBridgesTest, EachOperationCallsItsJavaMethod) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* cls;
        const char* method;
        const char* signature;
        std::vector<JavaValue> args;
    };
    // The signatures are JNI descriptors: ()V takes nothing and returns nothing, ()Z returns a
    // boolean, and the purchase takes two strings. A Java method renamed or given other parameters
    // has to be changed here too.
    const Case cases[] = {
        {"banner bottom", &AdUtil::showBannerAdBottom, "com/game/vigilor3/AdHelper", "showBannerAdBottom", "()V", {}},
        {"banner bottom left", &AdUtil::showBannerAdBottomLeft, "com/game/vigilor3/AdHelper",
         "showBannerAdBottomLeft", "()V", {}},
        {"hide banner", &AdUtil::hideBannerAd, "com/promly/ad/banner/PromlyBanner", "hideAd", "()V", {}},
        {"interstitial", &AdUtil::showAd, "com/promly/Promly", "showAd", "()V", {}},
        {"video", &AdUtil::showVideoAd, "com/promly/Promly", "showVideoAd", "()V", {}},
        {"video ready", [] { AdUtil::isVideoAdReady(); }, "com/promly/Promly", "isVideoAdReady", "()Z", {}},
        {"permissions", &AndroidAppJniUtil::requestPermission, "com/game/vigilor3/AppActivity",
         "requestPermissions", "()V", {}},
        {"purchase", [] { AndroidAppJniUtil::purchaseItem("giftpack_bow", "{}"); },
         "com/game/vigilor3/billing/PurchaseHelper", "purchaseItem", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("giftpack_bow"), std::string("{}")}},
        {"device id", [] { AndroidDeviceUtil::getAndroidDeviceIdJNI(); }, "com/game/vigilor3/DeviceIdHelper",
         "getDeviceId", "()Ljava/lang/String;", {}},
        {"uuid", [] { AndroidDeviceUtil::getNewUuidJNI(); }, "com/game/vigilor3/DeviceIdHelper", "getNewUuid",
         "()Ljava/lang/String;", {}},
        {"rate", &RateHelperJNI::rate, "com/game/vigilor3/RateHelperForJNI", "rate", "()V", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's record, so that entry 0 below belongs to this call.
        java.clearCalls();
        c.call();
        // Exactly one call is allowed, and the assertion also guards the index on the next line.
        ASSERT_EQ(java.getCalls().size(), 1u);
        const auto& call = java.getCalls()[0];
        EXPECT_EQ(call.className, c.cls);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
    // Checked after the whole table, which includes calls that pass or return Java strings: a
    // local reference kept by one of them would leave the count above zero.
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(AndroidBridgesTest, QueriesAnswerWhatJavaReports) {
    java.setDeviceId("android-1234");
    java.setVideoAdReady(true);
    EXPECT_EQ(AndroidDeviceUtil::getAndroidDeviceIdJNI(), "android-1234");
    EXPECT_TRUE(AdUtil::isVideoAdReady());
    // A UUID in text form has 32 hex digits and 4 hyphens, which makes 36. The second call must
    // ask again and not repeat the first answer.
    std::string a = AndroidDeviceUtil::getNewUuidJNI(), b = AndroidDeviceUtil::getNewUuidJNI();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
}

TEST_F(AndroidBridgesTest, AMissingJavaSideDoesNothingAndAnswersEmpty) {
    // These seven classes are the ones named in the table of the first test, so each wrapper below
    // meets a missing class.
    for (const char* cls : {"com/game/vigilor3/AdHelper", "com/promly/Promly", "com/promly/ad/banner/PromlyBanner",
                            "com/game/vigilor3/AppActivity", "com/game/vigilor3/billing/PurchaseHelper",
                            "com/game/vigilor3/DeviceIdHelper", "com/game/vigilor3/RateHelperForJNI"}) {
        java.removeClass(cls);
    }
    eng::LogCapture logs;
    AdUtil::showBannerAdBottom();
    AdUtil::showBannerAdBottomLeft();
    AdUtil::hideBannerAd();
    AdUtil::showAd();
    AdUtil::showVideoAd();
    EXPECT_FALSE(AdUtil::isVideoAdReady());
    AndroidAppJniUtil::requestPermission();
    AndroidAppJniUtil::purchaseItem("x", "");
    EXPECT_EQ(AndroidDeviceUtil::getAndroidDeviceIdJNI(), "");
    EXPECT_EQ(AndroidDeviceUtil::getNewUuidJNI(), "");
    RateHelperJNI::rate();
    // With the classes gone nothing may be recorded as called; the wrappers report through the log
    // and answer false or an empty string.
    EXPECT_TRUE(java.getCalls().empty());
    EXPECT_TRUE(logs.contains("not found"));
}

TEST(ExceptionHandlerDeathTest, ACrashLeavesAReportInTheWritableDirectory) {
    eng::testkit::TempDir writable;  // the writable directory for this test
    const std::string folder = writable.path() + CRASH_REPORT_FOLDER;
    // The statement runs in a child process, so the crash does not end the test run. Exit code 3
    // means the handler was not installed and 4 that the signal did not end the process; both
    // fail, since the child must die of SIGSEGV itself even after the handler has written its
    // report.
    EXPECT_EXIT(
        {
            if (!initExceptionHandler()) std::_Exit(3);
            std::raise(SIGSEGV);
            std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // Must hold before the loop, because directory_iterator throws when the folder does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(entry.path().filename().string().rfind("crash-", 0), 0u);
        ++count;
    }
    EXPECT_EQ(count, 1);
}

}  // namespace
