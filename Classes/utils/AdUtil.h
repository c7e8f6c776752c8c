#pragma once
// The advert bridge to the Java side. Only AdManager calls it.

class AdUtil {
public:
    static void showBannerAdBottom();
    static void showBannerAdBottomLeft();
    static void hideBannerAd();
    static void showAd();
    static void showVideoAd();
    // false when the Java side cannot be reached.
    static bool isVideoAdReady();
};
