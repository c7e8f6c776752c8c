/*
 * Shoots plain arrows on command, either at the held targets or as a timed sweep. Both ways go
 * through shootArrow, which takes an arrow from the pool or creates one and puts it on the
 * turret's parent layer. During a sweep the per-frame update calls checkNextArrow, which compares
 * battle time with the sweep's start, and endStrafe restarts the cool-down once at the end.
 */
#include "sprite/weapon/ArrowTurret.h"

#include "common/GameStatus.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/Arrow.h"
#include "sprite/monster/Monster.h"
#include "utils/LayoutUtil.h"

const PointF ArrowTurret::_attackPoint(31.f, 85.f);

bool ArrowTurret::init() {
    if (!Turret::init()) return false;
    _arrow = ResourceManager::getInstance()->createSprite(this, TexturesConst::ARROW_01, false);
    if (_arrow) {
        _arrow->setScale(0.8f);
        _arrow->setVisible(false);
        addChild(_arrow, 1);
        LayoutUtil::layout(_arrow, 0.f, 0.5f, _turretSprite, 0.5f, 0.f, false, _attackPoint.x, _attackPoint.y);
    }
    return true;
}

// It has no attribute and fires only when told to: the per-frame update
// only drives a sweep, and stops itself otherwise.
void ArrowTurret::update(float) {
    if (_strafing)
        checkNextArrow();
    else
        unscheduleUpdate();
}

void ArrowTurret::shoot() {
    int fired = 0;
    for (int id : _targets) {
        // Targets are held as ids and looked up at each shot, so a monster that is gone is simply
        // skipped.
        Monster* monster = findMonster(id);
        if (!monster) continue;
        if (shootArrow(getEngineRotationDegree(getAimRadiansRotation(monster->getPosition())))) ++fired;
    }
    if (fired > 0) Turret::shoot();
}

Arrow* ArrowTurret::shootArrow(float rotation) {
    eng::Node* layer = getParent();
    if (!layer) return nullptr;
    const PointF start = getAttackPoint();
    Arrow* arrow = RecycleManager::getInstance()->getArrow(ARROW_KIND);
    if (arrow) {
        const bool ready = arrow->init(ARROW_KIND, start, rotation, false);
        // The pool's reference passes to the layer below.
        arrow->autorelease();
        if (!ready) return nullptr;
    } else {
        arrow = Arrow::createArrow(ARROW_KIND, start, rotation);
        if (!arrow) return nullptr;
    }
    layer->addChild(arrow, ARROW_Z_ORDER);
    arrow->setIsVirtual(getVirtual());
    arrow->setArrowStatus(ARROW_FLYING);
    arrow->setEquipAttribute(getAttribute());
    arrow->moveTo(GameStatus::getInstance()->getScaledPosX(ARROW_SPEED), nullptr);
    return arrow;
}

bool ArrowTurret::startStrafe(float fromRotation, float toRotation, int count, float interval) {
    if (count < 1 || interval < 0.f) return false;
    _strafing = true;
    _strafeFrom = fromRotation;
    _strafeTo = toRotation;
    _strafeCount = count;
    _strafeInterval = interval;
    _strafeStart = getBattleTime();
    _strafeShots = 0;
    if (_arrow) _arrow->setVisible(false);
    // The first arrow is due at once. A sweep of one arrow, or one with interval 0, finishes
    // inside this call, and then no update is scheduled.
    checkNextArrow();
    if (_strafing) scheduleUpdate();
    return true;
}

void ArrowTurret::checkNextArrow() {
    if (!_strafing) return;
    const float now = getBattleTime();
    // A loop, so a slow frame catches up: with an interval of 0.2 s, a first check at 0.45 s fires
    // shots 0, 1 and 2.
    while (_strafeShots < _strafeCount && now - _strafeStart >= _strafeShots * _strafeInterval) {
        // Five arrows from -30 to 30 fly at -30, -15, 0, 15 and 30. A single arrow takes the start
        // rotation, which avoids a division by zero.
        const float step = _strafeCount > 1 ? float(_strafeShots) / float(_strafeCount - 1) : 0.f;
        shootArrow(_strafeFrom + (_strafeTo - _strafeFrom) * step);
        // Counted even when no arrow could be made, so the sweep still ends.
        ++_strafeShots;
    }
    if (_strafeShots >= _strafeCount) endStrafe();
}

void ArrowTurret::endStrafe() {
    if (!_strafing) return;
    _strafing = false;
    // The base version is called on purpose: this class's own shoot would fire at the held targets
    // again.
    Turret::shoot();
}
