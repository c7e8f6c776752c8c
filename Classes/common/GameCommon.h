#pragma once
// Battle constants derived from the window (the director's design size).
#include "engine/base/Geometry.h"

class GameCommon {
public:
    // Window height - y + 10, truncated: lower actors are drawn in front.
    static int getBattleZOrder(float y);
    // Where monsters move: from the wall's hit line to the right edge,
    // 106 to 506 high.
    static eng::Rect getBattleArea();
};
