/*
 * Passes requests straight down to AdUtil and sends its callbacks up through the director's event
 * dispatcher, so screens need not know the bridge.
 */
#include "common/AdManager.h"

#include "common/Constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "utils/AdUtil.h"

AdManager* AdManager::getInstance() {
    static AdManager instance;
    return &instance;
}

void AdManager::init() { _bannerShown = false; }

void AdManager::showVideoAd() { AdUtil::showVideoAd(); }

bool AdManager::isVideoAdReady() { return AdUtil::isVideoAdReady(); }

// The event carries no state; a listener can ask isVideoAdReady for it.
void AdManager::videoAdReady() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_VIDEOAD_CHECK);
}

void AdManager::videoAdComplete() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_VIDEOAD_COMPLETE);
}
