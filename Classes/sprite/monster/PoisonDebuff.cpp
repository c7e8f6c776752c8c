/*
 * Attaches the poison at the sprite's low anchor without making an effect.
 */
#include "sprite/monster/PoisonDebuff.h"

#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"

void PoisonDebuff::startAnimation() {
    attachToSprite(MonsterSprite::LOCATION_ANCHOR_LOW);
}
