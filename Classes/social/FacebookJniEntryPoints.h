#pragma once
// The native methods of the Java class
// "com/game/framework/facebook/FacebookHelper". The Java side calls them on
// the GL thread; they hand the data to FacebookHelper, UsersManager and
// GameRequestsManager on the thread they run on.
#include "engine/jni/JniTypes.h"

#define VG_JNI_EXPORT __attribute__((visibility("default")))

extern "C" {
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnLogin(JNIEnv* env, jclass clazz,
                                                                                 jboolean success);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnLogout(JNIEnv* env, jclass clazz,
                                                                                  jboolean success);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnShare(JNIEnv* env, jclass clazz,
                                                                                 jint result);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestPost(JNIEnv* env, jclass clazz,
                                                                                           jint result);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnGameRequestFetched(JNIEnv* env, jclass clazz,
                                                                                              jstring json);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeOnRequestDeleted(JNIEnv* env, jclass clazz,
                                                                                          jstring requestId,
                                                                                          jboolean success);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeSetToken(JNIEnv* env, jclass clazz,
                                                                                  jstring token);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeSetUser(JNIEnv* env, jclass clazz, jstring id,
                                                                                 jstring name, jstring picUrl);
// The names and picture arrays must be at least as long as the ids array;
// otherwise the call is refused (logged) and the friends stay as they were.
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeSetFriends(JNIEnv* env, jclass clazz,
                                                                                    jobjectArray ids,
                                                                                    jobjectArray names,
                                                                                    jobjectArray picUrls);
VG_JNI_EXPORT void Java_com_game_framework_facebook_FacebookHelper_nativeSetAllFriends(JNIEnv* env, jclass clazz,
                                                                                       jobjectArray ids,
                                                                                       jobjectArray names,
                                                                                       jobjectArray picUrls);
}

// Makes the entry points known to the Java side through the JNI helper (the
// desktop's Java side has no lookup by symbol name); false (logged) when the
// registration is refused.
bool registerFacebookJniEntryPoints();
