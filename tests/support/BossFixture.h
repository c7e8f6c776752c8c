#pragma once
// The headless battle field of the monster tests with the bosses and the
// special monsters on it: test models under their real model ids (the
// class follows the model), the frames and pictures they show by name, the
// boss parameter table, and the real asset pack for their skeletal
// animations (the dragon's flames, the boss death).
#include <functional>

#include "Model/EquipAttribute.h"
#include "common/TexturesConst.h"
#include "controllers/SkillAttribute.h"
#include "engine/armature/Armature.h"
#include "engine/base/FileUtils.h"
#include "sprite/monster/MonsterDebuffContainer.h"
#include "support/MonsterFixture.h"
#include "utils/Random.h"

namespace boss_test {

using namespace monster_test;

// Kinds: the model id + 1000; 1206 a beamon that resists stuns, 1406 a
// dragon that no freeze holds.
enum Kind {
    FROG = 1101,
    CHOMPER = 1104,
    GHOST = 1105,
    BEAMON = 1205,
    BEAMON_STUN_RES = 1206,
    BARBARIAN = 1305,
    DRAGON = 1405,
    DRAGON_FREEZE_IMMUNE = 1406
};
// Boss grades of the "boss_param" table.
enum Grade { GRADE_30 = 2, GRADE_8 = 3, GRADE_3 = 4, GRADE_NONE = 9 };

// The monster tests' model 902 (walk, both attacks, a death of its own)
// under each model id; the chomper has no walk.
inline std::string bossModelText() {
    const json flyer = json::parse(modelText())["902"];
    json walker = flyer;
    walker["animations"].erase("attack2_raise");
    walker["animations"].erase("attack2_close");
    json plant = walker;
    plant["animations"].erase("move");
    plant["init_img"] = "chomper_born_001.png";
    return json{{"101", walker}, {"104", plant}, {"105", flyer}, {"205", walker}, {"305", walker}, {"405", flyer}}
        .dump();
}

class BossFieldTest : public MonsterFieldTest {
protected:
    void SetUp() override {
        MonsterFieldTest::SetUp();
        json monsters = monsterTable();
        for (int kind : {FROG, CHOMPER, GHOST, BEAMON, BARBARIAN, DRAGON})
            monsters.push_back(monsterRow(kind, kind - 1000));
        monsters.push_back(monsterRow(BEAMON_STUN_RES, 205, {{"stun_res", 500}}));
        monsters.push_back(monsterRow(DRAGON_FREEZE_IMMUNE, 405, {{"frozen_res", 1000}}));
        json params = json::array({{{"param_id", GRADE_30}, {"skill_param", 30}},
                                   {{"param_id", GRADE_8}, {"skill_param", 8}},
                                   {{"param_id", GRADE_3}, {"skill_param", 3}}});
        // Equipment 11 is a bow: arrows meet the ghost's fading.
        json shows = json::array({{{"project_id", 11}, {"position", 1}, {"element", 0}, {"unlock_stage", 0}}});
        config_test::loadFresh({{"monster", monsters}, {"boss_param", params}, {"project_show", shows}});
        ASSERT_TRUE(MonsterCenter::getInstance()->loadText(bossModelText()));
        addNamedFrames();
        // The skeletal animations come from the build's asset pack.
        _searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths(
            {VIGILOR_BINARY_DIR "/Resources", VIGILOR_SOURCE_DIR "/Resources"});
    }

    void TearDown() override {
        MonsterFieldTest::TearDown();
        eng::FileUtils::getInstance()->setSearchPaths(_searchPaths);
    }

    static void addNamedFrames() {
        eng::Texture2D* sheet = eng::TextureCache::getInstance()->getTextureForKey("monster_test_sheet");
        ASSERT_NE(sheet, nullptr);
        auto* cache = eng::SpriteFrameCache::getInstance();
        std::vector<std::string> names = {"barbarian_move_003.png",      "beamon_move_002.png",
                                          "fiery_dragon_attack_001.png", "fiery_dragon_hitted_001.png",
                                          "night_ghost_dead_001.png",    TexturesConst::CHOMPER_SEED};
        char name[128];
        for (int i = 1; i <= 6; ++i) {
            std::snprintf(name, sizeof name, "beamon_roar_%03d.png", i);
            names.emplace_back(name);
        }
        for (int i = 1; i <= 3; ++i) {
            for (const char* prefix : {"fiery_dragon_cast", "chomper_born"}) {
                std::snprintf(name, sizeof name, "%s_%03d.png", prefix, i);
                names.emplace_back(name);
            }
        }
        for (const char* path : {TexturesConst::FIERY_DRAGON_STORAGE_001, TexturesConst::FIERY_DRAGON_STORAGE_002,
                                 TexturesConst::FIERY_DRAGON_STORAGE_003, TexturesConst::NIGHT_GHOST_CHARGE_BALL_001,
                                 TexturesConst::NIGHT_GHOST_CHARGE_BALL_002, TexturesConst::NIGHT_GHOST_CHARGE_BALL_003,
                                 TexturesConst::NIGHT_GHOST_CHARGE_BALL_004, TexturesConst::NIGHT_GHOST_CHARGE_BALL_005,
                                 TexturesConst::NIGHT_GHOST_CHARGE_BALL_006})
            names.emplace_back(path);
        for (const std::string& n : names)
            cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect(0, 0, 100, 80)), n);
    }

    // A monster of the kind at its grade, entered and on the field.
    template <class T = Monster>
    T* enter(int kind, int grade = 0, PointF at = PointF(600.f, 200.f), int hp = 100, int attack = 10) {
        Monster* monster = spawn(kind, at, hp, attack);
        if (!monster) return nullptr;
        monster->setBossParam(grade);
        app.step();
        return dynamic_cast<T*>(monster);
    }

    // The skeletal animations on the monster layer.
    int armaturesOnField() const {
        int n = 0;
        for (eng::Node* child : field->layer()->getChildren())
            if (dynamic_cast<eng::Armature*>(child)) ++n;
        return n;
    }

    // The first seed from 1 whose stream satisfies the predicate.
    static long long seedWhere(const std::function<bool(Random&)>& predicate) {
        for (long long seed = 1; seed < 2000000; ++seed) {
            Random r(seed);
            if (predicate(r)) return seed;
        }
        return -1;
    }

    // The next draws of every one of the player's streams, taken from copies.
    static std::vector<int> peekPlayerStreams() {
        std::vector<int> out;
        for (const Random* r : {&RandomManager::_battleRandom, &RandomManager::_skillRandom,
                                &RandomManager::_missionFormRandom, &RandomManager::_monsterLocationRandom,
                                &RandomManager::_bossLocationRandom, &RandomManager::_bossActionRandom}) {
            Random copy = *r;
            out.push_back(copy.nextInt(1 << 30));
        }
        return out;
    }

private:
    std::vector<std::string> _searchPaths;
};

inline EquipAttribute bow(int atk, int repel = 0, int fatal = 0) {
    EquipAttribute e;
    e.id = 11;
    e.atk = atk;
    e.multiple = 1;
    e.repel = repel;
    e.fatal = fatal;
    return e;
}

inline SkillAttribute skill(int atk, bool breaks, int debuffType = -1, float duration = 0.f) {
    SkillAttribute s;
    s.value = atk;
    s.breakFlag = breaks;
    if (debuffType >= 0) {
        s.hasDebuff = true;
        s.debuffType = debuffType;
        s.duration = duration;
        s.damageFreq = 1.f;
    }
    return s;
}

}  // namespace boss_test
