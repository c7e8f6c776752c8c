#include "ui/ShopDialog.h"

ShopDialog* ShopDialog::create(int tab) {
    return eng::createWithInit<ShopDialog>(tab);
}

bool ShopDialog::init(int) { return VigilorUI::init(); }
