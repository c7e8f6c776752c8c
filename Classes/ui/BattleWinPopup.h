#pragma once
// The battle's result popup. This version shows only the outcome; the
// rewards and the way back to the menus come with the menu screens.
#include "ui/PopupNode.h"

class BattleWinPopup : public PopupNode {
public:
    // win: a won battle; isVirtual: the scene that shows it is the
    // opponent's.
    static BattleWinPopup* create(bool win, bool isVirtual);
    using PopupNode::init;
    virtual bool init(bool win, bool isVirtual);
    bool isWin() const { return _win; }
    bool getVirtual() const { return _virtual; }

protected:
    BattleWinPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool _win = false;
    bool _virtual = false;
};
