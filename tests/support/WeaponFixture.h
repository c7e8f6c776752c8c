#pragma once
// A headless battle field for the weapon tests: a player ready for battle
// (BattleFixture: bow 11 equipped, the battle composed), the test monsters of
// MonsterFixture, and a stand-in battle scene that is at once the monsters'
// field, the projectiles' field (the live monsters, the wall's test for
// monster projectiles with stone walls standing in front) and the bow's
// touch router. Everything that shakes lives on its layer, as in the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/BattleFixture.h"
#include "support/MonsterFixture.h"
#include "common/GameResources.h"
#include "common/GameStatus.h"
#include "controllers/EquipController.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Event.h"
#include "sprite/bullet/BulletFactory.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/bullet/BulletManager.h"
#include "sprite/bullet/ChomperSeed.h"
#include "sprite/bullet/MonsterBullet.h"
#include "sprite/bullet/NightGhostMagicball.h"
#include "sprite/monster/BloodPanel.h"
#include "sprite/weapon/Bow.h"
#include "utils/SystemRandom.h"

namespace weapon_test {

using json = nlohmann::ordered_json;

// Something a monster projectile can hurt; records the blows.
struct Blows {
    struct Blow {
        int damage;
        float y, x;
    };
    std::vector<Blow> blows;
};

struct WallHits : BulletTarget, Blows {
    void beHit(int damage, float y, float x) override { blows.push_back({damage, y, x}); }
};

// A stone wall standing in front of the wall: a node whose bounding box the
// wall's test reads.
class StoneWall : public eng::Node, public BulletTarget, public Blows {
public:
    static StoneWall* create(const eng::Rect& box) {
        auto* stone = new StoneWall();
        stone->init();
        stone->setAnchorPoint(eng::Vec2(0.f, 0.f));
        stone->setContentSize(box.size);
        stone->setPosition(box.origin);
        stone->autorelease();
        return stone;
    }
    void beHit(int damage, float y, float x) override { blows.push_back({damage, y, x}); }
};

// The stand-in battle scene.
class WeaponField : public eng::Layer, public MonsterField, public BulletField, public MonsterOwner {
public:
    static WeaponField* create(monster_test::TestWall* wall) {
        auto* field = new WeaponField();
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
        auto* touches = eng::EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [this](const std::vector<eng::Touch*>& list, eng::Event*) {
            for (eng::Touch* touch : list) {
                if (!_bow || _bowTouch != -1) continue;
                _bowTouch = touch->getId();
                _bow->aimAt(_layer->convertToNodeSpace(touch->getLocation()), true);
                _bow->beginShoot();
            }
        };
        touches->onTouchesMoved = [this](const std::vector<eng::Touch*>& list, eng::Event*) {
            for (eng::Touch* touch : list) {
                if (_bow && touch->getId() == _bowTouch)
                    _bow->aimAt(_layer->convertToNodeSpace(touch->getLocation()), true);
            }
        };
        auto ended = [this](const std::vector<eng::Touch*>& list, eng::Event*) {
            for (eng::Touch* touch : list) {
                if (touch->getId() != _bowTouch) continue;
                if (_bow) _bow->stopShoot();
                _bowTouch = -1;
            }
        };
        touches->onTouchesEnded = ended;
        touches->onTouchesCancelled = ended;
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        scheduleUpdate();
        return true;
    }
    void update(float dt) override { _time += dt; }

    // MonsterField and BulletField
    float getGameTime() const override { return _time; }
    MonsterTarget* getMonsterTarget() override { return _wall; }
    eng::Node* createMonsterBullet(int modelId, const PointF& from, int power, float laneY,
                                   bool isVirtual) override {
        return BulletFactory::getInstance()->createMonsterBullet(modelId, from, power, laneY, isVirtual);
    }
    std::vector<Monster*> getBulletTargets() override { return _monsters; }
    // The wall's rule: right of the wall's front the first stone wall whose
    // box reaches past the projectile in its lane; at the front, the wall
    // once the projectile is `wallOffset` points into it.
    BulletTarget* checkMonsterBulletBoom(const PointF& attack, float realY, int wallOffset) override {
        if (attack.x > _wall->frontX) {
            for (StoneWall* stone : _stones) {
                const eng::Rect box = stone->getBoundingBox();
                if (attack.x < box.getMaxX() && realY >= box.getMinY() && realY <= box.getMaxY()) return stone;
            }
            return nullptr;
        }
        return attack.x <= _wall->frontX - float(wallOffset) ? &wallHits : nullptr;
    }
    void shakeByBullet(int amplitude) override { shakes.push_back(amplitude); }
    // MonsterOwner
    void removeMonster(Monster* monster) override {
        _monsters.erase(std::remove(_monsters.begin(), _monsters.end(), monster), _monsters.end());
        dead.push_back(monster);
    }

    void addMonster(Monster* monster) { _monsters.push_back(monster); }
    void setBow(Bow* bow) {
        _bow = bow;
        _layer->addChild(bow, 1024);
    }
    StoneWall* addStoneWall(const eng::Rect& box) {
        StoneWall* stone = StoneWall::create(box);
        _layer->addChild(stone, 1);
        _stones.push_back(stone);
        return stone;
    }
    eng::Layer* layer() const { return _layer; }
    Bow* bow() const { return _bow; }
    const std::vector<Monster*>& monsters() const { return _monsters; }

