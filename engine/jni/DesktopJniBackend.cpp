#include "engine/jni/DesktopJniBackend.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/base/Log.h"
#include "engine/jni/DesktopFacebook.h"
#include "engine/jni/DesktopNatives.h"
#include "engine/jni/JniHelper.h"

namespace eng {

namespace {
using Kind = jni::DesktopObject::Kind;

std::string newUuid() {
    std::random_device device;
    // Two draws from the device are joined into one 64-bit seed, and a new generator is seeded on
    // each call.
    std::mt19937_64 gen((uint64_t(device()) << 32) ^ device());
    uint64_t hi = gen(), lo = gen();
    // Bits 12 to 15 are replaced by 4, so a third group of abcd becomes 4bcd.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                   // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b; ffff becomes bfff.
    lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32), unsigned((hi >> 16) & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFULL));
    return buf;
}

JavaValue none() { return std::monostate{}; }
}  // namespace

DesktopJniBackend::DesktopJniBackend() {
    // callNative passes _env to native functions, so it has to point back to this object before
    // the first such call.
    _env.backend = this;
    installApplicationStandIns();
    _facebook = std::make_unique<DesktopFacebook>(*this);
}

DesktopJniBackend::~DesktopJniBackend() {
    // Frees the references that were never deleted; pointers to them still held elsewhere are dead
    // afterwards.
    for (jobject ref : _localRefs) delete ref;
}

DesktopJniBackend* DesktopJniBackend::getDefault() {
    // Built on the first call and shared from then on; the language makes this first construction
    // thread-safe.
    static DesktopJniBackend instance;
    return &instance;
}

void DesktopJniBackend::installApplicationStandIns() {
    auto nothing = [](const std::vector<JavaValue>&) { return none(); };

    defineStaticMethod(AD_HELPER, "showBannerAdBottom", "()V", nothing);
    defineStaticMethod(AD_HELPER, "showBannerAdBottomLeft", "()V", nothing);
    defineStaticMethod(PROMLY_BANNER, "hideAd", "()V", nothing);
    defineStaticMethod(PROMLY, "showAd", "()V", nothing);
    defineStaticMethod(PROMLY, "showVideoAd", "()V", nothing);
    // The lambda captures the object and not the value, so a change to the field shows in the next
    // call.
    defineStaticMethod(PROMLY, "isVideoAdReady", "()Z", [this](const std::vector<JavaValue>&) -> JavaValue {
        return _videoAdReady;
    });
    defineStaticMethod(APP_ACTIVITY, "requestPermissions", "()V", nothing);
    // The store answers at once as the test scripted it (or not at all), with
    // the payload handed back as a real store does.
    defineStaticMethod(PURCHASE_HELPER, "purchaseItem", "(Ljava/lang/String;Ljava/lang/String;)V",
                       [this](const std::vector<JavaValue>& args) -> JavaValue {
                           // Nothing has compared the arguments with the signature by now, so
                           // their count and types are checked here. A mismatch ends without an
                           // answer, just like a store scripted to stay silent.
                           if (_purchaseAnswer == PurchaseAnswer::None || args.size() != 2) return none();
                           const auto* product = std::get_if<std::string>(&args[0]);
                           const auto* payload = std::get_if<std::string>(&args[1]);
                           if (!product || !payload) return none();
                           const char* status = _purchaseAnswer == PurchaseAnswer::Success   ? "success"
                                                : _purchaseAnswer == PurchaseAnswer::Failure ? "failure"
                                                                                             : "cancel";
                           firePurchaseResult(status, *product, *payload);
                           return none();
                       });
    defineStaticMethod(DEVICE_ID_HELPER, "getDeviceId", "()Ljava/lang/String;",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return _deviceId; });
    defineStaticMethod(DEVICE_ID_HELPER, "getNewUuid", "()Ljava/lang/String;",
                       [](const std::vector<JavaValue>&) -> JavaValue { return newUuid(); });
    defineStaticMethod(RATE_HELPER, "rate", "()V", nothing);

    // Answers from the same field as getDeviceId, so the two ids agree.
    defineStaticMethod(STATISTICS_UTIL, "getUUID", "()Ljava/lang/String;",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return _deviceId; });
    defineStaticMethod(STATISTICS_UTIL, "getDeviceInfo", "()Ljava/lang/String;",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return _deviceInfo; });
    defineStaticMethod(STATISTICS_UTIL, "getPackageName", "()Ljava/lang/String;",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return _packageName; });
    defineStaticMethod(STATISTICS_UTIL, "getVersionCode", "()I",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return int32_t(_versionCode); });
    defineStaticMethod(STATISTICS_UTIL, "getVersionName", "()Ljava/lang/String;",
                       [this](const std::vector<JavaValue>&) -> JavaValue { return _versionName; });
    defineStaticMethod(STATISTICS_UTIL, "checkReferrerAfterInit", "()V", nothing);
    // The real class looks the id up and reports it later through
    // onFetchAdid; tests do that with fireFetchAdid.
    defineStaticMethod(STATISTICS_UTIL, "getAdid", "()V", nothing);
}

