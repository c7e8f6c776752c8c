#pragma once
// The registry of monster models and the factory of monsters. At start-up
// it reads the model file ("data/model.cfg") into one MonsterSpriteProperty
// per model id; in a battle it turns a monster kind id into a Monster of the
// right class with the right sprite, reusing a pooled one of the kind when
// there is one. GL thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/PointF.h"
#include "sprite/monster/MonsterSpriteProperty.h"

class Monster;
class MonsterConfigItem;
class MonsterSprite;

class MonsterCenter {
public:
    static constexpr const char* MODEL_FILE = "data/model.cfg";

    static MonsterCenter* getInstance();

    // Reads the file and fills the registry; a later model of the same id
    // replaces the earlier one. False (logged, registry unchanged) when the
    // file cannot be read or is not a JSON object.
    bool loadData(const char* path);
    // The same from text already in memory.
    bool loadText(const std::string& text);
    // Forgets every model.
    void clear() { _properties.clear(); }

    MonsterSpriteProperty* getSpriteProperty(int modelId) const;
    const MonsterConfigItem* getMonsterConfigItem(int kindId) const;
    // An autoreleased monster of the kind, or nullptr when the kind or its
    // model is unknown.
    Monster* createMonster(int kindId, const PointF& position, int hp, int attack);
    // A picture of the model without a monster (menus).
    MonsterSprite* createMonsterSprite(int modelId);
    // The "tutorial_resist" rows of the stage: (monster kind id, body_rate).
    std::vector<std::pair<int, float>> getTutorialByStageId(int stage) const;

    const std::map<int, std::unique_ptr<MonsterSpriteProperty>>& getProperties() const { return _properties; }

private:
    MonsterCenter() = default;

    std::map<int, std::unique_ptr<MonsterSpriteProperty>> _properties;
};
