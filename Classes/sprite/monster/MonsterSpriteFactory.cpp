/*
 * Chooses which sprite class pictures a monster: models 104, 205 and 405 get a class of their own,
 * and the default is the plain MonsterSprite.
 */
#include "sprite/monster/MonsterSpriteFactory.h"

#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/particular/BeamonSprite.h"
#include "sprite/monster/particular/ChomperSprite.h"
#include "sprite/monster/particular/FieryDragonSprite.h"

MonsterSprite* MonsterSpriteFactory::create(MonsterType modelId, MonsterSpriteProperty* property, Monster* monster) {
    switch (modelId) {
        case 104: return ChomperSprite::create(property, monster);
        // Beamon casts its sprite to this class to roar; with another sprite it goes straight from
        // the leap to the charge.
        case 205: return BeamonSprite::create(property, monster);
        case 405: return FieryDragonSprite::create(property, monster);
        default: return MonsterSprite::create(property, monster);
    }
}