void DesktopJniBackend::defineStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature, StaticMethod method) {
    std::lock_guard<std::mutex> hold(_mutex);
    // An unknown class is created here, which is what makes findClass succeed for it.
    auto& methods = _classes[classPath].methods;
    // One method per name: a new signature replaces the old one.
    for (auto it = methods.begin(); it != methods.end();) {
        // The key is the pair of name and signature, and only the name is compared. erase returns
        // the next iterator, so the loop must not advance again after it.
        it = it->first.first == name ? methods.erase(it) : std::next(it);
    }
    methods[{name, signature}] = std::move(method);
}

// The class stays known even when its last method goes: findClass still answers and
// hasStaticMethod says no. removeClass makes findClass fail as well.
void DesktopJniBackend::removeStaticMethod(const std::string& classPath, const std::string& name) {
    std::lock_guard<std::mutex> hold(_mutex);
    auto cls = _classes.find(classPath);
    if (cls == _classes.end()) return;
    auto& methods = cls->second.methods;
    for (auto it = methods.begin(); it != methods.end();) {
        it = it->first.first == name ? methods.erase(it) : std::next(it);
    }
}

void DesktopJniBackend::removeClass(const std::string& classPath) {
    std::lock_guard<std::mutex> hold(_mutex);
    _classes.erase(classPath);
}

// Takes the mutex itself, and std::mutex cannot be locked twice by one thread, so callers must
// have released it. The reference lives until deleteLocalRef or the end of the backend.
jobject DesktopJniBackend::newRef(Kind kind, const std::string& text, std::vector<std::string> items) {
    auto* obj = new jni::DesktopObject{kind, text, std::move(items)};
    std::lock_guard<std::mutex> hold(_mutex);
    _localRefs.insert(obj);
    return obj;
}

bool DesktopJniBackend::lookup(jobject ref, jni::DesktopObject& out) const {
    std::lock_guard<std::mutex> hold(_mutex);
    // The set is asked before the pointer is followed, so a deleted or foreign reference is not
    // dereferenced. The caller gets a copy, which stays valid if another thread deletes the
    // reference afterwards.
    if (!ref || _localRefs.count(ref) == 0) return false;
    out = *ref;
    return true;
}

jclass DesktopJniBackend::findClass(const std::string& classPath) {
    {
        // This inner block ends the lock before newRef takes it again.
        std::lock_guard<std::mutex> hold(_mutex);
        if (_classes.count(classPath) == 0) return nullptr;
    }
    return newRef(Kind::Class, classPath);
}

bool DesktopJniBackend::hasStaticMethod(jclass cls, const std::string& name, const std::string& signature) {
    jni::DesktopObject obj;
    if (!lookup(cls, obj) || obj.kind != Kind::Class) return false;
    std::lock_guard<std::mutex> hold(_mutex);
    // A class reference holds only the path, so it can outlive removeClass; the class is therefore
    // looked up again by name.
    auto it = _classes.find(obj.text);
    return it != _classes.end() && it->second.methods.count({name, signature}) != 0;
}

