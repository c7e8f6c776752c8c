#include "sprite/weapon/ArrowTurret.h"

#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Sprite.h"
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

// It has no attribute and fires only when told to; nothing to do per frame.
void ArrowTurret::update(float) { unscheduleUpdate(); }
