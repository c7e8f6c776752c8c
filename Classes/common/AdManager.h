#pragma once
// Decides whether adverts may show and forwards the requests to the advert
// bridge; the bridge's callbacks become custom events for the screens that
// offer a rewarded video.
//
// Adverts show only while the player is not advert-free (a purchase in the
// save document) and no tutorial dialog is on screen. A rewarded video is
// always offered: the player asks for it.

class AdManager {
public:
    static AdManager* getInstance();

    // At launch: no banner shown.
    void init();
    bool isBannerShown() const { return _bannerShown; }

    // The save document's advert-free flag.
    bool isAdFree() const;
    // Not advert-free and no tutorial dialog on screen.
    bool isAdVisible() const;

    // When adverts may show: the banner at the bottom (or bottom left), and
    // it counts as shown. Otherwise nothing, the flag as it was.
    void showBannerAdBottom();
    void showBannerAdBottomLeft();
    // Only a banner shown here is hidden.
    void hideBannerAd();
    // When adverts may show: an interstitial advert.
    void showAd();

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
