#include "engine/jni/DesktopNatives.h"

#include <string>

namespace eng::jni {

namespace {
using T = JniSignature::Type;

// The arguments after (env, class), one letter each: Z boolean, I int,
// S String, A String[].
std::string shapeOf(const JniSignature& signature) {
    std::string shape;
    for (T t : signature.args) {
        switch (t) {
            case T::Boolean: shape += 'Z'; break;
            case T::Int: shape += 'I'; break;
            case T::String: shape += 'S'; break;
            case T::StringArray: shape += 'A'; break;
            default: shape += '?'; break;
        }
    }
    return shape;
}

jobject ref(const JniValue& v) {
    return std::get<jobject>(v);
}
}  // namespace

bool canCallNative(const JniSignature& signature) {
    if (signature.result != T::Void) return false;
    const std::string shape = shapeOf(signature);
    return shape.empty() || shape == "Z" || shape == "I" || shape == "S" || shape == "SZ" || shape == "SSS" ||
           shape == "AAA";
}

void callNativeFunction(void* function, JNIEnv* env, jclass cls, const JniSignature& signature,
                        const std::vector<JniValue>& a) {
    const std::string shape = shapeOf(signature);
    if (shape.empty()) {
        reinterpret_cast<void (*)(JNIEnv*, jclass)>(function)(env, cls);
    } else if (shape == "Z") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jboolean)>(function)(env, cls, std::get<bool>(a[0]) ? 1 : 0);
    } else if (shape == "I") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jint)>(function)(env, cls, std::get<int32_t>(a[0]));
    } else if (shape == "S") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jstring)>(function)(env, cls, ref(a[0]));
    } else if (shape == "SZ") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jstring, jboolean)>(function)(env, cls, ref(a[0]),
                                                                                 std::get<bool>(a[1]) ? 1 : 0);
    } else if (shape == "SSS") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jstring, jstring, jstring)>(function)(env, cls, ref(a[0]), ref(a[1]),
                                                                                         ref(a[2]));
    } else if (shape == "AAA") {
        reinterpret_cast<void (*)(JNIEnv*, jclass, jobjectArray, jobjectArray, jobjectArray)>(function)(
            env, cls, ref(a[0]), ref(a[1]), ref(a[2]));
    }
}

}  // namespace eng::jni
