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
    const eng::Size size(400.f, 320.f);
    setContentSize(size);
    getEventDispatcher()->addCustomEventListener(EVENT_LOADING_OVER, [this](eng::EventCustom*) { onCloseCallback(); });
    if (eng::Label* label =
            VigilorUtil::createTTF("Loading...", FontsConst::COOPERBLACKSTD, 28.f, eng::Color3B::WHITE)) {
        label->enableGlow(eng::Color4B(0, 0, 255, 255));
        // In the middle of the box, so the text is where the box is put.
        label->setPosition(size.width / 2.f, size.height / 2.f);
        addChild(label);
    }
    return true;
}

void LoadingPopup::onCloseCallback() { SceneManager::getInstance()->removePopup(this); }