JniValue DesktopJniBackend::callStaticMethod(jclass cls, const std::string& name, const std::string& signature,
                                             const std::vector<JniValue>& args) {
    jni::DesktopObject obj;
    if (!lookup(cls, obj) || obj.kind != Kind::Class) return std::monostate{};
    JavaCall call{obj.text, name, signature, {}};
    for (const auto& a : args) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, jobject>) {
                    jni::DesktopObject s;
                    call.args.emplace_back(lookup(v, s) ? s.text : std::string());
                } else {
                    call.args.emplace_back(v);
                }
            },
            a);
    }
    // Copy the method: it may redefine itself while running.
    StaticMethod method;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        auto it = _classes.find(obj.text);
        if (it == _classes.end()) return std::monostate{};
        auto m = it->second.methods.find({name, signature});
        if (m == it->second.methods.end()) return std::monostate{};
        method = m->second;
        // Only calls that find a method are recorded. It happens before the method runs, so calls
        // made from inside it come later in the record.
        _calls.push_back(call);
    }
    JavaValue out = method(call.args);

    JniValue result = std::monostate{};
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Text and arrays come back as new local references that the caller has to delete;
            // numbers, booleans and the empty answer of a void method pass through as values.
            if constexpr (std::is_same_v<T, std::string>) {
                result = newRef(Kind::String, v);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                result = newRef(Kind::StringArray, "", v);
            } else {
                result = v;
            }
        },
        out);
    return result;
}

jstring DesktopJniBackend::newStringUTF(const std::string& text) { return newRef(Kind::String, text); }

std::string DesktopJniBackend::getStringUTF(jstring string) {
    jni::DesktopObject obj;
    if (!lookup(string, obj) || obj.kind != Kind::String) {
        // Null gives an empty string silently; a dead reference or one of another kind is logged
        // as well.
        if (string) logTagged("jni", "string reference %p is not live", static_cast<void*>(string));
        return "";
    }
    return obj.text;
}

void DesktopJniBackend::deleteLocalRef(jobject ref) {
    if (!ref) return;
    // A unique_lock can be opened early, so the message below is logged without holding the mutex.
    std::unique_lock<std::mutex> hold(_mutex);
    if (_localRefs.erase(ref) == 0) {
        hold.unlock();
        logTagged("jni", "local reference %p deleted twice or never made", static_cast<void*>(ref));
        return;
    }
    // Still under the mutex, so lookup in another thread cannot be copying the object while it is
    // freed.
    delete ref;
}

jsize DesktopJniBackend::getArrayLength(jobjectArray array) {
    jni::DesktopObject obj;
    return lookup(array, obj) && obj.kind == Kind::StringArray ? jsize(obj.items.size()) : 0;
}

// Makes a new reference on each call, even for the same index: reading a three-item array twice
// leaves six to delete. A bad index answers null, where real Java would throw.
jobject DesktopJniBackend::getObjectArrayElement(jobjectArray array, jsize index) {
    jni::DesktopObject obj;
    if (!lookup(array, obj) || obj.kind != Kind::StringArray || index < 0 || size_t(index) >= obj.items.size()) {
        return nullptr;
    }
    return newRef(Kind::String, obj.items[size_t(index)]);
}

bool DesktopJniBackend::registerNatives(const std::string& classPath, const std::vector<JniNativeMethod>& methods) {
    // The whole list is checked before anything is stored, so one bad entry leaves the table as it
    // was.
    for (const auto& m : methods) {
        JniSignature sig;
        bool shapeKnown = JniSignature::parse(m.signature, sig) && jni::canCallNative(sig);
        if (!shapeKnown || !m.function) {
            logTagged("jni", "cannot register native %s.%s%s", classPath.c_str(), m.name.c_str(),
                      m.signature.c_str());
            return false;
        }
    }
    std::lock_guard<std::mutex> hold(_mutex);
    // The key has no signature, so registering a name again replaces the earlier function whatever
    // its arguments were.
    for (const auto& m : methods) _natives[{classPath, m.name}] = Native{m.signature, m.function};
    return true;
}

