#pragma once
// A waiting box that closes itself when the custom event "LoadingOver" is
// dispatched. It does not take touches.
#include "ui/PopupNode.h"

namespace eng {
class EventListenerCustom;
}

class LoadingPopup : public PopupNode {
public:
    static constexpr const char* EVENT_LOADING_OVER = "LoadingOver";

    static LoadingPopup* create();
    bool init() override;
    void onCloseCallback();

protected:
    LoadingPopup() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    ~LoadingPopup() override;
};
