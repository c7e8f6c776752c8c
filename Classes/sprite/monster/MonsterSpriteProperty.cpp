/*
 * Looks up frames and delays by state; a state outside 0 to 11 gives an empty list or 0.
 */
#include "sprite/monster/MonsterSpriteProperty.h"

const std::vector<std::string>& MonsterSpriteProperty::getFrames(int status) const {
    // Static because the result is a reference, which must outlive the call.
    static const std::vector<std::string> none;
    return status >= 0 && status < ANIMATION_COUNT ? _frames[status] : none;
}

float MonsterSpriteProperty::getDelay(int status) const {
    return status >= 0 && status < ANIMATION_COUNT ? _delays[status] : 0.f;
}
