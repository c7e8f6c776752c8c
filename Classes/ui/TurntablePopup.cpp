/*
 * Draws the prize wheel and runs its spin as a three-phase state machine in update(). The prize is
 * fixed before the wheel moves: onVideoAdCompleteCallback() gets the slot from
 * TurntableController, turns it into a rest angle and starts the frame updates, so the motion only
 * has to end there. updateTurntable() applies the turn of a frame, and onTurnFinished() closes the
 * popup and collects the reward. _spinning is set once and not cleared again, so one popup gives
 * one spin; together with _paid it tells onExit() whether a prize is still owed.
 */
#include "ui/TurntablePopup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "battle/RandomManager.h"
#include "common/AdManager.h"
#include "common/Constants.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/TurntableController.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/RewardPopups.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float PI = 3.14159265358979f;
// The wheel's slot 0 sits straight up; the pointer points 20 degrees into
// the slot's far edge at rest, so a random 0..39 more never reaches an edge.
constexpr float REST_OFFSET = 20.f;
constexpr int TARGET_SPREAD = 40;
constexpr float CLOSE_DELAY = 0.5f, SHOW_DELAY = 0.1f;
const char* const TICKS[4] = {SoundsConst::TURNTABLE_1, SoundsConst::TURNTABLE_2, SoundsConst::TURNTABLE_3,
                              SoundsConst::TURNTABLE_4};
}  // namespace

TurntablePopup* TurntablePopup::create() {
    return eng::createWithInit<TurntablePopup>();
}

TurntablePopup::~TurntablePopup() {
    // The listener's lambda holds a bare this, so it must not outlive the popup. The pointer is
    // null when init() failed before registering it.
    if (_videoListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_videoListener);
}

bool TurntablePopup::init() {
    if (!PopupNode::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _wheel = resources->createSprite(this, TexturesConst::TURNTABLE, false);
    _dragon = resources->createSprite(this, TexturesConst::TURNTABLE_DRAGON, false);
    _pointer = resources->createSprite(this, TexturesConst::TURNTABLE_POINT, false);
    if (!_wheel || !_dragon || !_pointer) {
        eng::log("TurntablePopup: the wheel's pictures did not load");
        return false;
    }
    const eng::Size wheel = _wheel->getContentSize();
    setContentSize(eng::Size(wheel.width, wheel.height + _dragon->getContentSize().height - 50.f));

    _goBtn = VigilorUtil::createHighlightButton(TexturesConst::TURNTABLE_GO, this, [this](eng::Ref*) { onGoCallback(); });
    if (!_goBtn) return false;
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(getContentSize());
    menu->addChild(_goBtn);

    addChild(_wheel);
    addChild(_dragon);
    addChild(_pointer);
    addChild(menu);

    initItems();
    layout();
    // Registered last, so a popup whose init() failed does not listen.
    _videoListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::EVENT_VIDEOAD_COMPLETE, [this](eng::EventCustom*) { onVideoAdCompleteCallback(); });
    return true;
}

void TurntablePopup::initItems() {
    TurntableController* wheel = TurntableController::getInstance();
    wheel->initData();
    const std::vector<int>& ids = wheel->getMaterialItems();
    const std::vector<int>& nums = wheel->getMaterialNums();
    const eng::Vec2 centre(_wheel->getContentSize().width / 2.f, _wheel->getContentSize().height / 2.f);
    // The shorter of the two lists sets how many slots are filled.
    for (size_t i = 0; i < ids.size() && i < nums.size(); ++i) {
        const float angle = float(i) * SLOT_ANGLE;
        // Slots run clockwise from the top, while cos and sin count counterclockwise from the
        // right, hence a quarter turn minus 45 degrees a slot. Slot 2 gives a = 0 and lands on the
        // right, its icon rotated by 90 so that its foot faces the centre.
        const float a = PI / 2.f - float(i) * PI / 4.f;
        eng::Sprite* icon = ResourceManager::getInstance()->createSprite(this, GameResources::getMaterialIcon(ids[i]), false);
        if (icon) {
            icon->setRotation(angle);
            icon->setPosition(centre.x + ICON_RADIUS * std::cos(a), centre.y + ICON_RADIUS * std::sin(a));
            _wheel->addChild(icon);
        } else {
            eng::log("TurntablePopup: slot %zu (%d) has no picture", i, ids[i]);
        }
        LabelEx* label = LabelManager::createLabel(std::to_string(nums[i]), 4, 20, eng::Color3B::WHITE, false);
        if (!label) continue;
        label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        label->setRotation(angle);
        label->setPosition(centre.x + LABEL_RADIUS * std::cos(a), centre.y + LABEL_RADIUS * std::sin(a));
        _wheel->addChild(label);
    }
}

void TurntablePopup::layout() {
    LayoutUtil::layoutParentBottom(_wheel);
    LayoutUtil::layoutParentTop(_dragon, 0.f, -5.f);
    LayoutUtil::layoutCenter(_goBtn, _wheel);
    LayoutUtil::layoutCenter(_pointer, _wheel);
}

float TurntablePopup::targetAngle(int slot, int offset) {
    // The wheel turns clockwise, so a slot further round needs a smaller angle to come up to the
    // pointer. Slot 2 with offset 10 gives 20 - 90 - 10 = -80, wrapped to 280. The lowest of eight
    // slots, slot 7 with offset 39, gives -334 and becomes 26, so adding one turn is enough.
    float target = REST_OFFSET - SLOT_ANGLE * float(slot) - float(offset);
    if (target < 0.f) target += 360.f;
    return target;
}

