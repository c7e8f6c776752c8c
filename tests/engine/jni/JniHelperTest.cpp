/*
 * Exercises the bridge between C++ and Java in both directions, with DesktopJniBackend playing the
 * Java side. Outward calls name a class, a method and a signature; the helper checks the arguments
 * against the signature and the backend records the call. Inward calls go to functions that were
 * registered first and are then fired through the backend. Many cases end by checking that no
 * local reference is still live, on failing paths as well as on good ones.
 */
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <thread>
#include <vector>


#include "engine/base/Log.h"
#include "engine/jni/DesktopJniBackend.h"

namespace {

using eng::DesktopJniBackend;
using eng::JavaValue;
using eng::JniHelper;
using eng::JniSignature;
using T = JniSignature::Type;

class JniHelperTest : public ::testing::Test {
protected:
    DesktopJniBackend java;
    // Declared after the backend because it holds its address: members are destroyed in reverse
    // order, so the scope ends while the backend still exists.
    eng::ScopedJniBackend scope{&java};
};

TEST(JniSignatureTest, ParsesTheTypesTheGameUses) {
    struct Case {
        const char* sig;
        bool ok;
        std::vector<T> args;
        T result;
    };
    // Void is accepted as a result but not as an argument, and a string array as an argument but
    // not as a result. Text after the result, a missing bracket and a class name without its
    // semicolon are refused too.
    const Case cases[] = {
        {"()V", true, {}, T::Void},
        {"()Z", true, {}, T::Boolean},
        {"()I", true, {}, T::Int},
        {"()Ljava/lang/String;", true, {}, T::String},
        {"(Ljava/lang/String;Ljava/lang/String;)V", true, {T::String, T::String}, T::Void},
        {"(ZIJFD)D", true, {T::Boolean, T::Int, T::Long, T::Float, T::Double}, T::Double},
        {"", false, {}, T::Void},
        {"V", false, {}, T::Void},
        {"(V)V", false, {}, T::Void},
        {"()", false, {}, T::Void},
        {"(I", false, {}, T::Void},
        {"()VV", false, {}, T::Void},
        {"(Ljava/lang/Object;)V", false, {}, T::Void},
        {"([Ljava/lang/String;Z)V", true, {T::StringArray, T::Boolean}, T::Void},
        {"()[Ljava/lang/String;", false, {}, T::Void},
        {"([Ljava/lang/Object;)V", false, {}, T::Void},
        {"(Ljava/lang/String)V", false, {}, T::Void},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sig);
        JniSignature sig;
        ASSERT_EQ(JniSignature::parse(c.sig, sig), c.ok);
        // For refused signatures the args and result columns are only fillers and are not
        // compared.
        if (c.ok) {
            EXPECT_EQ(sig.args, c.args);
            EXPECT_EQ(sig.result, c.result);
        }
    }
}

TEST_F(JniHelperTest, VoidCallsAreRecordedWithTheirArgumentsAndReleaseEveryReference) {
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(DesktopJniBackend::PURCHASE_HELPER, "purchaseItem",
                                                "(Ljava/lang/String;Ljava/lang/String;)V", "coin_pack01",
                                                std::string("{\"extra\":10}")));
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(DesktopJniBackend::AD_HELPER, "showBannerAdBottom", "()V"));
    // An assertion rather than an expectation, since the next lines index into the list.
    ASSERT_EQ(java.getCalls().size(), 2u);
    const auto& purchase = java.getCalls()[0];
    EXPECT_EQ(purchase.className, "com/game/vigilor3/billing/PurchaseHelper");
    EXPECT_EQ(purchase.method, "purchaseItem");
    EXPECT_EQ(purchase.args, (std::vector<JavaValue>{std::string("coin_pack01"), std::string("{\"extra\":10}")}));
    EXPECT_EQ(java.countCalls(DesktopJniBackend::AD_HELPER, "showBannerAdBottom"), 1u);
    // Under JNI a string is handed to Java as a local reference, and a native thread that never
    // returns to Java would pile these up unless each is deleted after the call.
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(JniHelperTest, QueriesAnswerTheStandInsValues) {
    java.setVideoAdReady(true);
    java.setDeviceId("device-42");
    java.setVersion(7, "1.7");
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(DesktopJniBackend::PROMLY, "isVideoAdReady", "()Z"));
    // Asking again after the change shows that the value is read at each call and not remembered
    // from the first.
    java.setVideoAdReady(false);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(DesktopJniBackend::PROMLY, "isVideoAdReady", "()Z"));
    EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::DEVICE_ID_HELPER, "getDeviceId",
                                                "()Ljava/lang/String;"),
              "device-42");
    // The same id is served under two classes, so setting it once must change both answers.
    EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::STATISTICS_UTIL, "getUUID",
                                                "()Ljava/lang/String;"),
              "device-42");
    EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::STATISTICS_UTIL, "getPackageName",
                                                "()Ljava/lang/String;"),
              "com.quillfen.vigilor3");
    // The leading 1 is the value to return when the call fails; the 7 therefore proves that the
    // method really answered.
    EXPECT_EQ(JniHelper::callStaticIntMethod(1, DesktopJniBackend::STATISTICS_UTIL, "getVersionCode", "()I"), 7);
    EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::STATISTICS_UTIL, "getVersionName",
                                                "()Ljava/lang/String;"),
              "1.7");
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

// xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx, lower-case hex, Y one of 8 9 a b.
bool isUuidV4(const std::string& s) {
    // The length is settled first, which keeps the fixed positions 14 and 19 below within the
    // string.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Comparing the two truths catches both errors at once: a dash where a digit belongs and a
        // digit where a dash belongs.
        if (dash != (s[i] == '-')) return false;
        // The cast matters because the cctype functions are undefined for negative values, which a
        // plain char can hold.
        if (!dash && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        // isxdigit also accepts A to F, so capitals need a test of their own.
        if (std::isupper(static_cast<unsigned char>(s[i]))) return false;
    }
    // Position 14 opens the third group and holds the version; position 19 opens the fourth and
    // holds the variant.
    return s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}

TEST_F(JniHelperTest, NewUuidsAreFreshVersionFourIds) {
    std::string a = JniHelper::callStaticStringMethod(DesktopJniBackend::DEVICE_ID_HELPER, "getNewUuid",
                                                      "()Ljava/lang/String;");
    std::string b = JniHelper::callStaticStringMethod(DesktopJniBackend::DEVICE_ID_HELPER, "getNewUuid",
                                                      "()Ljava/lang/String;");
    EXPECT_TRUE(isUuidV4(a)) << a;
    EXPECT_TRUE(isUuidV4(b)) << b;
    // Well formed but with version 1 at position 14, so this shows that the checker does refuse
    // something.
    EXPECT_FALSE(isUuidV4("00000000-0000-1000-8000-000000000000"));
    EXPECT_NE(a, b);
}

TEST_F(JniHelperTest, MissingClassOrMethodDoesNothingAndAnswersTheEmptyValue) {
    eng::LogCapture logs;
    java.removeClass(DesktopJniBackend::PROMLY);
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(DesktopJniBackend::PROMLY, "showAd", "()V"));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(DesktopJniBackend::PROMLY, "isVideoAdReady", "()Z"));
    EXPECT_TRUE(logs.contains("class com/promly/Promly not found"));

    java.removeStaticMethod(DesktopJniBackend::STATISTICS_UTIL, "getVersionCode");
    // With the method gone the caller's default of 1 comes back, where the other kinds give false
    // or an empty string.
    EXPECT_EQ(JniHelper::callStaticIntMethod(1, DesktopJniBackend::STATISTICS_UTIL, "getVersionCode", "()I"), 1);
    EXPECT_EQ(JniHelper::callStaticStringMethod("com/nowhere/Missing", "get", "()Ljava/lang/String;"), "");
    // The right name with another signature is missing too.
    EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::DEVICE_ID_HELPER, "getDeviceId",
                                                "(I)Ljava/lang/String;", 3),
              "");
    EXPECT_TRUE(logs.contains("static method"));
    // A failed lookup leaves no trace in the record, so counted calls are calls that were really
    // made.
    EXPECT_TRUE(java.getCalls().empty());
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(JniHelperTest, ArgumentsOrResultsThatDoNotFitTheSignatureAreRefused) {
    eng::LogCapture logs;
    // Too few, wrong type, unsupported signature, wrong result kind.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(DesktopJniBackend::PURCHASE_HELPER, "purchaseItem",
                                                 "(Ljava/lang/String;Ljava/lang/String;)V", "only one"));
    // The second value is an int where a String is due. The message counts from zero, hence
    // "argument 1" below.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(DesktopJniBackend::PURCHASE_HELPER, "purchaseItem",
                                                 "(Ljava/lang/String;Ljava/lang/String;)V", "id", 5));
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(DesktopJniBackend::AD_HELPER, "showBannerAdBottom", "()X"));
    // The method exists with this very signature; it is refused because its boolean result would
    // be lost in a void call.
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(DesktopJniBackend::PROMLY, "isVideoAdReady", "()Z"));
    // All four are turned away before anything reaches the Java side.
    EXPECT_TRUE(java.getCalls().empty());
    EXPECT_TRUE(logs.contains("takes 2 arguments, given 1"));
    EXPECT_TRUE(logs.contains("argument 1 is not a String"));
    EXPECT_TRUE(logs.contains("unsupported signature"));
    EXPECT_TRUE(logs.contains("answers boolean, called for void"));
}

