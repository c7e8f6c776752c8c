#pragma once
// The panel over the player's paused battle: a dark veil, a framed box and
// the home, restart and continue buttons. Leaving the battle from here
// counts as a lost battle. While visible it swallows every touch; hidden,
// it lets them through.
#include "ui/VigilorUI.h"

namespace eng {
class LayerColor;
class MenuItemSprite;
class Ref;
class Scale9Sprite;
}  // namespace eng

class PausePanel : public VigilorUI {
public:
    static PausePanel* create();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    bool initBackground() override;
    bool initItems() override;
    void layout() override;
    virtual void homeCallback(eng::Ref* sender);
    virtual void restartCallback(eng::Ref* sender);
    virtual void continueCallback(eng::Ref* sender);

    // Ends the battle as lost.
    void conclude();

    eng::MenuItemSprite* getHomeButton() const { return _homeBtn; }
    eng::MenuItemSprite* getRestartButton() const { return _restartBtn; }
    eng::MenuItemSprite* getContinueButton() const { return _continueBtn; }

protected:
    PausePanel() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void leaveSound();

    eng::LayerColor* _veil = nullptr;
    eng::Scale9Sprite* _frame = nullptr;
    eng::MenuItemSprite* _homeBtn = nullptr;
    eng::MenuItemSprite* _restartBtn = nullptr;
    eng::MenuItemSprite* _continueBtn = nullptr;
};
