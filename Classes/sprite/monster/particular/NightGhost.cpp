/*
 * Runs a floating boss as a small state machine driven by update(). While _actionMode is
 * ACTION_CHOOSING, checkNextAction draws an action and choose() sends the ghost to a new point;
 * moveFinished then starts the shot or the charge, and the closing callbacks return the mode to
 * choosing. Fading runs beside this on its own timer, so the ghost can shoot while faded out.
 * Afterimages are children of the ghost's parent, and their callbacks point back at the ghost, so
 * they have to be cleared before it goes.
 */
#include "sprite/monster/particular/NightGhost.h"

#include "battle/RandomManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/MonsterController.h"
#include "controllers/SkillAttribute.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "sprite/monster/MonsterField.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterTarget.h"
#include "utils/VigilorUtil.h"

namespace {
// The magic ball's projectile type.
constexpr int MAGIC_BALL = 105;
}  // namespace

NightGhost* NightGhost::create(const MonsterConfigItem* row, MonsterSpriteProperty* property, const PointF& position,
                               int hp, int attack) {
    return eng::createWithInit<NightGhost>(row, property, position, hp, attack);
}

NightGhost::~NightGhost() {
    clearGhostShadows();
    if (_chargeBall) _chargeBall->release();
    for (eng::Action* action : {_chargeBallAction, _chargeAction}) {
        if (action) action->release();
    }
}

bool NightGhost::init(const PointF& position, int hp, int attack) {
    restoreBaseMove();
    _invisibleTime = 5.f;
    _fadeTimer = 0.f;
    // Until setBossParam supplies the real value, any timer reading exceeds -1, so the first
    // updateFadeTime would start a fade.
    _visibleTime = -1.f;
    _fadedOut = false;
    _charging = false;
    _shadowCounter = 0;
    _knocked = false;
    _opacity = 255;
    clearGhostShadows();
    // The picture fades with the ghost.
    setCascadeOpacityEnabled(true);
    setOpacity(255);
    setCanHit(true);
    if (_chargeBall && _sprite && !_chargeBall->getParent()) {
        // A death cleared the picture's children.
        _sprite->addChild(_chargeBall);
        _sprite->layoutNode(_chargeBall, MonsterSprite::LOCATION_ANCHOR);
    }
    // A charge cut short may have left the ball growing and visible.
    if (_chargeBall) {
        _chargeBall->stopAllActions();
        _chargeBall->setVisible(false);
    }
    return BossMonster::init(position, hp, attack);
}

void NightGhost::initVariables() {
    BossMonster::initVariables();
    _actionMode = ACTION_CHOOSING;
    _fadeMode = FADE_NONE;
    setPhysicalImmune(false);
}

std::vector<std::string> NightGhost::getChargeBallImgs() const {
    return {TexturesConst::NIGHT_GHOST_CHARGE_BALL_001, TexturesConst::NIGHT_GHOST_CHARGE_BALL_002,
            TexturesConst::NIGHT_GHOST_CHARGE_BALL_003, TexturesConst::NIGHT_GHOST_CHARGE_BALL_004,
            TexturesConst::NIGHT_GHOST_CHARGE_BALL_005, TexturesConst::NIGHT_GHOST_CHARGE_BALL_006};
}

void NightGhost::createAttackAction() {
    _chargeBall = ResourceManager::getInstance()->createSprite(this, TexturesConst::NIGHT_GHOST_CHARGE_BALL_001, false);
    if (_chargeBall) {
        // The extra reference keeps the ball alive when a death clears the picture's children;
        // init then puts it back.
        _chargeBall->retain();
        _chargeBall->setVisible(false);
        _chargeBall->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        _sprite->addChild(_chargeBall);
        _sprite->layoutNode(_chargeBall, MonsterSprite::LOCATION_ANCHOR);
    }
    if (eng::Animation* animation = VigilorUtil::createAnimation(getChargeBallImgs(), this, 0.1f)) {
        _chargeBallAction = eng::RepeatForever::create(eng::Animate::create(animation));
        _chargeBallAction->retain();
    }
    // Kept and reused for each charge. It runs on the ghost itself, while the ball's growth and
    // frames run on the ball, so cancelling a charge means stopping actions on both.
    _chargeAction =
        eng::Sequence::create(eng::DelayTime::create(2.5f), eng::CallFunc::create([this] { chargeFinished(); }));
    _chargeAction->retain();
}

