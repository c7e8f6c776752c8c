#include "sprite/monster/MonsterSpriteFactory.h"

#include "sprite/monster/MonsterSprite.h"

MonsterSprite* MonsterSpriteFactory::create(MonsterType /*modelId*/, MonsterSpriteProperty* property,
                                            Monster* monster) {
    // The sprites of the bosses with pictures of their own join here by model id.
    return MonsterSprite::create(property, monster);
}
