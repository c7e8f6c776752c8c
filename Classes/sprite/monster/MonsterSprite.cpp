/*
 * Draws one monster, plays the animation of its current state and shows its HP bar and shield.
 * init builds the actions once from the property's frame names and keeps them retained, so
 * playAnimation can stop one and run another without building anything. The attack halves and the
 * death end in a callback that passes control back to the Monster, which decides what follows. A
 * sprite without a monster works as a mere picture. die strips the children and the bar before the
 * death action runs.
 */
#include "sprite/monster/MonsterSprite.h"

#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "sprite/monster/BloodPanel.h"
#include "sprite/monster/Monster.h"
#include "utils/LayoutUtil.h"

MonsterSprite* MonsterSprite::create(MonsterSpriteProperty* property, Monster* monster) {
    return eng::createWithInit<MonsterSprite>(property, monster);
}

// The slots hold references of their own, so each is released here, whether or not its action ever
// ran.
MonsterSprite::~MonsterSprite() {
    for (eng::Action** slot : {&_waitAction, &_dieAction, &_hitAction}) hold(*slot, nullptr);
    for (eng::Speed** slot :
         {&_runAction, &_attackRaiseAction, &_attackCloseAction, &_attack2RaiseAction, &_attack2CloseAction}) {
        if (*slot) (*slot)->release();
        *slot = nullptr;
    }
    // A bar still showing would follow a monster that is gone.
    if (_bloodPanel) {
        _bloodPanel->removeFromParentAndCleanup(true);
        _bloodPanel->release();
    }
    ResourceManager::getInstance()->releaseResources(this);
}

// Retains before releasing, so that storing the action a slot already holds does not destroy it in
// between.
void MonsterSprite::hold(eng::Action*& slot, eng::Action* action) {
    if (action) action->retain();
    if (slot) slot->release();
    slot = action;
}

bool MonsterSprite::init(MonsterSpriteProperty* property, Monster* monster) {
    if (!property) return false;
    setCascadeOpacityEnabled(false);
    // Must be set before initActions, which reads the frames and delays from it.
    _spriteProperty = property;
    _monster = monster;
    if (!initWithSpriteFrameName(property->getInitImage())) {
        eng::log("MonsterSprite: no frame %s for model %d", property->getInitImage().c_str(), property->getId());
        return false;
    }
    setAnchorPoint(property->getAnchorPos());
    initActions();
    return true;
}

void MonsterSprite::initActions() {
    createHitAction();
    createWaitAction();
    createRunAction();
    createAttackAction();
    createSecondAttackAction();
    hold(_dieAction, createDieAction());
}

// The caller owns the new vector; createAnimation deletes it.
std::vector<std::string>* MonsterSprite::getMonsterStatusImgs(MonsterStatus status) {
    return new std::vector<std::string>(_spriteProperty->getFrames(status));
}

// Takes ownership of frames and deletes it. A frame missing from the cache is logged and left out,
// which shortens the animation; with none found the result is nullptr, and callers must test for
// it.
eng::Animation* MonsterSprite::createAnimation(std::vector<std::string>* frames, float delay) {
    eng::RefVector<eng::SpriteFrame*> list;
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const std::string& name : *frames) {
        if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            list.pushBack(frame);
        } else {
            eng::log("MonsterSprite: no frame %s", name.c_str());
        }
    }
    delete frames;
    if (list.empty()) return nullptr;
    return eng::Animation::createWithSpriteFrames(list, delay);
}

eng::Animation* MonsterSprite::createMonsterAnimation(MonsterStatus status) {
    // Tested first so that a state the model does not have makes no vector.
    if (_spriteProperty->getFrames(status).empty()) return nullptr;
    return createAnimation(getMonsterStatusImgs(status), _spriteProperty->getDelay(status));
}

// Jumps to red at once, then returns to white over 0.2 s.
void MonsterSprite::createHitAction() {
    hold(_hitAction,
         eng::Sequence::create(eng::TintTo::create(0.f, 255, 0, 0), eng::TintTo::create(0.2f, 255, 255, 255)));
}

void MonsterSprite::createWaitAction() {
    eng::Animation* animation = createMonsterAnimation(MONSTER_STATUS_IDLE);
    hold(_waitAction, animation ? eng::RepeatForever::create(eng::Animate::create(animation)) : nullptr);
}

void MonsterSprite::createRunAction() {
    eng::Animation* animation = createMonsterAnimation(MONSTER_STATUS_MOVING);
    // Wrapped in Speed so that changeMoveSpeed can alter the pace while the loop is running.
    eng::Speed* run =
        animation ? eng::Speed::create(eng::RepeatForever::create(eng::Animate::create(animation)), 1.f) : nullptr;
    if (run) run->retain();
    if (_runAction) _runAction->release();
    _runAction = run;
}

