#include "ui/AchieveView.h"

AchieveView* AchieveView::create(int achvId) {
    return eng::createWithInit<AchieveView>(achvId);
}

bool AchieveView::init(int) { return eng::Node::init(); }
