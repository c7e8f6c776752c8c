/*
 * Computes battle draw order and the monsters' area from the director's current window size on
 * each call.
 */
#include "common/GameCommon.h"

#include "common/Constants.h"
#include "engine/scene/Director.h"

int GameCommon::getBattleZOrder(float y) {
    // In a window 614 high, y 100 gives 524 and y 300 gives 324.
    return int(eng::Director::getInstance()->getWinSize().height - y + 10.f);
}

eng::Rect GameCommon::getBattleArea() {
    const float left = float(Constants::MONSTER_HIT_WALL_X);
    return eng::Rect(left, 106.f, eng::Director::getInstance()->getWinSize().width - left, 400.f);
}
