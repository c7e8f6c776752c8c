#include "ui/ShopDialog.h"

ShopDialog* ShopDialog::create(int tab) {
    auto* node = new ShopDialog();
    if (node->init(tab)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ShopDialog::init(int) { return VigilorUI::init(); }
