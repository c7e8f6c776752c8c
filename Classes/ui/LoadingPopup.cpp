#include "ui/LoadingPopup.h"

#include "common/FontsConst.h"
#include "common/SceneManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/label/Label.h"
#include "utils/VigilorUtil.h"

LoadingPopup* LoadingPopup::create() {
    return eng::createWithInit<LoadingPopup>();
}

LoadingPopup::~LoadingPopup() { getEventDispatcher()->removeCustomEventListeners(EVENT_LOADING_OVER); }

bool LoadingPopup::init() {
    // Not a modal popup: no touch capture, anchor left at the corner.
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(400.f, 320.f));
    getEventDispatcher()->addCustomEventListener(EVENT_LOADING_OVER, [this](eng::EventCustom*) { onCloseCallback(); });
    if (eng::Label* label =
            VigilorUtil::createTTF("Loading...", FontsConst::COOPERBLACKSTD, 28.f, eng::Color3B::WHITE)) {
        label->enableGlow(eng::Color4B(0, 0, 255, 255));
        label->setPosition(0.f, 0.f);
        addChild(label);
    }
    return true;
}

void LoadingPopup::onCloseCallback() { SceneManager::getInstance()->removePopup(this); }
