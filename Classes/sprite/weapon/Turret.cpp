/*
 * Gives turrets their picture, glow, targeting and shot timing. Once the cool-down has passed,
 * each update drops targets that are no longer valid, tops the list up and calls the virtual shoot
 * if it holds anything. Targets are kept as monster ids and looked up again on each use, so no
 * pointer to a removed monster is held. Times are seconds of the battle field's game clock. The
 * energy methods share _glowHost, _glowImg and _gathering, and addGlow must have set a host before
 * sparks or bursts can appear.
 */
#include "sprite/weapon/Turret.h"

#include <algorithm>
#include <cmath>

#include "Model/EquipAttribute.h"
#include "common/GameCommon.h"
#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/monster/Monster.h"

Turret::~Turret() {
    if (_gatherAction) _gatherAction->release();
    ResourceManager::getInstance()->releaseResources(this);
}

bool Turret::init() {
    if (!eng::Node::init()) return false;
    // Comes before scheduleUpdate, so a turret without its picture never starts updating.
    if (!initSprite()) return false;
    initVariables();
    scheduleUpdate();
    return true;
}

// The order matters: addGlow uses _turretSprite without a check, and && skips it when the picture
// failed. Here a missing glow also fails init.
bool Turret::initSprite() { return initPicture() && addGlow(_turretSprite, _turretImg); }

bool Turret::initPicture() {
    _turretImg = GameResources::getTurretImg(getModelId());
    _turretSprite = ResourceManager::getInstance()->createSprite(this, _turretImg, false);
    if (!_turretSprite) {
        eng::log("Turret: no picture \"%s\"", _turretImg.c_str());
        return false;
    }
    setContentSize(_turretSprite->getContentSize());
    _turretSprite->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    // Anchored at its bottom centre and placed at half the width, the picture exactly covers the
    // node's own rectangle while scaling from its foot.
    _turretSprite->setPosition(getContentSize().width / 2.f, 0.f);
    addChild(_turretSprite, 1);
    if (!_gatherAction) {
        _gatherAction = eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(GATHER_PERIOD), eng::CallFunc::create([this] { generateEnergy(); })));
        // The action is run and stopped repeatedly, and a node lets go of an action when it stops;
        // this retain keeps it for the next gathering. The destructor releases it.
        _gatherAction->retain();
    }
    return true;
}

bool Turret::addGlow(eng::Sprite* host, const std::string& picture) {
    // Stored before the glow is created, so sparks and bursts still know their host if the glow
    // sprite fails.
    _glowHost = host;
    _glowImg = picture;
    _energyGlow = ResourceManager::getInstance()->createSprite(this, picture, false);
    if (!_energyGlow) return false;
    _energyGlow->setBlendFunc(eng::BlendFunc::ADDITIVE);
    // Invisible until gatherEnergy fades it in.
    _energyGlow->setOpacity(0);
    _energyGlow->setPosition(host->getContentSize().width / 2.f, host->getContentSize().height / 2.f);
    host->addChild(_energyGlow, 3);
    return true;
}

void Turret::initVariables() {
    EquipAttribute* attribute = getAttribute();
    if (!attribute) return;
    // Writes into the attribute object itself, so other holders of the same object see this range
    // too.
    attribute->range = RANGE;
    // Agility is shots per 1000 s, raised by speed_rate thousandths. A
    // damaged table or record without a rate would fire every frame.
    const double speed = double(attribute->agility) * (1.0 + double(attribute->speed_rate) / 1000.0);
    if (speed > 0.0) {
        // In seconds: agility 500 with speed_rate 250 gives 500 x 1.25 = 625 shots per 1000 s, so
        // 1.6 s between volleys.
        _coolDown = float(1000.0 / speed);
    } else {
        eng::log("Turret %d: no shooting rate (agility %d, speed_rate %d); %d ms between volleys", getTurretId(),
                 attribute->agility, attribute->speed_rate, FALLBACK_COOL_DOWN_MS);
        _coolDown = float(FALLBACK_COOL_DOWN_MS) / 1000.f;
    }
}

void Turret::setPosition(const PointF& position) {
    eng::Node::setPosition(position);
    // The draw order depends on height, so it is worked out again on every move.
    setLocalZOrder(GameCommon::getBattleZOrder(position.y));
}

BulletField* Turret::getField() const {
    // The turret must sit in a layer directly under the battle field. Anywhere else the result is
    // null; callers then see time 0 and no monsters.
    return getParent() ? dynamic_cast<BulletField*>(getParent()->getParent()) : nullptr;
}

float Turret::getBattleTime() const {
    BulletField* field = getField();
    return field ? field->getGameTime() : 0.f;
}

Monster* Turret::findMonster(int id) const {
    BulletField* field = getField();
    if (!field) return nullptr;
    for (Monster* monster : field->getBulletTargets())
        if (monster->getMonsterID() == id) return monster;
    return nullptr;
}

