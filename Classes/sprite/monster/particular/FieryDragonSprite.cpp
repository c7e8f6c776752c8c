/*
 * Stages the dragon's two wind-ups and tells its monster when each has run out. gatherFireEnergy
 * fades the ball in and ends in releaseFireEnergy, which calls the dragon's
 * gatherFireEneryFinished; normalAttackPrepare plays the cast frames and ends in
 * normalAttackPrepareFinished, which calls normalAttack. initActions builds both sequences for
 * reuse, and _gathering and _preparing keep a running one from being started again. interrupt ends
 * both without a call to the dragon.
 */
#include "sprite/monster/particular/FieryDragonSprite.h"

#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "sprite/monster/particular/FieryDragon.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

FieryDragonSprite* FieryDragonSprite::create(MonsterSpriteProperty* property, Monster* monster) {
    return eng::createWithInit<FieryDragonSprite>(property, monster);
}

FieryDragonSprite::~FieryDragonSprite() {
    hold(_gatherAction, nullptr);
    hold(_prepareAction, nullptr);
    if (_energyBall) _energyBall->release();
}

// The caller owns the returned vector; resetEnergyBall frees it through a unique_ptr.
std::vector<std::string>* FieryDragonSprite::getGatherEnergyImgs() {
    return new std::vector<std::string>{TexturesConst::FIERY_DRAGON_STORAGE_001,
                                        TexturesConst::FIERY_DRAGON_STORAGE_002,
                                        TexturesConst::FIERY_DRAGON_STORAGE_003};
}

std::vector<std::string>* FieryDragonSprite::getNormalAttackPrepareImgs() {
    return new std::vector<std::string>{"fiery_dragon_cast_001.png", "fiery_dragon_cast_002.png",
                                        "fiery_dragon_cast_003.png"};
}

void FieryDragonSprite::initActions() {
    MonsterSprite::initActions();
    _energyBall = ResourceManager::getInstance()->createSprite(this, TexturesConst::FIERY_DRAGON_STORAGE_001, false);
    if (_energyBall) _energyBall->retain();
    resetEnergyBall();
    hold(_gatherAction, eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(2.f),
                                              eng::CallFunc::create([this] { releaseFireEnergy(); })));
    std::vector<eng::FiniteTimeAction*> prepare;
    if (eng::Animation* animation = createAnimation(getNormalAttackPrepareImgs(), 0.1f))
        prepare.push_back(eng::Animate::create(animation));
    // Without the animation the sequence holds just this callback, so the dive still goes on.
    prepare.push_back(eng::CallFunc::create([this] { normalAttackPrepareFinished(); }));
    hold(_prepareAction, eng::Sequence::create(prepare));
}

void FieryDragonSprite::resetEnergyBall() {
    _gathering = false;
    _preparing = false;
    if (!_energyBall) return;
    _energyBall->stopAllActions();
    if (!_energyBall->getParent()) addChild(_energyBall);
    // Hidden by opacity, not visibility, because the gathering's FadeIn raises this same value
    // while the frames loop underneath.
    _energyBall->setOpacity(0);
    LayoutUtil::layout(_energyBall, 0.5f, 0.5f, this, 0.3f, 0.4f, true);
    std::unique_ptr<std::vector<std::string>> frames(getGatherEnergyImgs());
    if (eng::Animation* animation = VigilorUtil::createAnimation(*frames, this, 0.1f))
        _energyBall->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void FieryDragonSprite::gatherFireEnergy() {
    if (_gathering || !_energyBall) return;
    if (_gatherAction) {
        _energyBall->stopAction(_gatherAction);
        _energyBall->runAction(_gatherAction);
    }
    playAnimation(MONSTER_STATUS_MOVING);
    _gathering = true;
}

void FieryDragonSprite::releaseFireEnergy() {
    // The dragon is told while _gathering is still set, so a gatherFireEnergy made inside this
    // call is ignored.
    if (auto* dragon = dynamic_cast<FieryDragon*>(getMonster())) dragon->gatherFireEneryFinished();
    if (_energyBall) _energyBall->setOpacity(0);
    _gathering = false;
}

void FieryDragonSprite::normalAttackPrepare() {
    if (_preparing) return;
    stopAllActions();
    if (_prepareAction) runAction(_prepareAction);
    _preparing = true;
}

void FieryDragonSprite::normalAttackPrepareFinished() {
    // Cleared before the dragon is told, so the attack may start a new preparation at once.
    _preparing = false;
    if (auto* dragon = dynamic_cast<FieryDragon*>(getMonster())) dragon->normalAttack();
}

void FieryDragonSprite::interrupt() {
    _preparing = false;
    _gathering = false;
    stopAllActions();
    if (_energyBall) {
        // The gathering runs on the ball, so stopping the picture's own actions does not reach it.
        if (_gatherAction) _energyBall->stopAction(_gatherAction);
        _energyBall->setOpacity(0);
    }
    // Set after the actions have stopped, or a running animation would paint over the hit pose.
    if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, HIT_FRAME, false))
        setSpriteFrame(frame);
}
