#pragma once
// The battle-mode screen's cup information: one picture in the dialog frame,
// closed by the dialog's close button.
#include "ui/PopupDialog.h"

namespace eng {
class Sprite;
}

class BattleInfoPopup : public PopupDialog {
public:
    static constexpr float WIDTH = 408.f;
    static constexpr float HEIGHT = 574.f;

    static BattleInfoPopup* create();
    bool init() override;
    eng::Sprite* getPicture() const { return _picture; }

protected:
    BattleInfoPopup() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _picture = nullptr;
};