TEST_F(JniHelperTest, AStandInAnsweringTheWrongTypeGivesTheEmptyValue) {
    // The signature promises a boolean while the body answers a string, so the mismatch appears
    // only once the call has run.
    java.defineStaticMethod("test/Odd", "flag", "()Z", [](const std::vector<JavaValue>&) -> JavaValue {
        return std::string("not a boolean");
    });
    eng::LogCapture logs;
    // False is also a legal answer, so only the log line below tells this failure from a real one.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod("test/Odd", "flag", "()Z"));
    EXPECT_TRUE(logs.contains("another type"));
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(JniHelperTest, ScriptedMethodsSeeTheArgumentsAndEveryPrimitiveTravels) {
    std::vector<JavaValue> seen;
    java.defineStaticMethod("test/Echo", "mix", "(ZIJFDLjava/lang/String;)D",
                            [&](const std::vector<JavaValue>& args) -> JavaValue {
                                // Copied out, so that the arguments can be compared after the call
                                // has returned.
                                seen = args;
                                return 2.5;
                            });
    JavaValue out;
    // The long, 2 to the power of 40, does not fit in 32 bits and would expose a narrowing on the
    // way. The fractions are exact in binary, so plain equality is enough.
    ASSERT_TRUE(JniHelper::callStaticMethod("test/Echo", "mix", "(ZIJFDLjava/lang/String;)D",
                                            {true, int32_t(-3), int64_t(1) << 40, 1.5f, 0.25, std::string("s")},
                                            &out));
    EXPECT_EQ(out, JavaValue(2.5));
    EXPECT_EQ(seen, (std::vector<JavaValue>{true, int32_t(-3), int64_t(1) << 40, 1.5f, 0.25, std::string("s")}));
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

TEST_F(JniHelperTest, StringConversionOfNullAndDeadReferences) {
    EXPECT_EQ(JniHelper::jstringToString(nullptr), "");
    // The accented letter takes two bytes in UTF-8, and both must survive the trip through the
    // reference.
    jstring s = java.newStringUTF("h\xc3\xa9");
    EXPECT_EQ(JniHelper::jstringToString(s), "h\xc3\xa9");
    java.deleteLocalRef(s);
    eng::LogCapture logs;
    // The variable still holds the old handle, but the reference behind it is gone: the answer is
    // an empty string and a log line.
    EXPECT_EQ(JniHelper::jstringToString(s), "");
    EXPECT_TRUE(logs.contains("not live"));
}

TEST(JniHelperDefaultTest, TheDesktopBackendIsTheDefaultAndScopesRestore) {
    EXPECT_EQ(JniHelper::getBackend(), DesktopJniBackend::getDefault());
    {
        DesktopJniBackend mine;
        // At the closing brace the scope is destroyed before the backend it points to, and the
        // earlier backend is put back.
        eng::ScopedJniBackend scope(&mine);
        EXPECT_EQ(JniHelper::getBackend(), &mine);
        // The environment follows the backend, so code that asks for it inside the scope works
        // against the local one.
        EXPECT_EQ(JniHelper::getEnv(), mine.getEnv());
    }
    EXPECT_EQ(JniHelper::getBackend(), DesktopJniBackend::getDefault());
}

// Native entry points under the names and signatures the Java side uses.
int g_ready = 0, g_complete = 0;
std::string g_total;
JNIEnv* g_env = nullptr;

// Natives receive the environment and the class before their own arguments. Registration takes
// them as untyped pointers, so the compiler cannot check them against the signature text; the two
// have to be kept in step by hand.
extern "C" void testVideoAdReady(JNIEnv* env, jclass) {
    g_env = env;
    ++g_ready;
}
extern "C" void testVideoAdComplete(JNIEnv*, jclass) { ++g_complete; }
// The text is copied during the callback because a JNI local reference is valid only until the
// native returns.
extern "C" void testVerifyFreeCrystal(JNIEnv*, jclass, jstring total) { g_total = JniHelper::jstringToString(total); }

TEST_F(JniHelperTest, RegisteredNativesAreFiredByTheJavaSide) {
    // These globals outlive a single run of the case, so they are reset for repeated runs.
    g_ready = g_complete = 0;
    g_total.clear();
    EXPECT_FALSE(java.fireVideoAdReady());  // nothing registered yet

    ASSERT_TRUE(JniHelper::registerNatives(
        DesktopJniBackend::AD_HELPER, {{"nativeVideoAdReady", "()V", reinterpret_cast<void*>(&testVideoAdReady)},
                                       {"nativeVideoAdComplete", "()V", reinterpret_cast<void*>(&testVideoAdComplete)}}));
    ASSERT_TRUE(JniHelper::registerNatives(
        DesktopJniBackend::APP_JNI_HELPER,
        {{"nativeVerifyFreeCrystal", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&testVerifyFreeCrystal)}}));
    EXPECT_TRUE(java.hasNative(DesktopJniBackend::AD_HELPER, "nativeVideoAdReady"));

    EXPECT_TRUE(java.fireVideoAdReady());
    EXPECT_TRUE(java.fireVideoAdReady());
    EXPECT_TRUE(java.fireVideoAdComplete());
    EXPECT_TRUE(java.fireVerifyFreeCrystal("25"));
    EXPECT_EQ(g_ready, 2);
    EXPECT_EQ(g_complete, 1);
    EXPECT_EQ(g_total, "25");
    // The callback was given the environment of this fixture's backend and not that of the default
    // one.
    EXPECT_EQ(g_env, java.getEnv());
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);

    eng::LogCapture logs;
    // An int for a String, and then no argument at all: both are stopped before the function runs,
    // so the total keeps its "25".
    EXPECT_FALSE(java.callNative(DesktopJniBackend::APP_JNI_HELPER, "nativeVerifyFreeCrystal", {int32_t(25)}));
    EXPECT_FALSE(java.callNative(DesktopJniBackend::APP_JNI_HELPER, "nativeVerifyFreeCrystal"));
    EXPECT_EQ(g_total, "25");
    EXPECT_TRUE(logs.contains("do not fit"));
}

