#pragma once
// Picks the sprite class of a monster model. No state.
#include "Model/MonsterModel.h"

class Monster;
class MonsterSprite;
class MonsterSpriteProperty;

class MonsterSpriteFactory {
public:
    MonsterSpriteFactory() = delete;
    // An autoreleased sprite of the model's class initialised with the
    // property and the monster, or nullptr when that fails.
    static MonsterSprite* create(MonsterType modelId, MonsterSpriteProperty* property, Monster* monster);
};
