#pragma once
// Decides whether adverts may show and forwards the requests to the advert
// bridge; the bridge's callbacks become custom events for the screens that
// offer a rewarded video.

class AdManager {
public:
    static AdManager* getInstance();

    // At launch: no banner shown.
    void init();
    bool isBannerShown() const { return _bannerShown; }

    // Always offered, advert-free or not.
    void showVideoAd();
    bool isVideoAdReady();

    // From the Java side's callbacks: dispatch "event_videoad_check" and
    // "event_videoad_complete", without data.
    void videoAdReady();
    void videoAdComplete();

private:
    AdManager() = default;
    bool _bannerShown = false;
};
