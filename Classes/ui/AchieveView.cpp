#include "ui/AchieveView.h"

AchieveView* AchieveView::create(int achvId) {
    auto* node = new AchieveView();
    if (node->init(achvId)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool AchieveView::init(int) { return eng::Node::init(); }
