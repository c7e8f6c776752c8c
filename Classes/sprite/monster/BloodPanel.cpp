/*
 * Builds the frame, bar and icon once, after which the panel can be bound to a monster repeatedly.
 * The init without arguments has to succeed first, since binding, layout and show use those three
 * nodes without checking them. Once bound, update moves the panel along with the monster on each
 * tick, while show sets the bar's length and can start the fade that ends in showFinished. Badges
 * have to be added after binding, because binding drops the earlier ones.
 */
#include "sprite/monster/BloodPanel.h"

#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterSpriteProperty.h"

BloodPanel* BloodPanel::create() {
    return eng::createWithInit<BloodPanel>();
}

BloodPanel::~BloodPanel() {
    clearResistances();
    ResourceManager::getInstance()->releaseResources(this);
}

std::string BloodPanel::getElementPath(int element) {
    return "element_icon_" + std::to_string(element) + ".png";
}

bool BloodPanel::init() {
    if (!eng::Node::init()) return false;
    // Only the 44 by 2 area at (10, 4) stretches both ways, so the frame's rounded ends keep their
    // shape at the preferred size.
    _frame = eng::Scale9Sprite::createWithSpriteFrameName(FRAME_BG, eng::Rect(10, 4, 44, 2));
    _bar = eng::Sprite::createWithSpriteFrameName(FRAME_BAR);
    _elementIcon = eng::Sprite::createWithSpriteFrameName(getElementPath(1));
    if (!_frame || !_bar || !_elementIcon) {
        eng::log("BloodPanel: the health bar frames are not cached");
        return false;
    }
    _frame->setPreferredSize(eng::Size(PREFERRED_WIDTH, PREFERRED_HEIGHT));
    addChild(_frame);
    _frame->addChild(_bar);
    addChild(_elementIcon);
    setContentSize(_frame->getContentSize());
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setVisible(false);
    layout();
    return true;
}

void BloodPanel::layout() {
    const eng::Size& size = getContentSize();
    const eng::Size& frame = _frame->getContentSize();
    _frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _frame->setPosition(size.width / 2, size.height / 2);
    // Anchored at its left end, the bar shrinks from the right when show changes its horizontal
    // scale.
    _bar->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    _bar->setPosition(BAR_MARGIN, frame.height / 2);
    // The icon's right edge 10 points in, 5 points below the middle.
    _elementIcon->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    _elementIcon->setPosition(10.f - _elementIcon->getContentSize().width, size.height / 2 - 5.f);
}

void BloodPanel::clearResistances() {
    for (eng::Node* badge : _resistances) {
        // The list's own reference keeps the badge alive while the parent lets go; release then
        // gives up that last hold.
        badge->removeFromParentAndCleanup(true);
        badge->release();
    }
    _resistances.clear();
}

bool BloodPanel::init(Monster* monster, int element) {
    _monster = monster;
    clearResistances();
    if (eng::SpriteFrame* icon = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(getElementPath(element))) {
        _elementIcon->setSpriteFrame(icon);
    } else {
        eng::log("BloodPanel: no icon for element %d", element);
    }
    setVisible(false);
    _showRatio = 1.f;
    // No count of 0 or more equals -1, so the next show is sure to rescale the bar.
    _lastHp = -1;
    scheduleUpdate();
    return true;
}

void BloodPanel::setResistance(int element, int value) {
    if (value < STRONG_RESISTANCE) return;
    eng::Sprite* shield = eng::Sprite::createWithSpriteFrameName(FRAME_SHIELD);
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(getElementPath(element));
    if (!shield || !icon) {
        eng::log("BloodPanel: no badge frames for element %d", element);
        return;
    }
    eng::Node* badge = eng::Node::create();
    shield->setCascadeOpacityEnabled(true);
    const eng::Size size = shield->getContentSize();
    badge->setContentSize(size);
    badge->setCascadeOpacityEnabled(true);
    shield->setPosition(size.width / 2, size.height / 2);
    badge->addChild(shield);
    icon->setScale(0.7f);
    icon->setPosition(size.width / 2 + 3.f, size.height / 2 - 3.f);
    badge->addChild(icon);
    badge->setAnchorPoint(eng::Vec2(0.f, 0.f));
    if (_resistances.empty()) {
        // Above the frame's left end, 5 points in.
        const eng::Rect frame = _frame->getBoundingBox();
        badge->setPosition(frame.origin.x + 5.f, frame.origin.y + frame.size.height);
    } else {
        // Each further badge starts at the right edge of the one before: with shields 20 wide, the
        // first stands at x 5 and the second at x 25.
        const eng::Rect previous = _resistances.back()->getBoundingBox();
        badge->setPosition(previous.origin.x + previous.size.width, previous.origin.y);
    }
    addChild(badge);
    badge->retain();
    _resistances.push_back(badge);
}

void BloodPanel::show(int hp, float ratio, bool fade) {
    setVisible(true);
    setOpacity(255);
    _showRatio = ratio;
    if (hp != _lastHp) {
        _lastHp = hp;
        const float barWidth = _bar->getContentSize().width;
        // A full bar is 96 - 2 * 3 = 90 points long. At ratio 0.5 with a picture 30 wide, the
        // scale is 45 / 30 = 1.5.
        if (barWidth > 0.f) _bar->setScaleX((PREFERRED_WIDTH - 2 * BAR_MARGIN) * ratio / barWidth);
        layout();
    }
    if (fade) {
        // A new hit restarts the countdown, so the panel hides one second after the latest fading
        // show, not the first.
        stopAllActions();
        runAction(eng::Sequence::create(eng::DelayTime::create(FADE_DELAY), eng::FadeOut::create(FADE_TIME),
                                        eng::CallFunc::create([this] { showFinished(); })));
    }
}

void BloodPanel::showFinished() {
    setVisible(false);
}

void BloodPanel::initForTutorial(int element) {
    init(nullptr, element);
    // Binding has just scheduled update; with no monster to follow, the panel stays where its
    // owner puts it.
    unscheduleUpdate();
    show(0, 1.f, false);
}

void BloodPanel::update(float /*dt*/) {
    if (!_monster) return;
    MonsterSprite* sprite = _monster->getSprite();
    if (!sprite || !sprite->getSpriteProperty()) return;
    const PointF& blood = sprite->getSpriteProperty()->getBloodPos();
    const eng::Vec2& anchor = sprite->getAnchorPoint();
    const eng::Size box = sprite->getBoundingBox().size;
    // Blood and anchor points are fractions of the sprite's box: blood (0.5, 1), anchor (0.5, 0.5)
    // and a box of 100 by 120 give an offset of (0, 60).
    setPosition(_monster->getPosition() + sprite->getPosition() +
                eng::Vec2((blood.x - anchor.x) * box.width, (blood.y - anchor.y) * box.height));
}