// One half of an attack: the frames once, then the callback. Speed scales the whole sequence, so
// at rate 2 a half of 0.6 s reports after 0.3 s. The result is already retained for the caller,
// which is why the slots store it directly.
eng::Speed* MonsterSprite::createAttackHalf(MonsterStatus status, void (MonsterSprite::*then)()) {
    eng::Animation* animation = createMonsterAnimation(status);
    if (!animation) return nullptr;
    eng::Speed* half =
        eng::Speed::create(eng::Sequence::create(eng::Animate::create(animation),
                                                 eng::CallFunc::create([this, then] { (this->*then)(); })),
                           1.f);
    if (half) half->retain();
    return half;
}

void MonsterSprite::createAttackAction() {
    _attackRaiseAction = createAttackHalf(MONSTER_STATUS_ATTACK_RAISE, &MonsterSprite::attackRaiseFinished);
    _attackCloseAction = createAttackHalf(MONSTER_STATUS_ATTACK_CLOSE, &MonsterSprite::attackCloseFinished);
}

void MonsterSprite::createSecondAttackAction() {
    // Without a raise there is no close either, since the second attack starts with its raise.
    _attack2RaiseAction = createAttackHalf(MONSTER_STATUS_ATTACK2_RAISE, &MonsterSprite::attack2RaiseFinished);
    if (_attack2RaiseAction)
        _attack2CloseAction = createAttackHalf(MONSTER_STATUS_ATTACK2_CLOSE, &MonsterSprite::attack2CloseFinished);
}

// Frames, then a 0.5 s fade, then dieFinished. With the shared effect at 0.8 s the monster hears
// of the end after 1.3 s; with no usable frames it still does, after 0.5 s.
eng::ActionInterval* MonsterSprite::createDieAction() {
    std::vector<eng::FiniteTimeAction*> steps;
    if (eng::Animation* animation = createMonsterAnimation(MONSTER_STATUS_DEAD))
        steps.push_back(eng::Animate::create(animation));
    // The shared death effect is drawn over the monster, which is gone by its end.
    const bool own = _spriteProperty->getOwnDieAnimation();
    steps.push_back(eng::CallFunc::create([this, own] { setVisible(own); }));
    steps.push_back(eng::FadeOut::create(0.5f));
    steps.push_back(eng::CallFunc::create([this] { dieFinished(); }));
    return eng::Sequence::create(steps);
}

// A hit flash cut short would leave the picture tinted, so the colour is reset here.
void MonsterSprite::stopAllActions() {
    eng::Node::stopAllActions();
    setColor(eng::Color3B::WHITE);
}

// Stopping the old action also drops its pending callback, so an interrupted attack half never
// reports. A state without an action leaves the sprite still, and no finish call comes for it.
void MonsterSprite::playAnimation(MonsterStatus status) {
    stopAllActions();
    eng::Action* action = nullptr;
    switch (status) {
        case MONSTER_STATUS_STOPPED:
        case MONSTER_STATUS_IDLE: action = _waitAction; break;
        case MONSTER_STATUS_MOVING: action = _runAction; break;
        case MONSTER_STATUS_ATTACK_RAISE: action = _attackRaiseAction; break;
        case MONSTER_STATUS_ATTACK_CLOSE: action = _attackCloseAction; break;
        case MONSTER_STATUS_ATTACK2_RAISE: action = _attack2RaiseAction; break;
        case MONSTER_STATUS_ATTACK2_CLOSE: action = _attack2CloseAction; break;
        case MONSTER_STATUS_DEAD: action = _dieAction; break;
        default: break;
    }
    if (action) runAction(action);
}

void MonsterSprite::attackRaiseFinished() {
    if (_monster) _monster->attackRaiseFinished();
}
void MonsterSprite::attackCloseFinished() {
    if (_monster) _monster->attackCloseFinished();
}
void MonsterSprite::attack2RaiseFinished() {
    if (_monster) _monster->attack2RaiseFinished();
}
void MonsterSprite::attack2CloseFinished() {
    if (_monster) _monster->attack2CloseFinished();
}
void MonsterSprite::dieFinished() {
    if (_monster) _monster->dieFinished();
}

void MonsterSprite::changeMoveSpeed(float rate) {
    if (_runAction) _runAction->setSpeed(rate);
}

void MonsterSprite::changeAttackSpeed(float rate) {
    if (!_attackRaiseAction) return;
    for (eng::Speed* action : {_attackRaiseAction, _attackCloseAction, _attack2RaiseAction, _attack2CloseAction}) {
        // A model may lack some of the halves, so each slot is tested.
        if (action) action->setSpeed(rate);
    }
}

