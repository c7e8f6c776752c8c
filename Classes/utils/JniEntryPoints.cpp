/*
 * Passes calls from the application's Java classes into the game: video-ad events go to the
 * AdManager singleton, and the free-crystal total and purchase reports go to IAPHelper. Java
 * strings become C++ strings here, so the receivers get no JNI string types.
 * registerJniEntryPoints binds these same functions by class, name and signature.
 */
#include "utils/JniEntryPoints.h"

#include "common/AdManager.h"
#include "controllers/IAPHelper.h"
#include "engine/jni/JniHelper.h"
#include "social/FacebookJniEntryPoints.h"

extern "C" {

void Java_com_game_vigilor3_AdHelper_nativeVideoAdReady(JNIEnv*, jclass) {
    AdManager::getInstance()->videoAdReady();
}

void Java_com_game_vigilor3_AdHelper_nativeVideoAdComplete(JNIEnv*, jclass) {
    AdManager::getInstance()->videoAdComplete();
}

void Java_com_game_vigilor3_AppJniHelper_nativeVerifyFreeCrystal(JNIEnv*, jclass, jstring total) {
    IAPHelper::verifyFreeCrystal(eng::JniHelper::jstringToString(total));
}

void Java_com_game_vigilor3_billing_PurchaseHelper_nativePurchaseResult(JNIEnv*, jclass, jstring status,
                                                                        jstring productId, jstring payload) {
    IAPHelper::onPurchaseResult(eng::JniHelper::jstringToString(status), eng::JniHelper::jstringToString(productId),
                                eng::JniHelper::jstringToString(payload));
}
}

bool registerJniEntryPoints() {
    // Each name and signature must match the Java declaration exactly. The signature leaves out
    // JNIEnv and jclass: "()V" takes nothing and returns void, and each Ljava/lang/String; stands
    // for one jstring.
    const bool ads = eng::JniHelper::registerNatives(
        "com/game/vigilor3/AdHelper",
        {{"nativeVideoAdReady", "()V", reinterpret_cast<void*>(&Java_com_game_vigilor3_AdHelper_nativeVideoAdReady)},
         {"nativeVideoAdComplete", "()V",
          reinterpret_cast<void*>(&Java_com_game_vigilor3_AdHelper_nativeVideoAdComplete)}});
    const bool app = eng::JniHelper::registerNatives(
        "com/game/vigilor3/AppJniHelper",
        {{"nativeVerifyFreeCrystal", "(Ljava/lang/String;)V",
          reinterpret_cast<void*>(&Java_com_game_vigilor3_AppJniHelper_nativeVerifyFreeCrystal)}});
    const bool store = eng::JniHelper::registerNatives(
        "com/game/vigilor3/billing/PurchaseHelper",
        {{"nativePurchaseResult", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
          reinterpret_cast<void*>(&Java_com_game_vigilor3_billing_PurchaseHelper_nativePurchaseResult)}});
    // The Facebook bridge's reports (login, user, friends) come the same way.
    const bool facebook = registerFacebookJniEntryPoints();
    // All four results are in hand by now, so a refusal in one group does not keep the others from
    // being registered.
    return ads && app && store && facebook;
}
