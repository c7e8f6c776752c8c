/*
 * Turns the model file into sprite properties, and a monster kind id into a ready monster.
 * loadData hands its text to loadText, which fills one map keyed by model id; createMonster and
 * the property lookups read that map, so it has to be loaded before they can find anything. A kind
 * leads to its config row, then through BattleController to a model id, and that id picks both the
 * property and the class to build. The map owns the properties and hands out plain pointers, which
 * are good until clear() or a load that replaces the id.
 */
#include "sprite/monster/MonsterCenter.h"

#include <cstdio>
#include <cstdlib>

#include "common/RecycleManager.h"
#include "config/MonsterConfig.h"
#include "config/TutorialResistConfig.h"
#include "controllers/BattleController.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/particular/Barbarian.h"
#include "sprite/monster/particular/Beamon.h"
#include "sprite/monster/particular/Chomper.h"
#include "sprite/monster/particular/FieryDragon.h"
#include "sprite/monster/particular/Frog.h"
#include "sprite/monster/particular/NightGhost.h"
#include "utils/FileHelper.h"

namespace {

// The state an animation of the model file plays in; -1 for a name the
// monster has no use for.
int animationIndex(const std::string& name) {
    // The index later picks the slot in _frames and _delays; loadText skips an animation that gets
    // -1.
    static const struct {
        const char* name;
        int index;
    } names[] = {{"move", MONSTER_STATUS_MOVING},
                 {"attack_raise", MONSTER_STATUS_ATTACK_RAISE},
                 {"attack_close", MONSTER_STATUS_ATTACK_CLOSE},
                 {"wait", MONSTER_STATUS_IDLE},
                 {"die", MONSTER_STATUS_DEAD},
                 {"attack2_raise", MONSTER_STATUS_ATTACK2_RAISE},
                 {"attack2_close", MONSTER_STATUS_ATTACK2_CLOSE}};
    for (const auto& n : names) {
        if (name == n.name) return n.index;
    }
    return -1;
}

// The fallback counts when the key is absent altogether. A point that is present but lacks a
// coordinate gets 0 for it: {"x": 3} becomes (3, 0), whatever the fallback was.
PointF optPoint(const JSONNode& model, const char* key, const PointF& fallback) {
    if (model.find(key) == model.end()) return fallback;
    const JSONNode point = JSONHelper::opt(model, key);
    return PointF(JSONHelper::optFloat(point, "x", 0.f), JSONHelper::optFloat(point, "y", 0.f));
}

}  // namespace

MonsterCenter* MonsterCenter::getInstance() {
    static MonsterCenter instance;
    return &instance;
}

bool MonsterCenter::loadData(const char* path) {
    const std::string text = FileHelper::read(path ? path : "");
    // A null path is read as an empty one, and an empty file ends the same way as an unreadable
    // one.
    if (text.empty()) {
        eng::log("MonsterCenter: cannot read the model file %s", path ? path : "");
        return false;
    }
    return loadText(text);
}

