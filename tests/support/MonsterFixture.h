#pragma once
// A headless battle field for the monster tests: a scene holding a stand-in
// battle scene (MonsterField) whose monster layer the monsters walk on, a
// test wall (MonsterTarget) that records the blows it takes, a stand-in
// controller (MonsterOwner) that records deaths, two test models whose
// frames come from one in-memory sheet, and monster kinds that use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/config/ConfigFixture.h"
#include "battle/RandomManager.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/testkit/HeadlessApp.h"
#include "sprite/monster/FatalMask.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterOwner.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterTarget.h"

namespace monster_test {

using json = nlohmann::ordered_json;

// The test wall: its front stands at frontX in every lane.
struct TestWall : MonsterTarget {
    struct Blow {
        int damage;
        float laneY, effectY, x;
        float time;  // the field's game time when it landed
    };
    float frontX = 166.f;
    bool crashed = false;
    std::vector<Blow> blows;
    float* clock = nullptr;

    bool isWallCrash() const override { return crashed; }
    PointF getMonsterMoveDest(float laneY) override { return PointF(frontX, laneY); }
    void hitVigilor(int damage, float laneY, float effectY, float x) override {
        blows.push_back({damage, laneY, effectY, x, clock ? *clock : 0.f});
    }
};

// The stand-in battle scene: counts game time in its own frame update.
class TestField : public eng::Layer, public MonsterField {
public:
    static TestField* create(TestWall* wall) {
        auto* field = new TestField();
        field->_wall = wall;
        field->init();
        field->autorelease();
        return field;
    }
    bool init() override {
        if (!eng::Layer::init()) return false;
        _layer = eng::Layer::create();
        addChild(_layer);
        _wall->clock = &_time;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override { _time += dt; }
    MonsterTarget* getMonsterTarget() override { return _wall; }
    float getGameTime() const override { return _time; }
    eng::Node* createMonsterBullet(int modelId, const PointF& from, int power, float, bool) override {
        shots.push_back({modelId, from, power});
        return nullptr;
    }
    void shakeField(float amplitude, int mode) override { shakes.push_back({amplitude, mode}); }
    eng::Layer* layer() const { return _layer; }

    struct Shot {
        int modelId;
        PointF from;
        int power;
    };
    std::vector<Shot> shots;
    struct Shake {
        float amplitude;
        int mode;
    };
    std::vector<Shake> shakes;

private:
    TestWall* _wall = nullptr;
    eng::Layer* _layer = nullptr;
    float _time = 0.f;
};

struct TestOwner : MonsterOwner {
    std::vector<Monster*> removed;
    void removeMonster(Monster* monster) override { removed.push_back(monster); }
};

// Frames are 100 x 80 ("tm_big_001.png" 200 x 160). Model 901: walk of 4
// frames, attack halves of 2 frames each, all 0.1 s a frame, no death of
// its own. Model 902: the same with a second attack and 3 death frames.
inline std::string modelText() {
    json base = {{"anchor", {{"x", 0.5}, {"y", 0.1}}},   {"shadow", {{"x", 0.5}, {"y", 0.0}}},
                 {"attack", {{"x", 0.2}, {"y", 0.5}}},   {"blood", {{"x", 0.5}, {"y", 1.0}}},
                 {"bodysize", {{"w", 0.6}, {"h", 0.8}}}, {"path", "test/tm"},
                 {"init_img", "tm_move_001.png"}};
    auto anim = [](const char* name, int index, int count) {
        return json{{"name", name}, {"count", count}, {"index", index}, {"delay", 0.1}};
    };
    json m901 = base;
    m901["animations"] = {{"move", anim("tm_move", 1, 4)},
                          {"attack_raise", anim("tm_attack", 1, 2)},
                          {"attack_close", anim("tm_attack", 3, 2)},
                          {"wait", anim("tm_wait", 1, 2)}};
    json m902 = m901;
    m902["animations"]["attack2_raise"] = anim("tm_attack", 1, 2);
    m902["animations"]["attack2_close"] = anim("tm_attack", 3, 2);
    m902["animations"]["die"] = anim("tm_die", 1, 3);
    return json{{"901", m901}, {"902", m902}}.dump();
}

inline json monsterRow(int id, int model, const json& changes = json::object()) {
    json row = {{"model_id", model}, {"mdef_fire", 0},     {"mdef_earth", 0}, {"mdef_wind", 0},   {"monster_id", id},
                {"move", 100},       {"repel_res", 0},     {"atk", 10},       {"burning_res", 0}, {"body_rate", 1.0},
                {"range", 30},       {"mdef_water", 0},    {"blood", 100},    {"department", 1},  {"attack_spd", 500},
                {"stun_res", 0},     {"paralysis_res", 0}, {"def", 0},        {"frozen_res", 0}};
    for (auto& [k, v] : changes.items()) row[k] = v;
    return row;
}

class MonsterFieldTest : public ::testing::Test {
protected:
    // 9011 plain; 9012 with resistances; 9021 model 902; 9031 an unknown model.
    static json monsterTable() {
        return json::array(
            {monsterRow(9011, 901),
             monsterRow(9012, 901,
                        {{"burning_res", 500}, {"stun_res", 250}, {"frozen_res", 1000}, {"paralysis_res", 100}}),
             monsterRow(9021, 902), monsterRow(9031, 950)});
    }

