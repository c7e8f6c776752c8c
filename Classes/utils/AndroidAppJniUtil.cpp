/*
 * Passes permission and purchase requests to static Java methods through JNI.
 */
#include "utils/AndroidAppJniUtil.h"

#include "engine/jni/JniHelper.h"

void AndroidAppJniUtil::requestPermission() {
    eng::JniHelper::callStaticVoidMethod("com/game/vigilor3/AppActivity", "requestPermissions", "()V");
}

bool AndroidAppJniUtil::purchaseItem(const std::string& productId, const std::string& payload) {
    // The Java method returns void, so the result only says whether the call was made, never
    // whether the purchase succeeded.
    return eng::JniHelper::callStaticVoidMethod("com/game/vigilor3/billing/PurchaseHelper", "purchaseItem",
                                         "(Ljava/lang/String;Ljava/lang/String;)V", productId, payload);
}