void NightGhost::setBossParam(int grade) {
    BossMonster::setBossParam(grade);
    // The skill parameter is the number of seconds the ghost stays visible, as updateFadeTime
    // compares it with a timer fed by dt.
    _visibleTime = static_cast<float>(MonsterController::getSkillParam(grade));
}

void NightGhost::update(float dt) {
    // Its speed factors are not advanced here.
    if (!updateFloating(dt)) return;
    _surviveTime += dt;
    generateGhostShadow();
    checkNextAction();
    updateCooldownTime(dt);
    updateFadeAnimation(dt);
    updateFadeTime(dt);
}

void NightGhost::checkNextAction() {
    // ACTION_SHOT is the lowest mode above choosing, so this test blocks a new draw during a shot,
    // a charge or a hover alike.
    if (_actionMode >= ACTION_SHOT || isDead() || !wallStands()) return;
    switch (drawNextAction()) {
        case NEXT_HOVER: selectHover(); break;
        case NEXT_ATTACK: selectNormalAttack(); break;
        case NEXT_SPECIAL_ATTACK: selectPactrometerAttak(); break;
    }
}

void NightGhost::choose(int mode, int hoverBase, int hoverRange) {
    _actionMode = mode;
    // The speed is drawn before the x, and both come from the same stream. Swapping, adding or
    // skipping a draw would change the values that later draws receive. With a base of 600 and a
    // range of 300, a draw of 120 gives an x of 720.
    _move = _baseMove + RandomManager::getBossLocationNextInt(100, getVirtual());
    _hoverX = static_cast<float>(hoverBase + RandomManager::getBossLocationNextInt(hoverRange, getVirtual()));
    stopMove();
    move();
}

void NightGhost::selectNormalAttack() {
    choose(ACTION_SHOT, 300, 500);
}

void NightGhost::selectPactrometerAttak() {
    choose(ACTION_CHARGED_SHOT, 600, 300);
}

void NightGhost::selectHover() {
    choose(ACTION_HOVER, 300, 500);
}

PointF NightGhost::getMoveDestination() {
    // The x stays as choose() set it, but the lane is drawn anew on each call, so an extra call
    // uses up a draw.
    return PointF(_hoverX, randomBossLaneY());
}

void NightGhost::updateCooldownTime(float dt) {
    // The cooldown runs while the ghost drifts; it stands still during a shot or a charge, and
    // once the wall has fallen.
    if (wallStands() && _monsterStatus == MONSTER_STATUS_MOVING) coolDown(dt);
}

void NightGhost::moveFinished() {
    setMoveAction(nullptr);
    _walkRunning = false;
    if (!wallStands()) {
        // It keeps drifting.
        stopMove();
        move();
        return;
    }
    setStatus(MONSTER_STATUS_IDLE);
    // A hover is over on arrival. The two attacks keep their mode until their closing callback,
    // which holds checkNextAction off in the meantime.
    switch (_actionMode) {
        case ACTION_HOVER: _actionMode = ACTION_CHOOSING; break;
        case ACTION_SHOT: setStatus(MONSTER_STATUS_ATTACK_RAISE); break;
        case ACTION_CHARGED_SHOT: attack2Raise(); break;
        default: break;
    }
}

namespace {
void addProjectile(Monster* ghost, MonsterField* field, int type, const PointF& from, int power) {
    // Without a field, a bullet or a parent nothing is fired, yet the caller's attack runs on to
    // its end.
    eng::Node* bullet = field ? field->createMonsterBullet(type, from, power, ghost->getPositionY(), false) : nullptr;
    if (!bullet || !ghost->getParent()) return;
    bullet->setScale(ghost->getSprite()->getScale());
    ghost->getParent()->addChild(bullet, ghost->getLocalZOrder());
}
}  // namespace

