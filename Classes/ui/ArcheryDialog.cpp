#include "ui/ArcheryDialog.h"

ArcheryDialog* ArcheryDialog::create(int mode) {
    auto* node = new ArcheryDialog();
    if (node->init(mode)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ArcheryDialog::init(int) { return VigilorUI::init(); }
