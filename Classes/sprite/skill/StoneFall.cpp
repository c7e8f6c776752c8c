#include "sprite/skill/StoneFall.h"

#include <algorithm>

#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/SoundsConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"

namespace {
float windowHeight() { return eng::Director::getInstance()->getWinSize().height; }
}  // namespace

StoneFall* StoneFall::create() { return eng::createWithInit<StoneFall>(); }

bool StoneFall::init() {
    if (!Skill::init()) return false;
    setCastType(CAST_CIRCLE);
    return true;
}

void StoneFall::setLevel(int level) {
    level = std::clamp(level, 1, 3);
    Skill::setLevel(level);
    switch (level) {
        case 1:
            setCastType(CAST_CIRCLE);
            setRange(300.f);
            setWidth(0.f);
            _boulders = 1;
            _interval = 0.f;
            break;
        case 2:
            setCastType(CAST_RECT);
            setRange(500.f);
            setWidth(300.f);
            _boulders = 8;
            _interval = 0.13f;
            break;
        default:
            setCastType(CAST_RECT);
            setRange(500.f);
            setWidth(eng::Director::getInstance()->getWinSize().width - float(Constants::MONSTER_HIT_WALL_X));
            _boulders = 32;
            _interval = 0.06f;
            break;
    }
}

PointF StoneFall::randomPoint() {
    const float x = _target.x - getWidth() / 2.f + float(nextSkillInt(std::max(int(getWidth()), 1)));
    const float y = (windowHeight() - float(LANE_HEIGHT)) / 2.f + float(nextSkillInt(LANE_HEIGHT));
    return PointF(x, y);
}

void StoneFall::cast(PointF target) {
    _target = target;
    if (getLevel() == 1) {
        startFall(target);
        return;
    }
    for (int i = 0; i < _boulders; ++i) {
        // Drawn at once, so the stream moves the same whenever they fall.
        const PointF p = randomPoint();
        if (i == 0) {
            startFall(p);
        } else {
            runAction(eng::Sequence::create(eng::DelayTime::create(_interval * float(i)),
                                            eng::CallFunc::create([this, p] { startFall(p); })));
        }
    }
}

void StoneFall::startFall(PointF p) {
    p.x = std::max(p.x, MIN_X);
    p.y = std::min(p.y, windowHeight() / 2.f + float(LANE_HEIGHT) / 2.f);
    const PointF start = p + PointF(0.f, FALL_HEIGHT);
    // Without its picture the boulder still falls and lands.
    eng::Node* stone = createEffect("stonefall_stone", PointF(0.5f, 0.5f), start);
    if (auto* armature = dynamic_cast<eng::Armature*>(stone)) {
        armature->getAnimation()->play("play", -1, 1);
    } else {
        stone = eng::Node::create();
        stone->setPosition(start);
    }
    stone->setRotation(-90.f);
    addEffect(stone, p.y);
    stone->runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(FALL_TIME, p)),
                                           eng::CallFuncN::create([this](eng::Node* n) { endFall(n); })));
}

void StoneFall::endFall(eng::Node* stone) {
    const PointF at = stone->getPosition();
    if (eng::Armature* boom = createEffect("stonefall_boom", PointF(0.5f, 0.3f), at); boom && stone->getParent()) {
        boom->setScale(2.f);
        stone->getParent()->addChild(boom, stone->getLocalZOrder());
        boom->getAnimation()->play("play");
        FlashManager::playCompleteAutoRemove(boom);
    }
    stone->removeFromParentAndCleanup(true);
    shake(5);
    playSound(SoundsConst::STONEFALL);
    for (Monster* m : getLiveMonsters()) {
        if (m->getPosition().distance(at) <= HIT_RADIUS) m->beHitBySkill(getAttribute(), 0.f);
    }
}
