#pragma once
// The JNI handle types that native entry points and the JNI helper use. On
// Android they are the platform's own; on the desktop they are opaque
// handles into the in-process Java side (DesktopJniBackend).
#if defined(__ANDROID__)
#include <jni.h>
#else
#include <cstdint>

namespace eng::jni {
struct DesktopEnv;
struct DesktopObject;
}  // namespace eng::jni

using JNIEnv = eng::jni::DesktopEnv;
using jobject = eng::jni::DesktopObject*;
using jclass = jobject;
using jstring = jobject;
using jobjectArray = jobject;
using jboolean = uint8_t;
using jint = int32_t;
using jsize = int32_t;
using jlong = int64_t;
using jfloat = float;
using jdouble = double;
#endif