bool DesktopJniBackend::hasNative(const std::string& classPath, const std::string& name) const {
    std::lock_guard<std::mutex> hold(_mutex);
    return _natives.count({classPath, name}) != 0;
}

bool DesktopJniBackend::callNative(const std::string& classPath, const std::string& name,
                                   const std::vector<JavaValue>& args) {
    // Copied out under the lock, so the function can register natives or call Java methods while
    // it runs.
    Native native;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        auto it = _natives.find({classPath, name});
        if (it != _natives.end()) native = it->second;
    }
    if (!native.function) {
        logTagged("jni", "no native method %s.%s is registered", classPath.c_str(), name.c_str());
        return false;
    }
    JniSignature sig;
    // The result needs no test, because registerNatives stores only signatures that parse.
    JniSignature::parse(native.signature, sig);
    bool fits = sig.args.size() == args.size();
    // Runs only when the counts agree, so the index stays inside both lists, and stops at the
    // first mismatch.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = JniSignature::matches(sig.args[i], args[i]);
    if (!fits) {
        logTagged("jni", "arguments do not fit native %s.%s%s", classPath.c_str(), name.c_str(),
                  native.signature.c_str());
        return false;
    }

    jclass cls = newRef(Kind::Class, classPath);
    std::vector<JniValue> jargs;
    // Remembers the references made for the arguments so they can be deleted after the call. Those
    // the native function makes itself are not in it and stay live until deleted by someone else.
    std::vector<jobject> made;
    for (const auto& a : args) {
        if (const auto* text = std::get_if<std::string>(&a)) {
            made.push_back(newRef(Kind::String, *text));
            jargs.emplace_back(made.back());
        } else if (const auto* items = std::get_if<std::vector<std::string>>(&a)) {
            made.push_back(newRef(Kind::StringArray, "", *items));
            jargs.emplace_back(made.back());
        } else {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // std::visit compiles this for each alternative, including the text and array
                    // types already handled above, so those are left out at compile time.
                    if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, std::vector<std::string>>) {
                        jargs.emplace_back(v);
                    }
                },
                a);
        }
    }
    jni::callNativeFunction(native.function, &_env, cls, sig, jargs);
    for (jobject ref : made) deleteLocalRef(ref);
    deleteLocalRef(cls);
    return true;
}

// Gives copies in the order the calls were made, which stay valid after clearCalls; a method never
// called gives an empty list.
std::vector<JavaCall> DesktopJniBackend::getCalls(const std::string& classPath, const std::string& method) const {
    std::vector<JavaCall> out;
    std::lock_guard<std::mutex> hold(_mutex);
    for (const auto& c : _calls) {
        if (c.className == classPath && c.method == method) out.push_back(c);
    }
    return out;
}

size_t DesktopJniBackend::countCalls(const std::string& classPath, const std::string& method) const {
    std::lock_guard<std::mutex> hold(_mutex);
    return size_t(std::count_if(_calls.begin(), _calls.end(), [&](const JavaCall& c) {
        return c.className == classPath && c.method == method;
    }));
}

void DesktopJniBackend::clearCalls() {
    std::lock_guard<std::mutex> hold(_mutex);
    _calls.clear();
}

// If the count is the same before and after a piece of code, that code deleted as many references
// as it made.
size_t DesktopJniBackend::getLiveLocalRefCount() const {
    std::lock_guard<std::mutex> hold(_mutex);
    return _localRefs.size();
}

// The old backend is read in the initializer, before the body replaces it. The new one is not
// owned and must outlive this scope.
ScopedJniBackend::ScopedJniBackend(JniBackend* backend) : _previous(JniHelper::getBackend()) {
    JniHelper::setBackend(backend);
}

// Nested scopes must end in reverse order: the inner one puts back the outer's backend, then the
// outer puts back the first.
ScopedJniBackend::~ScopedJniBackend() { JniHelper::setBackend(_previous); }

}  // namespace eng