// Accepts null, so the result of findMonster can be passed straight in. A monster exactly at RANGE
// still counts.
bool Turret::isValidTarget(Monster* monster) const {
    return monster && monster->getCanHit() && !monster->isMagicImmune() && !monster->isDead() &&
           monster->getPosition().distance(getAttackPoint()) <= float(RANGE);
}

void Turret::update(float) {
    if (!getAttribute()) return;
    // Measured on the game clock rather than by adding up frame times. The last shot time moves
    // only on a shot, so a turret that has waited without targets fires in the first update that
    // finds one.
    if (getBattleTime() - _lastShotTime < _coolDown) return;
    checkTargets();
    chooseTargets();
    if (!_targets.empty()) shoot();
}

void Turret::checkTargets() {
    // The targets that remain keep their order, ahead of those chooseTargets appends.
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(),
                                  [this](int id) { return !isValidTarget(findMonster(id)); }),
                   _targets.end());
}

void Turret::chooseTargets() {
    const TurretBulletAttr* bullets = getBulletAttr();
    // Clamped before the cast: -1 turned into size_t would be a huge number and every monster in
    // range would be taken.
    const size_t wanted = bullets ? size_t(std::max(bullets->targetsPerVolley, 0)) : 0;
    if (_targets.size() >= wanted) return;
    BulletField* field = getField();
    if (!field) return;
    // Sorting works on this local copy, so the field's own order is untouched; monsters at the
    // same x keep the field's order.
    std::vector<Monster*> monsters = field->getBulletTargets();
    // Nearest the wall first.
    std::stable_sort(monsters.begin(), monsters.end(),
                     [](Monster* a, Monster* b) { return a->getPositionX() < b->getPositionX(); });
    for (Monster* monster : monsters) {
        if (_targets.size() >= wanted) break;
        if (isValidTarget(monster)) _targets.push_back(monster->getMonsterID());
    }
}

// Only restarts the cool-down. ElementTurret calls it after creating its bullets.
void Turret::shoot() { _lastShotTime = getBattleTime(); }

void Turret::gatherEnergy() {
    if (_gathering) return;
    if (_energyGlow) _energyGlow->runAction(eng::FadeIn::create(0.2f));
    // The repeating action begins with a delay, so the first spark is made here to appear at once.
    generateEnergy();
    if (_gatherAction) runAction(_gatherAction);
    // Guards against running the same action object a second time while it is still active.
    _gathering = true;
}

void Turret::stopGatherEnergy() {
    if (!_gathering) return;
    if (_gatherAction) stopAction(_gatherAction);
    if (_energyGlow) _energyGlow->runAction(eng::FadeOut::create(0.2f));
    _gathering = false;
}

void Turret::generateEnergy() {
    eng::Sprite* host = _glowHost;
    if (!host) return;
    eng::Sprite* spark = ResourceManager::getInstance()->createSprite(this, _glowImg, false);
    if (!spark) return;
    spark->setOpacity(0);
    spark->setScale(sparkScale());
    spark->setPosition(host->getContentSize().width / 2.f, host->getContentSize().height / 2.f);
    host->addChild(spark, 2);
    // The spark shrinks to its normal size over 0.3 s while it fades in for 0.1 s and out for 0.2
    // s, then removes itself. Stopping the gathering therefore leaves no sparks to clean up.
    spark->runAction(eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.f),
                                        eng::Sequence::create(eng::FadeTo::create(0.1f, 127), eng::FadeOut::create(0.2f),
                                                              eng::RemoveSelf::create())));
}

void Turret::releaseEnergy() {
    // Ends the sparks before the burst; it does nothing when no gathering is running, and the
    // burst still plays.
    stopGatherEnergy();
    eng::Sprite* host = _glowHost;
    if (!host) return;
    eng::Sprite* burst = ResourceManager::getInstance()->createSprite(this, _glowImg, false);
    if (!burst) return;
    burst->setBlendFunc(eng::BlendFunc::ADDITIVE);
    burst->setPosition(host->getContentSize().width / 2.f, host->getContentSize().height / 2.f);
    host->addChild(burst, 2);
    // Grows and fades together for 0.3 s, then leaves the host. ElementTurret's factor of 2.5
    // takes it from scale 1 to 2.5.
    burst->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleBy::create(0.3f, releaseScale()), eng::FadeOut::create(0.3f)),
        eng::RemoveSelf::create()));
}

float Turret::getAimRadiansRotation(const PointF& point) const {
    const PointF from = getAttackPoint();
    // Radians, counter-clockwise from straight right: a point 100 right and 100 up gives about
    // 0.785. atan2 also handles points directly above or behind, where a plain division would fail
    // or lose the side.
    return std::atan2(point.y - from.y, point.x - from.x);
}
