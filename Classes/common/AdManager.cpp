#include "common/AdManager.h"

#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "common/SceneManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "utils/AdUtil.h"

AdManager* AdManager::getInstance() {
    static AdManager instance;
    return &instance;
}

void AdManager::init() { _bannerShown = false; }

bool AdManager::isAdFree() const { return GameDocument::getInstance()->isAdFree(); }

bool AdManager::isAdVisible() const {
    return !isAdFree() && SceneManager::getInstance()->getTutorialDlg() == nullptr;
}

void AdManager::showBannerAdBottom() {
    if (!isAdVisible()) return;
    AdUtil::showBannerAdBottom();
    _bannerShown = true;
}

void AdManager::showBannerAdBottomLeft() {
    if (!isAdVisible()) return;
    AdUtil::showBannerAdBottomLeft();
    _bannerShown = true;
}

void AdManager::hideBannerAd() {
    if (!_bannerShown) return;
    AdUtil::hideBannerAd();
    _bannerShown = false;
}

void AdManager::showAd() {
    if (isAdVisible()) AdUtil::showAd();
}

void AdManager::showVideoAd() { AdUtil::showVideoAd(); }

bool AdManager::isVideoAdReady() { return AdUtil::isVideoAdReady(); }

void AdManager::videoAdReady() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_VIDEOAD_CHECK);
}

void AdManager::videoAdComplete() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_VIDEOAD_COMPLETE);
}
