/*
 * Plays the roar and the charge's afterimages for Beamon. Control passes from roarRaise through
 * the raise frames, the phantoms and the close frames to roarCloseFinished, which schedules
 * update. After a short speeding-up of the run animation, update tells the Beamon that the roar is
 * over. The Beamon then turns the sprint trail on, and off again when the charge ends or it dies.
 * The actions are built once in initActions and held for reuse.
 */
#include "sprite/monster/particular/BeamonSprite.h"

#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "sprite/monster/particular/Beamon.h"

BeamonSprite* BeamonSprite::create(MonsterSpriteProperty* property, Monster* monster) {
    return eng::createWithInit<BeamonSprite>(property, monster);
}

BeamonSprite::~BeamonSprite() {
    // These four slots belong to this class; those inherited from MonsterSprite are not handled
    // here.
    for (eng::Action** slot : {&_roarRaiseAction, &_roarCloseAction, &_roarPhantomAction, &_sprintAction})
        hold(*slot, nullptr);
}

void BeamonSprite::initActions() {
    MonsterSprite::initActions();
    initRoarAction();
    initSprintAction();
}

std::vector<std::string>* BeamonSprite::getRoarRaiseImgs() {
    // The caller owns the new list; initRoarAction passes it to createAnimation, which frees it.
    return new std::vector<std::string>{"beamon_roar_001.png", "beamon_roar_002.png", "beamon_roar_003.png"};
}

std::vector<std::string>* BeamonSprite::getRoarCloseImgs() {
    return new std::vector<std::string>{"beamon_roar_004.png", "beamon_roar_005.png", "beamon_roar_006.png"};
}

// Copies the frame shown now, with its anchor and flip but not its place or scale, which differ
// between the two trails. The caller must add the result to a node.
eng::Sprite* BeamonSprite::copyFrame() {
    eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(getSpriteFrame());
    if (!copy) return nullptr;
    copy->setAnchorPoint(getAnchorPoint());
    copy->setFlippedX(isFlippedX());
    return copy;
}

void BeamonSprite::initRoarAction() {
    std::vector<eng::FiniteTimeAction*> raise;
    // Without frames the sequence still holds its callbacks, so the roar goes on to its end and
    // the Beamon isn't left roaring.
    if (eng::Animation* animation = createAnimation(getRoarRaiseImgs(), 0.1f))
        raise.push_back(eng::Animate::create(animation));
    raise.push_back(eng::CallFunc::create([this] { roarPhantomBegin(); }));
    // With a phantom every 0.15 s, this wait leaves room for about four.
    raise.push_back(eng::DelayTime::create(0.6f));
    raise.push_back(eng::CallFunc::create([this] { roarPhantomEnd(); }));
    raise.push_back(eng::CallFunc::create([this] { roarRaiseFinished(); }));
    hold(_roarRaiseAction, eng::Sequence::create(raise));

    std::vector<eng::FiniteTimeAction*> close;
    if (eng::Animation* animation = createAnimation(getRoarCloseImgs(), 0.1f))
        close.push_back(eng::Animate::create(animation));
    close.push_back(eng::CallFunc::create([this] { roarCloseFinished(); }));
    hold(_roarCloseAction, eng::Sequence::create(close));

    // A growing, fading afterimage every 0.15 s, centred on the sprite.
    hold(_roarPhantomAction,
         eng::RepeatForever::create(eng::Sequence::create(
             eng::CallFunc::create([this] {
                 eng::Sprite* copy = copyFrame();
                 if (!copy) return;
                 addChild(copy);
                 // Replaces the anchor taken by copyFrame, so the copy grows evenly about the
                 // centre.
                 copy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                 copy->setPosition(getContentSize().width / 2, getContentSize().height / 2);
                 copy->runAction(eng::Sequence::create(
                     eng::Spawn::create(eng::ScaleBy::create(0.3f, 1.5f), eng::FadeOut::create(0.3f)),
                     eng::RemoveSelf::create()));
             }),
             eng::DelayTime::create(0.15f))));
}

void BeamonSprite::initSprintAction() {
    // A fading copy every 0.1 s left on the battle layer where the beamon ran.
    hold(_sprintAction,
         eng::RepeatForever::create(eng::Sequence::create(
             eng::CallFunc::create([this] {
                 Monster* monster = getMonster();
                 eng::Node* layer = monster ? monster->getParent() : nullptr;
                 eng::Sprite* copy = layer ? copyFrame() : nullptr;
                 if (!copy) return;
                 copy->setScale(getScale());
                 // Added to the monster's parent rather than to this sprite, so the copy stays
                 // behind as the beamon runs on.
                 layer->addChild(copy, monster->getLocalZOrder() + getLocalZOrder());
                 // The sprite's position is relative to its monster, so the sum gives the place on
                 // the layer.
                 copy->setPosition(monster->getPosition() + getPosition());
                 copy->runAction(eng::Sequence::create(eng::FadeOut::create(0.25f), eng::RemoveSelf::create()));
             }),
             eng::DelayTime::create(0.1f))));
}

void BeamonSprite::roarRaise() {
    // Ends any attack or walk animation first, so its callbacks can't fire during the roar.
    stopAllActions();
    if (_roarRaiseAction) runAction(_roarRaiseAction);
}

void BeamonSprite::roarRaiseFinished() {
    if (auto* beamon = dynamic_cast<Beamon*>(getMonster())) beamon->roarRaiseFinished();
    if (_roarCloseAction) runAction(_roarCloseAction);
}

void BeamonSprite::roarCloseFinished() {
    // The charge waits another 0.3 s while update speeds up the run animation.
    _rushDuration = 0.3f;
    _rushElapsed = 0.f;
    scheduleUpdate();
    if (_runAction) {
        stopAction(_runAction);
        runAction(_runAction);
    }
}

void BeamonSprite::update(float dt) {
    _rushElapsed += dt;
    if (_rushElapsed <= _rushDuration) {
        // Rises evenly from 0 to 4: at 0.15 s the speed is 2, at 0.3 s it is 4.
        if (_runAction) _runAction->setSpeed(_rushElapsed * 4.f / _rushDuration);
        return;
    }
    // Unscheduled before the call, so the Beamon is told once per roar.
    unscheduleUpdate();
    if (auto* beamon = dynamic_cast<Beamon*>(getMonster())) beamon->roarCloseFinished();
}

void BeamonSprite::roarPhantomBegin() {
    if (!_roarPhantomAction) return;
    // Stopped first, so the one held action restarts instead of being added while it still runs.
    stopAction(_roarPhantomAction);
    runAction(_roarPhantomAction);
}

void BeamonSprite::roarPhantomEnd() {
    // Ends the making of new copies; those already there fade and remove themselves through their
    // own actions.
    if (_roarPhantomAction) stopAction(_roarPhantomAction);
}

void BeamonSprite::sprintPhantomBegin() {
    if (!_sprintAction) return;
    stopAction(_sprintAction);
    runAction(_sprintAction);
}

void BeamonSprite::sprintPhantomEnd() {
    // Also called by Beamon::die when no charge is running.
    if (_sprintAction) stopAction(_sprintAction);
}
