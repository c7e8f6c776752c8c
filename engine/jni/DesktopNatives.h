#pragma once
// How the desktop's Java side calls a native function: there is no generic
// call by signature in C++, so the shapes the game's natives have are listed
// one by one. Every native returns void and takes (JNIEnv*, jclass) first.
#include <vector>

#include "engine/jni/JniBackend.h"

namespace eng::jni {

// Whether a native of this signature can be called: (), (Z), (I), (String),
// (String, Z), (String, String, String) and (String[], String[], String[]).
bool canCallNative(const JniSignature& signature);

// Calls `function` with arguments that fit `signature` (strings and arrays
// as local references).
void callNativeFunction(void* function, JNIEnv* env, jclass cls, const JniSignature& signature,
                        const std::vector<JniValue>& args);

}  // namespace eng::jni
