#pragma once
// StatisticsUtl through static methods of the Java class UTIL_CLASS_NAME. A
// method that cannot be found answers "" (the version code 1) and is logged.
#include <string>

#include "stats/StatisticsUtl.h"

class StatisticsAndroidUtil : public StatisticsUtl {
public:
    static constexpr const char* UTIL_CLASS_NAME = "com/statistics/StatisticsUtil";

    std::string getDeviceID() override;
    std::string getDeviceInfo() override;
    std::string getPackageName() override;
    int getVersionCode() override;
    std::string getVersionName() override;
    void checkReferrerAfterInit() override;
    void getAdsID() override;
};
