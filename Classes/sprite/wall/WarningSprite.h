#pragma once
// The banner shown before a boss: two bars of moving tiles and the warning
// picture, tinting between yellow and red.
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class WarningSprite : public eng::Node {
public:
    static constexpr const char* BAR_TILE = "images/ui/battle/warning_bar_unit.png";
    static constexpr const char* PICTURE = "images/ui/battle/warning.png";

    static WarningSprite* create();
    ~WarningSprite() override;
    bool init() override;
    void startAction();

protected:
    WarningSprite() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    eng::Node* createBar(float& tileWidth);

    eng::Node* _topBar = nullptr;
    eng::Node* _bottomBar = nullptr;
    eng::Sprite* _picture = nullptr;
};
