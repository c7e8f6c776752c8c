#pragma once
// The shop screen, opened at a tab.
#include "ui/VigilorUI.h"

class ShopDialog : public VigilorUI {
public:
    static ShopDialog* create(int tab);
    using VigilorUI::init;
    bool init(int tab);

protected:
    ShopDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