    void SetUp() override {
        Screen::init(1024.f, 614.f);
        RandomManager::seedBattleStreams(42, 42);
        RecycleManager::getInstance()->releaseRecycle();
        Monster::s_bodySize = 1.f;
        config_test::loadFresh({{"monster", monsterTable()}});
        MonsterCenter::getInstance()->clear();
        ASSERT_TRUE(MonsterCenter::getInstance()->loadText(modelText()));
        addFrames();
        auto* scene = eng::Scene::create();
        field = TestField::create(&wall);
        scene->addChild(field);
        app.runScene(scene);
    }

    void TearDown() override {
        RecycleManager::getInstance()->releaseRecycle();
        MonsterCenter::getInstance()->clear();
    }

    static void addFrames() {
        eng::Image image;
        ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(256 * 256 * 4, 255), 256, 256, 4));
        eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage(image, "monster_test_sheet");
        ASSERT_NE(sheet, nullptr);
        auto* cache = eng::SpriteFrameCache::getInstance();
        auto add = [&](const std::string& name, float w, float h) {
            cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect(0, 0, w, h)), name);
        };
        char name[64];
        for (int i = 1; i <= 4; ++i) {
            for (const char* prefix : {"tm_move", "tm_attack", "tm_wait", "tm_die"}) {
                std::snprintf(name, sizeof(name), "%s_%03d.png", prefix, i);
                add(name, 100, 80);
            }
        }
        for (int i = 1; i <= 8; ++i) {
            std::snprintf(name, sizeof(name), "die_effect_%03d.png", i);
            add(name, 100, 80);
        }
        add("tm_big_001.png", 200, 160);
        add(Monster::SHADOW_IMAGE, 80, 24);
        add(FatalMask::IMAGE, 96, 48);
    }

    // A monster of the kind on the field's monster layer, with its shadow.
    Monster* spawn(int kind, PointF at = PointF(600.f, 200.f), int hp = 100, int attack = 10, float wait = 0.f) {
        Monster* monster = MonsterCenter::getInstance()->createMonster(kind, at, hp, attack);
        if (!monster) return nullptr;
        monster->setMonsterCtrl(&owner);
        monster->setWaitTimeInSec(wait);
        field->layer()->addChild(monster);
        monster->createShadow(field->layer());
        return monster;
    }

    // Runs frames until the condition holds (at most `limit` seconds).
    template <class F>
    bool stepUntil(F condition, float limit = 20.f) {
        for (int i = 0; i < int(limit * 60.f) + 1; ++i) {
            if (condition()) return true;
            app.step();
        }
        return condition();
    }

    eng::testkit::HeadlessApp app;
    TestWall wall;
    TestOwner owner;
    TestField* field = nullptr;
};

}  // namespace monster_test
