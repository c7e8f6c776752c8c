#pragma once
// What the JNI helper needs of a Java side: class and static method lookup,
// static calls, strings and local references, and native method
// registration. The desktop implements it in process (DesktopJniBackend).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/jni/JniTypes.h"

namespace eng {

// A Java value as native code sees it: void, boolean, int, long, float,
// double, String or String[] (the last only for arguments of natives).
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, std::vector<std::string>>;

// The same at the JNI level, where a String is a local reference.
using JniValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, jobject>;

// A parsed method signature, "(Ljava/lang/String;Z)V" and the like. Only the
// types the game passes are understood: Z, I, J, F, D, Ljava/lang/String;,
// [Ljava/lang/String; (Java-to-native only) and the return type V.
struct JniSignature {
    enum class Type { Void, Boolean, Int, Long, Float, Double, String, StringArray };
    std::vector<Type> args;
    Type result = Type::Void;

    // False (and `out` unspecified) for a malformed or unsupported signature.
    static bool parse(const std::string& signature, JniSignature& out);
    // Whether `value` holds the native form of `type`.
    static bool matches(Type type, const JavaValue& value);
};

// One native method, for registration: the function takes (JNIEnv*, jclass)
// followed by the Java arguments of the signature.
struct JniNativeMethod {
    std::string name;
    std::string signature;
    void* function = nullptr;
};

class JniBackend {
public:
    virtual ~JniBackend() = default;

    virtual JNIEnv* getEnv() = 0;
    // A local reference to the class, or nullptr when there is none.
    virtual jclass findClass(const std::string& classPath) = 0;
    virtual bool hasStaticMethod(jclass cls, const std::string& name, const std::string& signature) = 0;
    // Called only after hasStaticMethod answered true, with arguments that
    // match the signature. A String result is a new local reference.
    virtual JniValue callStaticMethod(jclass cls, const std::string& name, const std::string& signature,
                                      const std::vector<JniValue>& args) = 0;

    virtual jstring newStringUTF(const std::string& text) = 0;
    // "" for a null or unknown reference.
    virtual std::string getStringUTF(jstring string) = 0;
    virtual void deleteLocalRef(jobject ref) = 0;
    // Arrays of strings handed to a native: the length (0 for null or an
    // unknown reference) and element i as a new local reference (nullptr
    // outside the array).
    virtual jsize getArrayLength(jobjectArray array) = 0;
    virtual jobject getObjectArrayElement(jobjectArray array, jsize index) = 0;

    virtual bool registerNatives(const std::string& classPath, const std::vector<JniNativeMethod>& methods) = 0;
};

}  // namespace eng
