#pragma once
// What the statistics client asks of the platform: device and application
// facts for every batch, the install referrer check and the advertising id
// (reported back later through the Java entry points).
#include <string>

class StatisticsUtl {
public:
    virtual ~StatisticsUtl() = default;

    virtual std::string getDeviceID() = 0;
    virtual std::string getDeviceInfo() = 0;
    virtual std::string getPackageName() = 0;
    virtual int getVersionCode() = 0;
    virtual std::string getVersionName() = 0;
    virtual void checkReferrerAfterInit() = 0;
    virtual void getAdsID() = 0;

    // The Java side's implementation.
    static StatisticsUtl* getInstance();
};
