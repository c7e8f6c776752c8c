/*
 * Fetches identifier strings from static methods of one Java helper class.
 */
#include "utils/AndroidDeviceUtil.h"

#include "engine/jni/JniHelper.h"

namespace {
const char* const DEVICE_ID_HELPER = "com/game/vigilor3/DeviceIdHelper";
}

std::string AndroidDeviceUtil::getAndroidDeviceIdJNI() {
    // The signature stands for no arguments and a String result; it must change together with the
    // Java method.
    return eng::JniHelper::callStaticStringMethod(DEVICE_ID_HELPER, "getDeviceId", "()Ljava/lang/String;");
}

std::string AndroidDeviceUtil::getNewUuidJNI() {
    return eng::JniHelper::callStaticStringMethod(DEVICE_ID_HELPER, "getNewUuid", "()Ljava/lang/String;");
}
