/*
 * Switches one sprite between a spinning seed and a rooted flower, each with its own frame, anchor
 * and death. initActions builds both deaths once, and asSeed or asFlower puts the fitting one into
 * _dieAction, where the base class finds it. born plays the growth frames, whose last step tells
 * the Chomper that it may start attacking.
 */
#include "sprite/monster/particular/ChomperSprite.h"

#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/particular/Chomper.h"

ChomperSprite* ChomperSprite::create(MonsterSpriteProperty* property, Monster* monster) {
    return eng::createWithInit<ChomperSprite>(property, monster);
}

ChomperSprite::~ChomperSprite() {
    for (eng::Action** slot : {&_bornAction, &_seedDieAction, &_flowerDieAction}) hold(*slot, nullptr);
}

void ChomperSprite::initActions() {
    _seedFrame = TexturesConst::CHOMPER_SEED;
    MonsterSprite::initActions();
    // Saved after the base call has built it, because asSeed later replaces _dieAction and
    // asFlower needs the original back.
    hold(_flowerDieAction, _dieAction);
    // The seed dies in the shared death effect.
    std::vector<std::string>* puff = new std::vector<std::string>();
    for (int n = 1; n <= 8; ++n) {
        char name[32];
        std::snprintf(name, sizeof(name), "die_effect_%03d.png", n);
        puff->emplace_back(name);
    }
    std::vector<eng::FiniteTimeAction*> steps;
    if (eng::Animation* animation = createAnimation(puff, 0.1f)) steps.push_back(eng::Animate::create(animation));
    // Added even when the animation could not be created, so the seed's death still comes to an
    // end.
    steps.push_back(eng::CallFunc::create([this] { dieFinished(); }));
    hold(_seedDieAction, eng::Sequence::create(steps));
    hold(_bornAction, createBornAction());
}

void ChomperSprite::createRunAction() {
    // The thrown seed spins.
    eng::Speed* run = eng::Speed::create(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 360.f)), 1.f);
    if (run) run->retain();
    if (_runAction) _runAction->release();
    _runAction = run;
}

eng::Action* ChomperSprite::createBornAction() {
    std::vector<eng::FiniteTimeAction*> steps;
    auto* frames = new std::vector<std::string>{"chomper_born_001.png", "chomper_born_002.png", "chomper_born_003.png"};
    if (eng::Animation* animation = createAnimation(frames, 0.1f)) steps.push_back(eng::Animate::create(animation));
    // The Chomper stays stopped until this call, so it is queued even if the growth frames are
    // missing.
    steps.push_back(eng::CallFunc::create([this] { bornFinished(); }));
    return eng::Sequence::create(steps);
}

void ChomperSprite::asSeed() {
    if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, _seedFrame, false))
        setSpriteFrame(frame);
    // Centred, so that the rotation turns the seed about its middle.
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    hold(_dieAction, _seedDieAction);
}

void ChomperSprite::asFlower() {
    // The spin has to stop before the rotation is reset, or it would go on turning the flower.
    stopAllActions();
    setRotation(0.f);
    if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, _flowerFrame, false))
        setSpriteFrame(frame);
    setAnchorPoint(_spriteProperty->getAnchorPos());
    hold(_dieAction, _flowerDieAction);
    const PointF offset = _spriteProperty->getAnchorPos() - _spriteProperty->getShadowPos();
    // As every monster's picture: the offset of the drawn (scaled) size.
    const eng::Size size = getBoundingBox().size;
    // Needs the flower's frame and zero rotation, since both change the bounding box. An anchor
    // 0.1 above the shadow point on a picture 150 high gives y = 15.
    setPosition(offset.x * size.width, offset.y * size.height);
    // The children were placed for the seed's frame and anchor, so they are laid out again.
    for (eng::Node* child : getChildren()) layoutNode(child, LOCATION_ANCHOR);
}

void ChomperSprite::born() {
    stopAllActions();
    if (_bornAction) runAction(_bornAction);
}

void ChomperSprite::bornFinished() {
    if (auto* chomper = dynamic_cast<Chomper*>(getMonster())) chomper->bornFinished();
}
