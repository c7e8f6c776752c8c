/*
 * Holds the data every skill carries and the helpers through which a skill reaches the battle.
 * Nearly all of them go through getScene, which expects the skill inside a container inside the
 * scene. Before the skill is attached there are no targets and no bow, effects are dropped with a
 * log line and shakes do nothing, yet sounds still play, because a skill without a scene doesn't
 * count as virtual.
 */
#include "sprite/skill/Skill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "battle/MainGameScene.h"
#include "battle/RandomManager.h"
#include "common/GameCommon.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "sprite/monster/Monster.h"
#include "sprite/weapon/Bow.h"

// Made up front so that getInfo gives an empty document, not null, before setInfo is called.
Skill::Skill() : _info(std::make_unique<EquipDoc>()) {}

Skill::~Skill() = default;

void Skill::cast(PointF) {}

void Skill::setInfo(const EquipDoc* info) {
    // Copies the contents, so the caller's document may go away afterwards; null keeps the earlier
    // copy.
    if (info) *_info = *info;
}

static bool inRegion(const PointF& p) {
    return p.x >= Skill::POS_MIN_X && p.y >= Skill::POS_MIN_Y && p.y <= Skill::POS_MAX_Y && p.x <= Skill::POS_MAX_X;
}

PointF Skill::getPosInCircle(PointF center, int radius, bool isVirtual) {
    PointF p = center;
    // A radius below 1 takes no numbers from the stream.
    if (radius >= 1) {
        for (int i = 0; i < POS_MAX_TRIES; ++i) {
            // Scales the draw by 2 to the power of -31, so u stays below 1: a draw of 536870912
            // gives 0.25, a quarter turn. Each try takes two numbers, angle first and then
            // distance; another order or count would shift every later draw of the stream and part
            // a replay from its battle.
            const double u = double(RandomManager::getSkillNextInt(INT_MAX, isVirtual)) * (1.0 / 2147483648.0);
            const float angle = float(2.0 * u * M_PI);
            // Distances are whole numbers spread evenly from 0 to radius - 1, so points crowd
            // towards the centre.
            const float d = float(RandomManager::getSkillNextInt(radius, isVirtual));
            p = center + PointF(std::cos(angle), std::sin(angle)) * d;
            if (inRegion(p)) return p;
        }
    }
    p.x = std::clamp(p.x, POS_MIN_X, POS_MAX_X);
    p.y = std::clamp(p.y, POS_MIN_Y, POS_MAX_Y);
    return p;
}

MainGameScene* Skill::getScene() const {
    return getParent() ? dynamic_cast<MainGameScene*>(getParent()->getParent()) : nullptr;
}

bool Skill::isVirtualScene() const {
    const MainGameScene* scene = getScene();
    return scene && scene->getVirtual();
}

std::vector<Monster*> Skill::getLiveMonsters() const {
    MainGameScene* scene = getScene();
    return scene ? scene->getBulletTargets() : std::vector<Monster*>();
}

void Skill::addEffect(eng::Node* effect, float y, bool byHeight) const {
    if (!effect) return;
    eng::Node* container = getParent();
    if (!container) {
        eng::log("Skill: an effect before the skill was cast has nowhere to go");
        return;
    }
    // With byHeight off, y is itself the z order, as with the ice arrow's 1024.
    container->addChild(effect, byHeight ? GameCommon::getBattleZOrder(y) : int(y));
}

eng::Armature* Skill::createEffect(const std::string& name, PointF anchor, PointF at) {
    eng::Armature* effect = createEffect(name, at);
    if (effect) effect->setAnchorPoint(anchor);
    return effect;
}

eng::Armature* Skill::createEffect(const std::string& name, PointF at) {
    eng::Armature* effect = eng::Armature::create(name);
    if (!effect) {
        eng::log("Skill: no animation \"%s\" in the pack", name.c_str());
        return nullptr;
    }
    effect->setPosition(at);
    return effect;
}

void Skill::playSound(const std::string& path) const {
    if (!isVirtualScene()) SoundManager::getInstance()->playEffect(path);
}

void Skill::shake(int amplitude, bool alsoOnReplay) const {
    MainGameScene* scene = getScene();
    if (scene && (alsoOnReplay || !scene->getVirtual())) scene->shakeWorld(amplitude, ShakeContainer::ShakeMode(0));
}

int Skill::nextSkillInt(int n) const { return RandomManager::getSkillNextInt(n, isVirtualScene()); }

eng::Action* Skill::runAfter(float delay, std::function<void()> fn) {
    // Every call starts an action of its own, so many delays can run side by side, as a grid of
    // lightning needs.
    return runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))));
}

Bow* Skill::getBow() const {
    MainGameScene* scene = getScene();
    // The cast gives null both without a scene and when the node in hand is not a Bow, so callers
    // need only one test.
    return dynamic_cast<Bow*>(scene ? scene->getBow() : nullptr);
}
