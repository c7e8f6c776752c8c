#pragma once
// Device identifiers from the Java side; "" when it cannot be reached.
#include <string>

class AndroidDeviceUtil {
public:
    static std::string getAndroidDeviceIdJNI();
    // A new unique id for the player.
    static std::string getNewUuidJNI();
};
