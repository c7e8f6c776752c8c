#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/jni/DesktopJniBackend.h"

namespace eng {

namespace {
std::atomic<JniBackend*> g_backend{nullptr};

const char* typeName(JniSignature::Type t) {
    switch (t) {
        case JniSignature::Type::Void: return "void";
        case JniSignature::Type::Boolean: return "boolean";
        case JniSignature::Type::Int: return "int";
        case JniSignature::Type::Long: return "long";
        case JniSignature::Type::Float: return "float";
        case JniSignature::Type::Double: return "double";
        case JniSignature::Type::String: return "String";
        case JniSignature::Type::StringArray: return "String[]";
    }
    return "?";
}

bool parseType(const std::string& s, size_t& i, JniSignature::Type& out, bool allowVoid) {
    if (i >= s.size()) return false;
    switch (s[i]) {
        case 'V':
            if (!allowVoid) return false;
            out = JniSignature::Type::Void;
            ++i;
            return true;
        case 'Z': out = JniSignature::Type::Boolean; ++i; return true;
        case 'I': out = JniSignature::Type::Int; ++i; return true;
        case 'J': out = JniSignature::Type::Long; ++i; return true;
        case 'F': out = JniSignature::Type::Float; ++i; return true;
        case 'D': out = JniSignature::Type::Double; ++i; return true;
        case '[': {
            static const std::string kStringArray = "[Ljava/lang/String;";
            if (allowVoid || s.compare(i, kStringArray.size(), kStringArray) != 0) return false;
            out = JniSignature::Type::StringArray;
            i += kStringArray.size();
            return true;
        }
        case 'L': {
            static const std::string kString = "Ljava/lang/String;";
            if (s.compare(i, kString.size(), kString) != 0) return false;
            out = JniSignature::Type::String;
            i += kString.size();
            return true;
        }
        default: return false;
    }
}
}  // namespace

bool JniSignature::parse(const std::string& signature, JniSignature& out) {
    out = JniSignature();
    size_t i = 0;
    if (signature.empty() || signature[i++] != '(') return false;
    while (i < signature.size() && signature[i] != ')') {
        Type t;
        if (!parseType(signature, i, t, false)) return false;
        out.args.push_back(t);
    }
    if (i >= signature.size()) return false;
    ++i;  // ')'
    if (!parseType(signature, i, out.result, true)) return false;
    return i == signature.size();
}

bool JniSignature::matches(Type type, const JavaValue& value) {
    switch (type) {
        case Type::Void: return std::holds_alternative<std::monostate>(value);
        case Type::Boolean: return std::holds_alternative<bool>(value);
        case Type::Int: return std::holds_alternative<int32_t>(value);
        case Type::Long: return std::holds_alternative<int64_t>(value);
        case Type::Float: return std::holds_alternative<float>(value);
        case Type::Double: return std::holds_alternative<double>(value);
        case Type::String: return std::holds_alternative<std::string>(value);
        case Type::StringArray: return std::holds_alternative<std::vector<std::string>>(value);
    }
    return false;
}

void JniHelper::setBackend(JniBackend* backend) { g_backend = backend; }

JniBackend* JniHelper::getBackend() {
    JniBackend* b = g_backend.load();
    return b ? b : DesktopJniBackend::getDefault();
}

JNIEnv* JniHelper::getEnv() { return getBackend()->getEnv(); }

bool JniHelper::callTyped(const std::string& classPath, const std::string& method, const std::string& signature,
                          JniSignature::Type expected, const std::vector<JavaValue>& args, JavaValue* result) {
    JniSignature sig;
    if (JniSignature::parse(signature, sig) && sig.result != expected) {
        logTagged("jni", "%s.%s%s answers %s, called for %s", classPath.c_str(), method.c_str(), signature.c_str(),
                  typeName(sig.result), typeName(expected));
        return false;
    }
    return callStaticMethod(classPath, method, signature, args, result);
}

bool JniHelper::callStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature, const std::vector<JavaValue>& args,
                                 JavaValue* result) {
    JniSignature sig;
    if (!JniSignature::parse(signature, sig)) {
        logTagged("jni", "unsupported signature %s for %s.%s", signature.c_str(), classPath.c_str(), method.c_str());
        return false;
    }
    if (sig.args.size() != args.size()) {
        logTagged("jni", "%s.%s%s takes %zu arguments, given %zu", classPath.c_str(), method.c_str(),
                  signature.c_str(), sig.args.size(), args.size());
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (sig.args[i] == JniSignature::Type::StringArray) {
            logTagged("jni", "%s.%s%s: arrays are not passed to Java", classPath.c_str(), method.c_str(),
                      signature.c_str());
            return false;
        }
        if (!JniSignature::matches(sig.args[i], args[i])) {
            logTagged("jni", "%s.%s%s: argument %zu is not a %s", classPath.c_str(), method.c_str(),
                      signature.c_str(), i, typeName(sig.args[i]));
            return false;
        }
    }

    JniBackend* backend = getBackend();
    jclass cls = backend->findClass(classPath);
    if (!cls) {
        logTagged("jni", "class %s not found", classPath.c_str());
        return false;
    }
    if (!backend->hasStaticMethod(cls, method, signature)) {
        logTagged("jni", "static method %s.%s%s not found", classPath.c_str(), method.c_str(), signature.c_str());
        backend->deleteLocalRef(cls);
        return false;
    }

    std::vector<JniValue> jargs;
    std::vector<jobject> made;
    jargs.reserve(args.size());
    for (const auto& a : args) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    jstring s = backend->newStringUTF(v);
                    made.push_back(s);
                    jargs.emplace_back(s);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    jargs.emplace_back(jobject(nullptr));  // refused above
                } else {
                    jargs.emplace_back(v);
                }
            },
            a);
    }

    JniValue out = backend->callStaticMethod(cls, method, signature, jargs);
    if (result) *result = std::monostate{};
    if (sig.result == JniSignature::Type::String) {
        jobject ref = std::holds_alternative<jobject>(out) ? std::get<jobject>(out) : nullptr;
        if (result) *result = ref ? backend->getStringUTF(ref) : std::string();
        if (ref) backend->deleteLocalRef(ref);
    } else {
        // A reference where none was due is still released.
        if (std::holds_alternative<jobject>(out) && std::get<jobject>(out)) {
            backend->deleteLocalRef(std::get<jobject>(out));
        }
    }
    if (result && sig.result != JniSignature::Type::String) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (!std::is_same_v<T, jobject>) *result = v;
            },
            out);
        if (!JniSignature::matches(sig.result, *result)) {
            logTagged("jni", "%s.%s%s answered a value of another type", classPath.c_str(), method.c_str(),
                      signature.c_str());
            // Keep the caller's std::get safe: the empty value of the type.
            switch (sig.result) {
                case JniSignature::Type::Boolean: *result = false; break;
                case JniSignature::Type::Int: *result = int32_t(0); break;
                case JniSignature::Type::Long: *result = int64_t(0); break;
                case JniSignature::Type::Float: *result = 0.f; break;
                case JniSignature::Type::Double: *result = 0.0; break;
                default: *result = std::monostate{}; break;
            }
        }
    }
    for (jobject s : made) backend->deleteLocalRef(s);
    backend->deleteLocalRef(cls);
    return true;
}

std::string JniHelper::jstringToString(jstring string) {
    if (!string) return "";
    return getBackend()->getStringUTF(string);
}

jsize JniHelper::getArrayLength(jobjectArray array) { return array ? getBackend()->getArrayLength(array) : 0; }

jobject JniHelper::getObjectArrayElement(jobjectArray array, jsize index) {
    return array ? getBackend()->getObjectArrayElement(array, index) : nullptr;
}

void JniHelper::deleteLocalRef(jobject ref) {
    if (ref) getBackend()->deleteLocalRef(ref);
}

bool JniHelper::registerNatives(const std::string& classPath, const std::vector<JniNativeMethod>& methods) {
    return getBackend()->registerNatives(classPath, methods);
}

}  // namespace eng