    WallHits wallHits;
    std::vector<int> shakes;
    std::vector<Monster*> dead;

private:
    monster_test::TestWall* _wall = nullptr;
    eng::Layer* _layer = nullptr;
    Bow* _bow = nullptr;
    std::vector<Monster*> _monsters;
    std::vector<StoneWall*> _stones;
    int _bowTouch = -1;
    float _time = 0.f;
};

// Reaches the monster test's frames.
struct MonsterFrames : monster_test::MonsterFieldTest {
    using monster_test::MonsterFieldTest::addFrames;
};

class WeaponTest : public battle_test::BattleTest {
protected:
    static constexpr int BOW_ID = 11;
    // Arrow pictures are 60 x 10, so the tip is 54 points ahead of the tail.
    static constexpr float ARROW_WIDTH = 60.f;

    void SetUp() override {
        BattleTest::SetUp();
        json t = battle_test::tables();
        for (const json& row : json::array({monster_test::monsterRow(9011, 901),
                                            monster_test::monsterRow(9012, 901, {{"mdef_wind", 500}, {"mdef_fire", 800}}),
                                            monster_test::monsterRow(9013, 901, {{"mdef_earth", 499}})}))
            t["monster"].push_back(row);
        config_test::loadFresh(t);
        Screen::init(1024.f, 614.f);
        GameStatus::getInstance()->init();
        RandomManager::seedBattleStreams(42, 42);
        SystemRandom::srand48(7);
        RecycleManager::getInstance()->releaseRecycle();
        Monster::s_bodySize = 1.f;
        MonsterCenter::getInstance()->clear();
        ASSERT_TRUE(MonsterCenter::getInstance()->loadText(monster_test::modelText()));
        MonsterFrames::addFrames();
        addWeaponFrames();
        equipForBattle();
        ASSERT_TRUE(battle()->init());
        auto* scene = eng::Scene::create();
        field = WeaponField::create(&wall);
        scene->addChild(field);
        app.runScene(scene);
    }

    void TearDown() override {
        RecycleManager::getInstance()->releaseRecycle();
        MonsterCenter::getInstance()->clear();
        BattleTest::TearDown();
    }

    static void addFrame(eng::Texture2D* sheet, const std::string& name, float w, float h) {
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(sheet, eng::Rect(0, 0, w, h)), name);
    }

    // The bow's and arrows' pictures, the health bar's sheet and the plain
    // monster projectile, as cached frames under the names the game asks for.
    static void addWeaponFrames() {
        eng::Image image;
        ASSERT_TRUE(image.initWithRawData(std::vector<uint8_t>(128 * 128 * 4, 255), 128, 128, 4));
        eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage(image, "weapon_test_sheet");
        ASSERT_NE(sheet, nullptr);
        for (int element = 0; element <= 4; ++element)
            addFrame(sheet, GameResources::getArrowImg(element), ARROW_WIDTH, 10);
        for (int form = 1; form <= 9; ++form) {
            const int model = EquipController::getInstance()->getModelId(BOW_ID * 10 + form);
            addFrame(sheet, GameResources::getBowImg(model), 40, 100);
        }
        addFrame(sheet, BloodPanel::FRAME_BG, 60, 10);
        addFrame(sheet, BloodPanel::FRAME_BAR, 90, 4);
        addFrame(sheet, BloodPanel::FRAME_SHIELD, 20, 24);
        for (int element = 1; element <= 4; ++element) addFrame(sheet, BloodPanel::getElementPath(element), 16, 16);
        addFrame(sheet, MonsterBullet::MONSTER_BULLET, 20, 20);
        addFrame(sheet, ChomperSeed::IMAGE, 20, 20);
        char name[160];
        for (int i = 1; i <= NightGhostMagicball::BOOM_FRAMES; ++i) {
            std::snprintf(name, sizeof(name), NightGhostMagicball::MOVE_FRAME, i);
            if (i <= NightGhostMagicball::MOVE_FRAMES) addFrame(sheet, name, 30, 30);
            std::snprintf(name, sizeof(name), NightGhostMagicball::BOOM_FRAME, i);
            addFrame(sheet, name, 40, 40);
        }
    }

    // A monster of the kind on the field's layer, in its live list.
    Monster* spawn(int kind, PointF at = PointF(600.f, 200.f), int hp = 100) {
        Monster* monster = MonsterCenter::getInstance()->createMonster(kind, at, hp, 10);
        if (!monster) return nullptr;
        monster->setMonsterCtrl(field);
        monster->setWaitTimeInSec(0.f);
        field->layer()->addChild(monster);
        monster->createShadow(field->layer());
        field->addMonster(monster);
        return monster;
    }

    // The equipped bow on the field.
    Bow* placeBow() {
        Bow* bow = Bow::createBow(BOW_ID, false);
        if (bow) field->setBow(bow);
        return bow;
    }

    EquipAttribute* bowAttribute() { return battle()->getEquipAttr(BOW_ID, false); }

    template <class F>
    bool stepUntil(F condition, float limit = 20.f) {
        for (int i = 0; i < int(limit * 60.f) + 1; ++i) {
            if (condition()) return true;
            app.step();
        }
        return condition();
    }

    eng::testkit::HeadlessApp app;
    monster_test::TestWall wall;
    WeaponField* field = nullptr;
};

}  // namespace weapon_test
