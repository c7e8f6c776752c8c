/*
 * Forwards each call to a static Java method without arguments, found by class name, method name
 * and JNI signature: "()V" returns nothing, "()Z" a boolean.
 */
#include "utils/AdUtil.h"

#include "engine/jni/JniHelper.h"

namespace {
// These names must match the Java classes exactly. A rename on the Java side still compiles here
// and shows only at run time.
const char* const AD_HELPER = "com/game/vigilor3/AdHelper";
const char* const PROMLY = "com/promly/Promly";
const char* const PROMLY_BANNER = "com/promly/ad/banner/PromlyBanner";
}  // namespace

void AdUtil::showBannerAdBottom() { eng::JniHelper::callStaticVoidMethod(AD_HELPER, "showBannerAdBottom", "()V"); }

void AdUtil::showBannerAdBottomLeft() {
    eng::JniHelper::callStaticVoidMethod(AD_HELPER, "showBannerAdBottomLeft", "()V");
}

void AdUtil::hideBannerAd() { eng::JniHelper::callStaticVoidMethod(PROMLY_BANNER, "hideAd", "()V"); }

void AdUtil::showAd() { eng::JniHelper::callStaticVoidMethod(PROMLY, "showAd", "()V"); }

void AdUtil::showVideoAd() { eng::JniHelper::callStaticVoidMethod(PROMLY, "showVideoAd", "()V"); }

bool AdUtil::isVideoAdReady() { return eng::JniHelper::callStaticBooleanMethod(PROMLY, "isVideoAdReady", "()Z"); }
