#pragma once
// Static Java method calls from native code. Each call looks the method up
// by class path, name and JNI signature, converts native strings to Java
// strings, calls, converts a String result back and releases every local
// reference it made. When the lookup fails, or the arguments or the call do
// not fit the signature, nothing is called, a line is logged and the query
// answers its empty value. Calls are made on the GL thread.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/jni/JniBackend.h"

namespace eng {

class JniHelper {
public:
    // The Java side in use; by default the desktop's in-process one. The
    // backend is not owned. nullptr restores the default.
    static void setBackend(JniBackend* backend);
    static JniBackend* getBackend();
    static JNIEnv* getEnv();

    // The generic call: true when the method was found and called; `result`
    // (when given) receives its value.
    static bool callStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature, const std::vector<JavaValue>& args,
                                 JavaValue* result = nullptr);

    template <class... A>
    static bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, const A&... args) {
        return callTyped(classPath, method, signature, JniSignature::Type::Void, {toJava(args)...}, nullptr);
    }
    // false when the method is missing.
    template <class... A>
    static bool callStaticBooleanMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const A&... args) {
        JavaValue out;
        if (!callTyped(classPath, method, signature, JniSignature::Type::Boolean, {toJava(args)...}, &out)) {
            return false;
        }
        return std::get<bool>(out);
    }
    // `whenMissing` when the method is missing.
    template <class... A>
    static int callStaticIntMethod(int whenMissing, const std::string& classPath, const std::string& method,
                                   const std::string& signature, const A&... args) {
        JavaValue out;
        if (!callTyped(classPath, method, signature, JniSignature::Type::Int, {toJava(args)...}, &out)) {
            return whenMissing;
        }
        return std::get<int32_t>(out);
    }
    // "" when the method is missing (or answers null).
    template <class... A>
    static std::string callStaticStringMethod(const std::string& classPath, const std::string& method,
                                              const std::string& signature, const A&... args) {
        JavaValue out;
        if (!callTyped(classPath, method, signature, JniSignature::Type::String, {toJava(args)...}, &out)) {
            return "";
        }
        return std::get<std::string>(out);
    }

    // UTF-8 text of a Java string; "" for null.
    static std::string jstringToString(jstring string);
    // Arrays a native receives, and the release of the local references it
    // takes from them.
    static jsize getArrayLength(jobjectArray array);
    static jobject getObjectArrayElement(jobjectArray array, jsize index);
    static void deleteLocalRef(jobject ref);

    // Makes native functions callable from Java under the class's method
    // names (the desktop has no symbol lookup by name).
    static bool registerNatives(const std::string& classPath, const std::vector<JniNativeMethod>& methods);

private:
    static bool callTyped(const std::string& classPath, const std::string& method, const std::string& signature,
                          JniSignature::Type expected, const std::vector<JavaValue>& args, JavaValue* result);

    template <class T>
    static JavaValue toJava(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
            return int32_t(v);
        } else if constexpr (std::is_integral_v<T>) {
            return int64_t(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_same_v<T, float>) return v;
            else return double(v);
        } else if constexpr (std::is_pointer_v<T>) {
            return std::string(v ? v : "");
        } else {
            return std::string(v);
        }
    }
};

}  // namespace eng