TEST_F(JniHelperTest, NativesOfUnknownShapeAreNotRegistered) {
    eng::LogCapture logs;
    // The first entry would be acceptable alone, but the shape (J)V of the second is not
    // supported, and that sinks the whole list.
    EXPECT_FALSE(JniHelper::registerNatives(
        "test/Natives", {{"ok", "()V", reinterpret_cast<void*>(&testVideoAdComplete)},
                         {"odd", "(J)V", reinterpret_cast<void*>(&testVideoAdComplete)}}));
    EXPECT_FALSE(JniHelper::registerNatives("test/Natives", {{"none", "()V", nullptr}}));
    EXPECT_FALSE(java.hasNative("test/Natives", "ok"));  // all or nothing
    EXPECT_TRUE(logs.contains("cannot register native test/Natives.odd(J)V"));
}

// Arrays of strings reach a native as arrays whose elements it takes one by
// one; the booleans and ints of the other shapes arrive as they were sent.
TEST_F(JniHelperTest, NativesTakeStringArraysBooleansAndInts) {
    // Static because the lambdas below must not capture: only a lambda without captures converts
    // to a function pointer, and it can still name a static.
    static std::vector<std::string> got;
    got.clear();
    // The leading plus forces that conversion, giving a pointer which reinterpret_cast can turn
    // into void*.
    auto arrays = +[](JNIEnv*, jclass, jobjectArray a, jobjectArray b, jobjectArray c) {
        for (jobjectArray array : {a, b, c}) {
            got.push_back(std::to_string(JniHelper::getArrayLength(array)));
            for (jsize i = 0; i < JniHelper::getArrayLength(array); ++i) {
                jobject element = JniHelper::getObjectArrayElement(array, i);
                got.push_back(JniHelper::jstringToString(element));
                // Every element fetched is a new local reference. Releasing it inside the loop
                // keeps the number held at one, however long the array is.
                JniHelper::deleteLocalRef(element);
            }
        }
        // Here the first array has two elements, so index 5 is past its end and yields null.
        EXPECT_EQ(JniHelper::getObjectArrayElement(a, 5), nullptr);
    };
    auto textAndFlag = +[](JNIEnv*, jclass, jstring s, jboolean z) {
        got.push_back(JniHelper::jstringToString(s) + (z ? ":true" : ":false"));
    };
    auto number = +[](JNIEnv*, jclass, jint i) { got.push_back(std::to_string(i)); };
    ASSERT_TRUE(JniHelper::registerNatives(
        "test/Shapes", {{"arrays", "([Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                         reinterpret_cast<void*>(arrays)},
                        {"textAndFlag", "(Ljava/lang/String;Z)V", reinterpret_cast<void*>(textAndFlag)},
                        {"number", "(I)V", reinterpret_cast<void*>(number)}}));
    using Strings = std::vector<std::string>;
    EXPECT_TRUE(java.callNative("test/Shapes", "arrays", {Strings{"a", "b"}, Strings{}, Strings{"c"}}));
    EXPECT_TRUE(java.callNative("test/Shapes", "textAndFlag", {std::string("x"), true}));
    EXPECT_TRUE(java.callNative("test/Shapes", "number", {int32_t(-4)}));
    // A plain string in the place of the second array refuses the whole call, so nothing is added
    // to the list checked next.
    EXPECT_FALSE(java.callNative("test/Shapes", "arrays", {Strings{}, std::string("no"), Strings{}}));
    // Each array contributes its length and then its elements: "2", "a", "b", then "0" for the
    // empty one, then "1", "c".
    EXPECT_EQ(got, (Strings{"2", "a", "b", "0", "1", "c", "x:true", "-4"}));
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
    // Arrays go only from Java to native.
    eng::LogCapture logs;
    EXPECT_FALSE(JniHelper::callStaticMethod("test/Shapes", "m", "([Ljava/lang/String;)V", {Strings{"a"}}));
    EXPECT_TRUE(logs.contains("arrays are not passed to Java"));
}

TEST_F(JniHelperTest, AdvertisingIdIsReportedAfterItWasAskedFor) {
    std::string reported;
    static std::string* sink;
    // The static pointer gives the captureless callback a way to the local string, and is set anew
    // on each run because the string is new each time.
    sink = &reported;
    auto onFetchAdid = +[](JNIEnv*, jclass, jstring id) { *sink = JniHelper::jstringToString(id); };
    ASSERT_TRUE(JniHelper::registerNatives(DesktopJniBackend::STATISTICS_UTIL,
                                           {{"onFetchAdid", "(Ljava/lang/String;)V",
                                             reinterpret_cast<void*>(onFetchAdid)}}));
    java.setAdvertisingId("ad-id-9");
    // The request itself returns nothing. The id arrives later through the registered callback,
    // which the test triggers by hand on the next line.
    EXPECT_TRUE(JniHelper::callStaticVoidMethod(DesktopJniBackend::STATISTICS_UTIL, "getAdid", "()V"));
    EXPECT_TRUE(java.fireFetchAdid());
    EXPECT_EQ(reported, "ad-id-9");
}

// Java reports some callbacks on threads of its own while the GL thread calls
// into Java: calls, references and natives stay consistent (and the
// thread-sanitizer build sees no race).
TEST_F(JniHelperTest, CallsAndCallbacksMayComeFromSeveralThreads) {
    static std::atomic<size_t> received{0};
    // A static keeps its sum between runs, so it starts again from zero. It is atomic because four
    // threads add to it.
    received = 0;
    auto onReport = +[](JNIEnv*, jclass, jstring text) { received += JniHelper::jstringToString(text).size(); };
    // Registered before any thread starts, so that no report can arrive without a receiver.
    ASSERT_TRUE(JniHelper::registerNatives("test/Reports", {{"report", "(Ljava/lang/String;)V",
                                                             reinterpret_cast<void*>(onReport)}}));
    constexpr int kThreads = 4, kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                EXPECT_TRUE(java.callNative("test/Reports", "report", {std::string("abc")}));
                // Each round goes both ways, a callback in and a query out, so the two kinds of
                // traffic overlap between threads.
                EXPECT_EQ(JniHelper::callStaticStringMethod(DesktopJniBackend::STATISTICS_UTIL, "getUUID",
                                                            "()Ljava/lang/String;"),
                          java.getDeviceId());
            }
        });
    }
    // The threads use the fixture's backend by reference and must finish before the totals are
    // read and before the fixture is destroyed.
    for (auto& t : threads) t.join();
    // 4 threads of 200 rounds send 800 reports of 3 bytes each, 2400 in all; a smaller sum would
    // mean a lost report.
    EXPECT_EQ(received.load(), size_t(kThreads * kRounds * 3));
    EXPECT_EQ(java.countCalls(DesktopJniBackend::STATISTICS_UTIL, "getUUID"), size_t(kThreads * kRounds));
    EXPECT_EQ(java.getLiveLocalRefCount(), 0u);
}

}  // namespace