void NightGhost::attackRaiseFinished() {
    setStatus(MONSTER_STATUS_ATTACK_CLOSE);
    addProjectile(this, getField(), 0, getAttackPosition(), _attackPower);
    // The interval counts from the moment the projectile leaves, not from the end of the closing
    // animation.
    _attackTimer = _attackInterval;
}

void NightGhost::attackCloseFinished() {
    _actionMode = ACTION_CHOOSING;
    setStatus(MONSTER_STATUS_IDLE);
}

void NightGhost::attack2Raise() {
    setStatus(MONSTER_STATUS_ATTACK2_RAISE);
    if (_chargeAction) {
        // The same action object serves each charge, so it is taken off before it is run again.
        stopAction(_chargeAction);
        runAction(_chargeAction);
    }
    _charging = true;
    if (!_chargeBall) return;
    _chargeBall->stopAllActions();
    _chargeBall->setScale(0.f);
    _chargeBall->setVisible(true);
    // The ball is full size after 1.25 s, half of the 2.5 s charge, and then keeps cycling its
    // frames until chargeFinished.
    _chargeBall->runAction(eng::ScaleTo::create(1.25f, 1.f));
    if (_chargeBallAction) _chargeBall->runAction(_chargeBallAction);
}

void NightGhost::chargeFinished() {
    // From here on a breaking skill no longer finds a charge to cancel. The ball's power is four
    // times the attack: 50 gives 200.
    _charging = false;
    if (_chargeBall) {
        _chargeBall->setVisible(false);
        _chargeBall->stopAllActions();
    }
    attack2Close();
    addProjectile(this, getField(), MAGIC_BALL, getAttackPosition(), 4 * _attackPower);
}

void NightGhost::attack2Close() {
    _attackTimer = _attackInterval;
    setStatus(MONSTER_STATUS_ATTACK2_CLOSE);
}

void NightGhost::attack2CloseFinished() {
    setStatus(MONSTER_STATUS_IDLE);
    _actionMode = ACTION_CHOOSING;
}

// Switches between visible and faded out. The timer restarts when a fade begins, so the fade
// counts towards the new phase: with a visible time of 8 the ghost starts to vanish just after 8 s
// and to return just over 5 s later.
void NightGhost::updateFadeTime(float dt) {
    _fadeTimer += dt;
    if (!_fadedOut) {
        if (_fadeTimer > _visibleTime) {
            fadeOut();
            _fadeTimer = 0.f;
        }
    } else if (_fadeTimer > _invisibleTime) {
        fadeIn();
        _fadeTimer = 0.f;
    }
}

void NightGhost::fadeOut() {
    _fadeTimer = 0.f;
    _fadeMode = FADE_OUT;
    // Starting from the current opacity lets a fade that is reversed midway go on without a jump.
    _opacity = getOpacity();
    _fadedOut = true;
    // Immunity begins with the fade, while the ghost can still be seen, and ends likewise as soon
    // as fadeIn starts.
    setPhysicalImmune(true);
    setCanHit(false);
}

void NightGhost::fadeIn() {
    _fadeTimer = 0.f;
    _fadeMode = FADE_IN;
    _opacity = getOpacity();
    _fadedOut = false;
    setPhysicalImmune(false);
    setCanHit(true);
}

void NightGhost::updateFadeAnimation(float dt) {
    if (_fadeMode == FADE_OUT) {
        // The cast drops the fraction in each frame. At 60 frames a second the step is 8.5, so 200
        // falls to 191 and on by 9 a frame, while fading in gains 8 a frame.
        const int o = static_cast<int>(_opacity - dt * FADE_SPEED);
        if (o > 0) {
            _opacity = o;
        } else {
            _opacity = 0;
            _fadeMode = FADE_NONE;
        }
    } else if (_fadeMode == FADE_IN) {
        const int o = static_cast<int>(_opacity + dt * FADE_SPEED);
        // Fading in stops at 200, so the full 255 set by init is not reached again after the first
        // fade.
        if (o > VISIBLE_OPACITY - 1) {
            _opacity = VISIBLE_OPACITY;
            _fadeMode = FADE_NONE;
        } else {
            _opacity = o;
        }
    } else {
        return;
    }
    setOpacity(static_cast<uint8_t>(_opacity));
}

