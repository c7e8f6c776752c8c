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
};
