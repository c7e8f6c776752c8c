#include "ui/BattleWinPopup.h"

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "utils/LayoutUtil.h"

BattleWinPopup* BattleWinPopup::create(bool win, bool isVirtual) {
    return eng::createWithInit<BattleWinPopup>(win, isVirtual);
}

bool BattleWinPopup::init(bool win, bool isVirtual) {
    if (!PopupNode::init()) return false;
    _win = win;
    _virtual = isVirtual;
    setContentSize(eng::Size(400.f, 120.f));
    if (LabelEx* label = LabelManager::createLabel(win ? "Victory" : "Defeat", 0, 48, eng::Color3B(255, 255, 255), false)) {
        addChild(label);
        LayoutUtil::layoutParentCenter(label);
    }
    return true;
}
