/*
 * Answers each platform question with one static Java call, made afresh every time because nothing
 * is cached here.
 */
#include "stats/StatisticsAndroidUtil.h"

#include "engine/jni/JniHelper.h"

namespace {
// The JNI signature of a method without arguments that returns a String.
const char* const STRING_RESULT = "()Ljava/lang/String;";

std::string callString(const char* method) {
    return eng::JniHelper::callStaticStringMethod(StatisticsAndroidUtil::UTIL_CLASS_NAME, method, STRING_RESULT);
}
}  // namespace

std::string StatisticsAndroidUtil::getDeviceID() { return callString("getUUID"); }
std::string StatisticsAndroidUtil::getDeviceInfo() { return callString("getDeviceInfo"); }
std::string StatisticsAndroidUtil::getPackageName() { return callString("getPackageName"); }
std::string StatisticsAndroidUtil::getVersionName() { return callString("getVersionName"); }

int StatisticsAndroidUtil::getVersionCode() {
    return eng::JniHelper::callStaticIntMethod(1, UTIL_CLASS_NAME, "getVersionCode", "()I");
}

void StatisticsAndroidUtil::checkReferrerAfterInit() {
    eng::JniHelper::callStaticVoidMethod(UTIL_CLASS_NAME, "checkReferrerAfterInit", "()V");
}

// Returns nothing: the id arrives later, when Java calls onFetchAdid, which passes it to
// Stats::setAdID.
void StatisticsAndroidUtil::getAdsID() { eng::JniHelper::callStaticVoidMethod(UTIL_CLASS_NAME, "getAdid", "()V"); }