void NightGhost::generateGhostShadow() {
    ++_shadowCounter;
    eng::Node* parent = getParent();
    // An afterimage is left on every second update.
    if (_shadowCounter % 2 != 0 || !parent) return;
    eng::Sprite* image = eng::Sprite::createWithSpriteFrame(_sprite->getSpriteFrame());
    if (!image) return;
    const int count = _shadowCounter;
    image->setTag(count);
    parent->addChild(image, getLocalZOrder() - 1);
    _ghostShadows.pushBack(image);
    image->setAnchorPoint(_sprite->getAnchorPoint());
    image->setScale(_sprite->getScale());
    image->setFlippedX(_sprite->isFlippedX());
    image->setOpacity(static_cast<uint8_t>(getOpacity() * 0.7f));
    image->setPosition(getPosition() + _sprite->getPosition());
    // Fainter images vanish sooner: a ghost at opacity 200 leaves one at 140, which fades in 140 *
    // 0.3 / 200 = 0.21 s. During a fade-out a newer image can therefore finish before an older
    // one.
    const float fade = image->getOpacity() * 0.3f / 200.f;
    image->runAction(eng::Sequence::create(eng::FadeOut::create(fade), eng::CallFunc::create([this, count] {
                                               // This afterimage and every older one go.
                                               while (!_ghostShadows.empty() &&
                                                      _ghostShadows.front()->getTag() <= count) {
                                                   eng::Sprite* old = _ghostShadows.front();
                                                   // This may be the sprite whose own action is running
                                                   // the callback. The extra reference, given back
                                                   // through autorelease, keeps it alive until the
                                                   // callback has returned.
                                                   old->retain();
                                                   old->removeFromParentAndCleanup(true);
                                                   _ghostShadows.erase(0);
                                                   old->autorelease();
                                               }
                                           })));
}

void NightGhost::clearGhostShadows() {
    // Removing with cleanup also stops the fade actions, whose callbacks hold a pointer to this
    // ghost.
    for (eng::Sprite* image : _ghostShadows) image->removeFromParentAndCleanup(true);
    _ghostShadows.clear();
}

void NightGhost::dropCharge() {
    _charging = false;
    if (_chargeAction) stopAction(_chargeAction);
    if (_chargeBall) {
        _chargeBall->stopAllActions();
        _chargeBall->setVisible(false);
    }
}

void NightGhost::beHitBySkill(SkillAttribute* attack, float distance) {
    if (attack && attack->breakFlag && (_charging || _fadedOut)) {
        stopMove();
        // Ends the charge action and any push still running before the new one starts, so two
        // pushes cannot add up.
        stopAllActions();
        setMoveAction(nullptr);
        _sprite->stopAllActions();
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, KNOCKED_FRAME, false))
            _sprite->setSpriteFrame(frame);
        _knocked = true;
        // The ghost slides 30 units to the right in 1.5 s, and the broken action's mode is kept
        // until then, so no new action is drawn during the slide.
        runAction(eng::Sequence::create(eng::MoveBy::create(1.5f, PointF(30.f, 0.f)),
                                        eng::CallFunc::create([this] { _actionMode = ACTION_CHOOSING; })));
        if (_charging) dropCharge();
        if (_fadedOut) fadeIn();
    }
    // The hit itself still counts, whether or not it broke anything.
    BossMonster::beHitBySkill(attack, distance);
}

void NightGhost::pauseMonster() {
    // Otherwise the ball would stay on show and the charge could still end in a shot.
    if (_charging) dropCharge();
    BossMonster::pauseMonster();
}

void NightGhost::addDebuff(int type, float duration, float damageFreq, float damage) {
    if (type == 11) return;
    BossMonster::addDebuff(type, duration, damageFreq, damage);
}

void NightGhost::die() {
    if (isDead()) return;
    // A ghost killed while faded would otherwise play its death unseen. The early return above
    // keeps a second call from repeating the sound.
    setOpacity(255);
    _fadeMode = FADE_NONE;
    _actionMode = ACTION_CHOOSING;
    clearGhostShadows();
    SoundManager::getInstance()->playEffect(SoundsConst::NIGHTGHOST_DEAD);
    BossMonster::die();
}
