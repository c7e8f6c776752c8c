#pragma once
// The desktop's Java side: in-process stand-ins for the application's Java
// classes. Each stand-in records every call it receives and answers what the
// application's Java code would (identifiers, package facts, advert
// readiness); tests script the answers, remove methods to see the game cope
// with a missing one, and fire the Java-to-native entry points that the game
// registered. Not thread-safe: the Java side is reached on the GL thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/jni/JniBackend.h"

namespace eng {

class DesktopJniBackend;
class DesktopFacebook;

namespace jni {
struct DesktopEnv {
    DesktopJniBackend* backend = nullptr;
};
struct DesktopObject {
    enum class Kind { Class, String, StringArray };
    Kind kind = Kind::String;
    std::string text;                // the class path or the string's UTF-8 text
    std::vector<std::string> items;  // the elements of a String[]
};
}  // namespace jni

// One call received by a stand-in, with its arguments in native form.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaValue> args;
};

class DesktopJniBackend : public JniBackend {
public:
    using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    static constexpr const char* AD_HELPER = "com/game/vigilor3/AdHelper";
    static constexpr const char* APP_JNI_HELPER = "com/game/vigilor3/AppJniHelper";
    static constexpr const char* APP_ACTIVITY = "com/game/vigilor3/AppActivity";
    static constexpr const char* PURCHASE_HELPER = "com/game/vigilor3/billing/PurchaseHelper";
    static constexpr const char* DEVICE_ID_HELPER = "com/game/vigilor3/DeviceIdHelper";
    static constexpr const char* RATE_HELPER = "com/game/vigilor3/RateHelperForJNI";
    static constexpr const char* PROMLY = "com/promly/Promly";
    static constexpr const char* PROMLY_BANNER = "com/promly/ad/banner/PromlyBanner";
    static constexpr const char* STATISTICS_UTIL = "com/statistics/StatisticsUtil";
    static constexpr const char* FACEBOOK_HELPER = "com/game/framework/facebook/FacebookHelper";

    // With the stand-ins of every application class above.
    DesktopJniBackend();
    ~DesktopJniBackend() override;
    DesktopJniBackend(const DesktopJniBackend&) = delete;
    DesktopJniBackend& operator=(const DesktopJniBackend&) = delete;

    // The process-wide instance the JNI helper uses unless told otherwise.
    static DesktopJniBackend* getDefault();

    // JniBackend
    JNIEnv* getEnv() override { return &_env; }
    jclass findClass(const std::string& classPath) override;
    bool hasStaticMethod(jclass cls, const std::string& name, const std::string& signature) override;
    JniValue callStaticMethod(jclass cls, const std::string& name, const std::string& signature,
                              const std::vector<JniValue>& args) override;
    jstring newStringUTF(const std::string& text) override;
    std::string getStringUTF(jstring string) override;
    void deleteLocalRef(jobject ref) override;
    jsize getArrayLength(jobjectArray array) override;
    jobject getObjectArrayElement(jobjectArray array, jsize index) override;
    bool registerNatives(const std::string& classPath, const std::vector<JniNativeMethod>& methods) override;

    // Stand-in answers.
    void setVideoAdReady(bool ready) { _videoAdReady = ready; }
    void setDeviceId(const std::string& id) { _deviceId = id; }
    void setAdvertisingId(const std::string& id) { _advertisingId = id; }
    void setPackageName(const std::string& name) { _packageName = name; }
    void setDeviceInfo(const std::string& info) { _deviceInfo = info; }
    void setVersion(int code, const std::string& name) {
        _versionCode = code;
        _versionName = name;
    }
    const std::string& getDeviceId() const { return _deviceId; }
    const std::string& getAdvertisingId() const { return _advertisingId; }
    const std::string& getPackageName() const { return _packageName; }