bool MonsterCenter::loadText(const std::string& text) {
    JSONNode root;
    // Checked before the loop, so bad text leaves the models already loaded in place.
    if (!JSONNode::parse(text, root) || root.type() != JSON_NODE) {
        eng::log("MonsterCenter: the model file is not a JSON object");
        return false;
    }
    for (const JSONNode& model : root) {
        // Built apart from the map and moved in at the end of the pass; p stays valid because the
        // move hands over the pointer, not the object.
        auto property = std::make_unique<MonsterSpriteProperty>();
        MonsterSpriteProperty& p = *property;
        p._anchorPos = optPoint(model, "anchor", p._anchorPos);
        p._shadowPos = optPoint(model, "shadow", p._shadowPos);
        p._attackPos = optPoint(model, "attack", p._attackPos);
        // Kept beside the point because a missing key leaves _castPos at its default, which alone
        // does not tell whether the model gave one.
        p._hasCast = model.find("cast") != model.end();
        p._castPos = optPoint(model, "cast", p._castPos);
        p._bloodPos = optPoint(model, "blood", p._bloodPos);
        if (model.find("bodysize") != model.end()) {
            const JSONNode size = JSONHelper::opt(model, "bodysize");
            // Width and height are shares of the drawn picture, not pixels:
            // MonsterSprite::getBodySize multiplies them with the bounding box.
            p._bodySize = eng::Size(JSONHelper::optFloat(size, "w", 0.f), JSONHelper::optFloat(size, "h", 0.f));
        }
        p._isWaitAction = JSONHelper::optBool(model, "wait_action", false);
        p._path = JSONHelper::optString(model, "path");
        p._initImage = JSONHelper::optString(model, "init_img");
        const JSONNode animations = JSONHelper::opt(model, "animations");
        for (const JSONNode& animation : animations) {
            const int index = animationIndex(animation.name());
            if (index < 0) continue;
            const std::string prefix = JSONHelper::optString(animation, "name");
            const int count = JSONHelper::optInt(animation, "count", -1);
            const int first = JSONHelper::optInt(animation, "index", -1);
            // Numbers run from first to first + count - 1 with at least three digits: prefix
            // "walk", index 1 and count 3 give walk_001.png to walk_003.png. The sum is taken in
            // 64 bits so that large values cannot overflow int, and the default count of -1 with
            // the default index leaves the loop empty.
            for (long long n = first; n < static_cast<long long>(first) + count; ++n) {
                char name[256];
                std::snprintf(name, sizeof(name), "%s_%03lld.png", prefix.c_str(), n);
                p._frames[index].emplace_back(name);
            }
            p._delays[index] = JSONHelper::optFloat(animation, "delay", 0.f);
        }
        // Also taken when a "die" entry exists but yields no frames. The eight shared frames at
        // 0.1 s each make a death of 0.8 s.
        if (p._frames[MONSTER_STATUS_DEAD].empty()) {
            // The shared death effect stands in for a death of its own.
            p._ownDieAnimation = false;
            for (int n = 1; n <= 8; ++n) {
                char name[32];
                std::snprintf(name, sizeof(name), "die_effect_%03d.png", n);
                p._frames[MONSTER_STATUS_DEAD].emplace_back(name);
            }
            p._delays[MONSTER_STATUS_DEAD] = 0.1f;
        }
        // The entry's name is the model id; atoi turns a name without leading digits into 0.
        // Replacing an id frees the earlier property, to which living sprites hold a plain
        // pointer, so reload while none of that model is in use.
        _properties[std::atoi(model.name().c_str())] = std::move(property);
    }
    return true;
}

MonsterSpriteProperty* MonsterCenter::getSpriteProperty(int modelId) const {
    auto it = _properties.find(modelId);
    return it == _properties.end() ? nullptr : it->second.get();
}

const MonsterConfigItem* MonsterCenter::getMonsterConfigItem(int kindId) const {
    return MonsterConfig::getConfig()->getItemByConfigId(kindId);
}

Monster* MonsterCenter::createMonster(int kindId, const PointF& position, int hp, int attack) {
    const MonsterConfigItem* row = getMonsterConfigItem(kindId);
    // Without a row no model id is asked for, and a missing property ends the call before the pool
    // is touched.
    const int modelId = row ? BattleController::getInstance()->getMonsterModelId(kindId) : 0;
    MonsterSpriteProperty* property = row ? getSpriteProperty(modelId) : nullptr;
    if (!row || !property) {
        eng::log("MonsterCenter: no monster of kind %d (%s)", kindId, row ? "no model" : "no row");
        return nullptr;
    }
    // The pool is asked by kind, not by model, so a reused monster needs just the short init for a
    // new life.
    if (Monster* pooled = RecycleManager::getInstance()->getMonster(kindId)) {
        // The pool's reference became ours: hand the monster on autoreleased.
        pooled->init(position, hp, attack);
        pooled->autorelease();
        return pooled;
    }
    // Kinds that share a model share its class; a model without a class of its own becomes a plain
    // Monster.
    switch (modelId) {
        case 101: return Frog::create(row, property, position, hp, attack);
        case 104: return Chomper::create(row, property, position, hp, attack);
        case 105: return NightGhost::create(row, property, position, hp, attack);
        case 205: return Beamon::create(row, property, position, hp, attack);
        case 305: return Barbarian::create(row, property, position, hp, attack);
        case 405: return FieryDragon::create(row, property, position, hp, attack);
        default: return Monster::create(row, property, position, hp, attack);
    }
}

// With no monster behind it, the sprite's end-of-animation callbacks do nothing and updateHp
// creates no bar.
MonsterSprite* MonsterCenter::createMonsterSprite(int modelId) {
    MonsterSpriteProperty* property = getSpriteProperty(modelId);
    return property ? MonsterSprite::create(property, nullptr) : nullptr;
}

std::vector<std::pair<int, float>> MonsterCenter::getTutorialByStageId(int stage) const {
    std::vector<std::pair<int, float>> out;
    for (const TutorialResistConfigItem* row : TutorialResistConfig::getConfig()->getItemsByConfigId(stage))
        out.emplace_back(row->getMonster(), row->getBodyRate());
    return out;
}
