#pragma once
// The native methods the application's Java classes call. They run on the
// GL thread.
#include "engine/jni/JniTypes.h"

extern "C" {
// com.game.vigilor3.AdHelper: a rewarded video is ready / was watched.
__attribute__((visibility("default"))) void Java_com_game_vigilor3_AdHelper_nativeVideoAdReady(JNIEnv* env,
                                                                                               jclass clazz);
__attribute__((visibility("default"))) void Java_com_game_vigilor3_AdHelper_nativeVideoAdComplete(JNIEnv* env,
                                                                                                  jclass clazz);
// com.game.vigilor3.AppJniHelper: the running total of free crystals granted.
__attribute__((visibility("default"))) void Java_com_game_vigilor3_AppJniHelper_nativeVerifyFreeCrystal(JNIEnv* env,
                                                                                                        jclass clazz,
                                                                                                        jstring total);
// com.game.vigilor3.billing.PurchaseHelper: the store's report on a purchase
// ("success", "failure" or "cancel"), its product id and the payload it was
// started with.
__attribute__((visibility("default"))) void Java_com_game_vigilor3_billing_PurchaseHelper_nativePurchaseResult(
    JNIEnv* env, jclass clazz, jstring status, jstring productId, jstring payload);
}

// Makes the entry points known to the Java side through the JNI helper. The
// desktop's Java side has no lookup by symbol name, so the native start-up
// calls this once; false (logged) when a registration is refused.
bool registerJniEntryPoints();