    // Adds or replaces a static method of a stand-in class (creating the
    // class when needed); remove one, or a whole class, to make it missing.
    void defineStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                            StaticMethod method);
    void removeStaticMethod(const std::string& classPath, const std::string& name);
    void removeClass(const std::string& classPath);

    // Every call received, in order (read while no call is being made).
    const std::vector<JavaCall>& getCalls() const { return _calls; }
    std::vector<JavaCall> getCalls(const std::string& classPath, const std::string& method) const;
    size_t countCalls(const std::string& classPath, const std::string& method) const;
    void clearCalls();

    // Java-to-native: calls the native method the game registered under that
    // class and name, with Java arguments made from `args`. False (logged)
    // when none is registered or the arguments do not fit its signature.
    bool callNative(const std::string& classPath, const std::string& name, const std::vector<JavaValue>& args = {});
    bool hasNative(const std::string& classPath, const std::string& name) const;
    bool fireVideoAdReady() { return callNative(AD_HELPER, "nativeVideoAdReady"); }
    bool fireVideoAdComplete() { return callNative(AD_HELPER, "nativeVideoAdComplete"); }
    bool fireVerifyFreeCrystal(const std::string& total) {
        return callNative(APP_JNI_HELPER, "nativeVerifyFreeCrystal", {total});
    }
    // The store's report on a purchase: "success", "failure" or "cancel",
    // the product id and the payload the purchase was started with. With an
    // answer set, every purchaseItem call is answered at once that way.
    enum class PurchaseAnswer { None, Success, Failure, Cancel };
    void setPurchaseAnswer(PurchaseAnswer answer) { _purchaseAnswer = answer; }
    bool firePurchaseResult(const std::string& status, const std::string& productId, const std::string& payload) {
        return callNative(PURCHASE_HELPER, "nativePurchaseResult", {status, productId, payload});
    }
    // The advertising id report that follows a "getAdid" call.
    bool fireFetchAdid() { return callNative(STATISTICS_UTIL, "onFetchAdid", {_advertisingId}); }
    // The install channel that the referrer check reports, and the end of
    // the application.
    bool fireUpdateChannel(const std::string& channel) {
        return callNative(STATISTICS_UTIL, "updateChannel", {channel});
    }
    bool fireStatisticsExit() { return callNative(STATISTICS_UTIL, "onExit"); }

    // The Facebook class's stand-in: its scripted answers, and its callbacks
    // into the game.
    DesktopFacebook& facebook() { return *_facebook; }

    // Local references alive now; every helper call leaves this unchanged.
    size_t getLiveLocalRefCount() const;

private:
    struct ClassStandIn {
        // (name, signature) -> method
        std::map<std::pair<std::string, std::string>, StaticMethod> methods;
    };
    struct Native {
        std::string signature;
        void* function = nullptr;
    };

    jobject newRef(jni::DesktopObject::Kind kind, const std::string& text,
                   std::vector<std::string> items = std::vector<std::string>());
    // The object, copied; false for a reference not live.
    bool lookup(jobject ref, jni::DesktopObject& out) const;
    void installApplicationStandIns();

    jni::DesktopEnv _env;
    mutable std::mutex _mutex;  // the containers below
    std::map<std::string, ClassStandIn> _classes;
    std::map<std::pair<std::string, std::string>, Native> _natives;
    std::set<jobject> _localRefs;
    std::vector<JavaCall> _calls;
    std::unique_ptr<DesktopFacebook> _facebook;

    bool _videoAdReady = false;
    PurchaseAnswer _purchaseAnswer = PurchaseAnswer::None;
    std::string _deviceId = "desktop-device-0001";
    std::string _advertisingId = "desktop-advertising-0001";
    std::string _packageName = "com.quillfen.vigilor3";
    std::string _deviceInfo = "desktop";
    int _versionCode = 1;
    std::string _versionName = "1.0";
};

// Makes a backend the JNI helper's for a scope and restores the previous
// one after.
class ScopedJniBackend {
public:
    explicit ScopedJniBackend(JniBackend* backend);
    ~ScopedJniBackend();
    ScopedJniBackend(const ScopedJniBackend&) = delete;
    ScopedJniBackend& operator=(const ScopedJniBackend&) = delete;

private:
    JniBackend* _previous;
};

}  // namespace eng