void TurntablePopup::onGoCallback() {
    // The spin waits for EVENT_VIDEOAD_COMPLETE; until then the button stays enabled and can be
    // tapped again.
    AdManager::getInstance()->showVideoAd();
}

void TurntablePopup::onVideoAdCompleteCallback() {
    // A second report of the same video (or one while the wheel runs) must
    // not draw a second prize.
    if (_spinning) return;
    _spinning = true;
    _goBtn->setEnabled(false);
    // The slot decides the prize; the random offset only varies where inside the slot the wheel
    // stops.
    const int slot = TurntableController::getInstance()->getResult();
    _targetAngle = targetAngle(slot, RandomManager::getGameNextInt(TARGET_SPREAD));
    _speed = 0.f;
    _phase = ACCELERATING;
    scheduleUpdate();
}

void TurntablePopup::update(float dt) {
    double d = 0.0;
    if (_phase == ACCELERATING) {
        if (_speed < TOP_SPEED) {
            // Speed times time plus half the acceleration times time squared, 200 being half of
            // ACCELERATION. It needs the speed from before this frame, so _speed is raised
            // afterwards.
            d = double(_speed) * dt + 200.0 * double(dt) * double(dt);
            _speed += ACCELERATION * dt;
        } else {
            _speed = TOP_SPEED;
            _phase = CONSTANT;
            // The steady run must end BRAKE_DISTANCE short of the target. For a target of 20 with
            // the wheel at 200 the difference is about -1513.3; five turns bring it to 286.7
            // degrees, or 0.72 seconds at TOP_SPEED. d stays 0 in this frame, so the rotation
            // measured here is the one the run starts from.
            double distance = double(_targetAngle) - BRAKE_DISTANCE - double(_wheel->getRotation());
            while (distance < 0.0) distance += 360.0;
            while (distance >= 360.0) distance -= 360.0;
            _remainingTime = float(distance / TOP_SPEED);
        }
    } else if (_phase == CONSTANT) {
        // Cut to the time left, since a whole frame would overrun the braking point and shift the
        // rest angle.
        const float step = std::min(dt, _remainingTime);
        d = double(TOP_SPEED) * step;
        _remainingTime -= step;
        if (_remainingTime <= 0.f) _phase = BRAKING;
    } else {
        // Cut to the moment the speed reaches zero; beyond it the formula would turn the wheel
        // backwards. The 30 below is half of DECELERATION.
        const float step = std::min(dt, _speed / DECELERATION);
        d = double(_speed) * step - 30.0 * double(step) * double(step);
        _speed -= DECELERATION * step;
        if (_speed <= 0.f) {
            _speed = 0.f;
            // The last bit of turn is applied before the spin is reported finished, and the return
            // keeps it from being applied twice.
            updateTurntable(float(d));
            unscheduleUpdate();
            onTurnFinished();
            return;
        }
    }
    updateTurntable(float(d));
}

void TurntablePopup::updateTurntable(float degrees) {
    _wheel->setRotation(_wheel->getRotation() + degrees);
    // _lastTick starts at -22.5, so the first tick comes when the rotation passes 22.5, the edge
    // between two slots, and the next at 67.5. Adding SLOT_ANGLE instead of storing the rotation
    // keeps the ticks on the edges.
    if (_wheel->getRotation() - _lastTick > SLOT_ANGLE) {
        SoundManager::getInstance()->playEffect(TICKS[_tickIndex], false);
        _lastTick += SLOT_ANGLE;
        _tickIndex = (_tickIndex + 1) % 4;
    }
}

void TurntablePopup::onTurnFinished() {
    TurntableController* wheel = TurntableController::getInstance();
    // Read now and captured by value, so the item show does not depend on what the controller
    // holds after takeReward().
    const int id = wheel->getLastRewardId();
    const int num = wheel->getLastRewardNum();
    runAction(eng::Sequence::create({eng::DelayTime::create(CLOSE_DELAY), eng::CallFunc::create([this, id, num] {
        SceneManager::getInstance()->removePopup(this);
        _paid = true;
        TurntableController::getInstance()->takeReward();
        // The popup's own actions stop when its closing removes it, so the
        // item show waits on the scene.
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        auto show = [id, num] {
            if (ItemShowPopup* popup = ItemShowPopup::create(id, num))
                SceneManager::getInstance()->addPopup(popup, false);
        };
        if (scene)
            scene->runAction(eng::Sequence::create({eng::DelayTime::create(SHOW_DELAY), eng::CallFunc::create(show)}));
        else
            show();
    })}));
}

void TurntablePopup::onExit() {
    // The prize stays owed after the wheel has stopped too, for as long as CLOSE_DELAY runs, so
    // leaving in that half second also pays here.
    if (_spinning && !_paid) {
        _paid = true;
        eng::log("TurntablePopup: closed before the wheel stopped; the prize is paid");
        TurntableController::getInstance()->takeReward();
    }
    PopupNode::onExit();
}

bool TurntablePopup::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Node* parent = getParent();
    // getBoundingBox() is in the parent's space, so the touch is converted to that space before
    // the test.
    const eng::Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    _touchBeganInside = getBoundingBox().containsPoint(point);
    return true;
}

void TurntablePopup::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const eng::Node* parent = getParent();
    const eng::Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // The touch must both begin and end outside, so a finger that slides off the wheel does not
    // close the popup. During a spin a tap outside does nothing.
    if (!getBoundingBox().containsPoint(point) && !_touchBeganInside && !_spinning) onCloseCallback();
}

void TurntablePopup::onCloseCallback() {
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_VIDEOAD_CHECK);
}
