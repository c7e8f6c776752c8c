#pragma once
// The active skills in a battle of the shipped game, headless: stage 2 (the
// first stage's tutorial would stop the battle) with its waves stopped, so
// that the only monsters are the ones a test places. A skill is made by the
// factory at a chosen evolution stage with its shipped numbers, cast at a
// point, and watched frame by frame through the monster model.
#include <gtest/gtest.h>

#include <vector>

#include "Model/BattleModel.h"
#include "Model/SkillModel.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "battle/RandomManager.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "controllers/SkillAttribute.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillFactory.h"
#include "sprite/weapon/Bow.h"
#include "support/BattleTest.h"

namespace skill_test {

// A monster kind of the forest's waves.
constexpr int MONSTER_KIND = 1011;

// The skills' animation sets. The loading screen loads only those of the
// stage's own skills; a test makes any skill, so the fixture loads them all.
inline const FlashData* const SKILL_FLASHES[] = {
    &FlashsConst::TORNADO, &FlashsConst::STONEWALL, &FlashsConst::STONEPICKS, &FlashsConst::STONEFALL,
    &FlashsConst::LIGHTENING, &FlashsConst::ICEBOOM, &FlashsConst::ICE_CUBE, &FlashsConst::HUGE_ARROW,
    &FlashsConst::FIREWALL, &FlashsConst::BURN, &FlashsConst::ARROW_RAIN, &FlashsConst::STUN,
};

// A node that came into the shake container, and when: the battle time
// since the watch began at the first frame it was there.
template <class T>
struct Arrival {
    T* node;
    float time;
};

class SkillTest : public battle_stage::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        scene = battle_stage::startStage(app, 2);
        ASSERT_NE(scene, nullptr);
        scene->getMonsterCtrl()->stopMissionForTests();
        for (Monster* m : scene->getMonsterCtrl()->getMonsters()) scene->getMonsterCtrl()->removeMonster(m);
        RandomManager::seedBattleStreams(7, 7);
        for (const FlashData* flash : SKILL_FLASHES) FlashManager::loadFlash(scene, *flash);
    }
    void TearDown() override {
        for (Skill* s : _skills) s->release();
        _skills.clear();
        for (eng::Node* n : _watched) n->release();
        _watched.clear();
        if (scene)
            for (const FlashData* flash : SKILL_FLASHES) FlashManager::releaseFlash(scene, *flash);
        BattleTest::TearDown();
    }

    // The skill `id` at evolution stage `level` (in its form of that stage)
    // as the factory makes it for the player's scene, in the shake container
    // as its first cast puts it.
    // `value` replaces the shipped damage when not negative.
    Skill* makeSkill(int id, int level, int value = -1) {
        UserDataManager* user = UserDataManager::getInstance();
        user->skillUnlock(id);
        // getSkillDoc hands out a scratch copy: the stage (and the table row
        // of its evolved form) is written back as an evolution writes it.
        EquipDoc* doc = user->getSkillDoc(id);
        if (!doc) return nullptr;
        for (int stage = doc->evo_lv; stage < level; ++stage) {
            const int next = SkillController::getInstance()->getEvoTarget(doc->evo_id);
            if (next != 0) doc->evo_id = next;
        }
        doc->evo_lv = level;
        user->skillEvolve(id);
        std::unique_ptr<SkillAttribute> shipped = SkillController::getInstance()->getAttribute(id);
        if (!shipped) return nullptr;
        if (value >= 0) shipped->value = value;
        SkillAttribute* attribute = BattleModel::getInstance()->setSkillAttrForTests(id, *shipped);
        SkillModel::getInstance()->initDebuff(id, attribute);
        Skill* skill = SkillFactory::createSkill(id, false);
        if (!skill) return nullptr;
        skill->retain();
        _skills.push_back(skill);
        scene->getShakeContainer()->addChild(skill);
        return skill;
    }

    // A monster of `kind` standing still at `at` with `hp` hit points, in the
    // monster controller's list like one of a wave.
    Monster* spawn(PointF at, int hp = 1000000, int kind = MONSTER_KIND) {
        Monster* m = MonsterCenter::getInstance()->createMonster(kind, at, hp, 0);
        if (!m) return nullptr;
        MonsterCtrl* ctrl = scene->getMonsterCtrl();
        m->setMonsterCtrl(ctrl);
        m->setWaitTimeInSec(0.f);
        m->setMonsterID(_nextMonsterId++);
        ctrl->addMonsterToSequence(m);
        app.step();
        hold(m);
        m->setPosition(at);
        return m;
    }
    // Stops a monster where it stands (its walk and its animations). A hit
    // still lands: its push-back and damage are actions of their own.
    static void hold(Monster* m) {
        m->unscheduleUpdate();
        m->stopAllActions();
    }

    // Frames of 1/60 s for `seconds` of battle time.
    void run(float seconds) { app.step(int(seconds * 60.f + 0.5f)); }
    template <class F>
    bool stepUntil(F condition, float seconds) {
        return battle_stage::stepUntil(app, condition, seconds);
    }

    // Runs `seconds` frame by frame and answers every node of type T that
    // came into the shake container meanwhile, in order of arrival. Each is
    // kept alive until the test ends, so no later node takes its address and
    // its last state can still be read after it left.
    template <class T>
    std::vector<Arrival<T>> watch(float seconds) {
        std::vector<Arrival<T>> arrivals;
        const int frames = int(seconds * 60.f + 0.5f);
        for (int frame = 1; frame <= frames; ++frame) {
            app.step();
            for (eng::Node* child : scene->getShakeContainer()->getChildren()) {
                T* node = dynamic_cast<T*>(child);
                if (!node || std::find(_watched.begin(), _watched.end(), child) != _watched.end()) continue;
                child->retain();
                _watched.push_back(child);
                arrivals.push_back({node, float(frame) / 60.f});
            }
        }
        return arrivals;
    }

    // The skeletal effects named `name` now in the shake container.
    std::vector<eng::Armature*> effects(const std::string& name) const {
        std::vector<eng::Armature*> found;
        for (eng::Node* child : scene->getShakeContainer()->getChildren()) {
            auto* armature = dynamic_cast<eng::Armature*>(child);
            if (armature && armature->getArmatureData().name == name) found.push_back(armature);
        }
        return found;
    }

    // The scene's bow.
    Bow* bow() const { return dynamic_cast<Bow*>(scene->getBow()); }

    static float windowHeight() { return eng::Director::getInstance()->getWinSize().height; }
    static float windowWidth() { return eng::Director::getInstance()->getWinSize().width; }

    MainGameScene* scene = nullptr;

private:
    std::vector<Skill*> _skills;
    std::vector<eng::Node*> _watched;  // retained
    int _nextMonsterId = 100000;
};

}  // namespace skill_test