void MonsterSprite::beHit(bool /*critical*/) {
    // The same action object is used for each flash, so a running one is stopped first; quick hits
    // restart the flash and do not pile up.
    setColor(eng::Color3B::WHITE);
    if (!_hitAction) return;
    stopAction(_hitAction);
    runAction(_hitAction);
}

// The bar is made at the first change of HP. While the monster has no parent layer just the ratio
// is kept, and the next call tries again.
void MonsterSprite::updateHp(float ratio, int hp) {
    _hpRatio = ratio;
    if (!_bloodPanel) createBloodPanel();
    if (_bloodPanel) _bloodPanel->show(hp, ratio, true);
}

void MonsterSprite::createBloodPanel() {
    eng::Node* layer = _monster ? _monster->getParent() : nullptr;
    if (!layer) return;
    BloodPanel* panel = RecycleManager::getInstance()->getBloodPanel();
    if (!panel) {
        panel = BloodPanel::create();
        if (!panel) return;
        // Matches the reference that comes with a pooled panel, so releaseBloodPanel can release
        // either kind alike.
        panel->retain();
    }
    panel->init(_monster, _monster->getDepartment());
    panel->setResistance(1, _monster->getMdefWind());
    panel->setResistance(2, _monster->getMdefEarth());
    panel->setResistance(3, _monster->getMdefWater());
    panel->setResistance(4, _monster->getMdefFire());
    // The bar sits in the monster's layer, not under this sprite, so it has to be removed
    // separately; z-order 1000 puts it above siblings of lower order.
    layer->addChild(panel, 1000);
    _bloodPanel = panel;
}

void MonsterSprite::releaseBloodPanel() {
    if (!_bloodPanel) return;
    BloodPanel* panel = _bloodPanel;
    // Cleared first, so the sprite no longer refers to a panel that the pool may hand to another
    // monster.
    _bloodPanel = nullptr;
    RecycleManager::getInstance()->recycleBloodPanels(panel);
    panel->removeFromParentAndCleanup(true);
    panel->release();
}

// The body is a share of the drawn box: a box of 120 by 100 with shares 0.5 and 0.8 gives 60 by
// 80. Scaling the sprite therefore scales the body too.
eng::Size MonsterSprite::getBodySize() const {
    const eng::Rect box = getBoundingBox();
    const eng::Size& body = _spriteProperty->getBodySize();
    return eng::Size(box.size.width * body.width, box.size.height * body.height);
}

void MonsterSprite::turnBack() {
    setFlippedX(!isFlippedX());
    _faceLeft = !_faceLeft;
}

// The shield is created once and reused. Each call restarts it at full opacity for 0.1 s and fades
// it over 0.3 s, so repeated hits keep it lit.
void MonsterSprite::showShield() {
    if (!_shield) {
        _shield = ResourceManager::getInstance()->createSprite(this, SHIELD_IMAGE, false);
        if (!_shield) return;
        addChild(_shield, 100);
        layoutNode(_shield, LOCATION_ANCHOR);
        _shield->setBlendFunc(eng::BlendFunc::ADDITIVE);
        _shield->setScale(1.5f);
    }
    _shield->stopAllActions();
    _shield->setOpacity(255);
    _shield->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::FadeOut::create(0.3f)));
}

void MonsterSprite::layoutNode(eng::Node* node, MonsterLocation location, float dx, float dy) {
    // Every place but LOCATION_BLOOD starts from the sprite's anchor; LOCATION_ANCHOR_LOW differs
    // in the node's own anchor, 0.2 of its height in place of the middle.
    const PointF point = location == LOCATION_BLOOD ? _spriteProperty->getBloodPos() : getAnchorPoint();
    const float nodeAnchorY = location == LOCATION_ANCHOR_LOW ? 0.2f : 0.5f;
    LayoutUtil::layout(node, 0.5f, nodeAnchorY, this, point.x, point.y, node->getParent() == this, dx, dy);
}

void MonsterSprite::die() {
    // Comes first so that no attack callback arrives once the monster is dying.
    stopAllActions();
    // The shield and the debuffs' pictures go with the life they belonged to.
    removeAllChildrenWithCleanup(true);
    // The child was just removed; a pointer left here would make the next showShield use it
    // instead of creating a new one.
    _shield = nullptr;
    releaseBloodPanel();
    unscheduleUpdate();
    setProgramState(eng::ProgramState::getOrCreateWithProgramName(eng::Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
    if (_dieAction) runAction(_dieAction);
    // Follows runAction so that the last flash plays beside the death; before stopAllActions it
    // would be cut off.
    beHit(false);
}
