/*
 * Drives a bow that turns towards a point, shoots volleys on battle time and keeps a reference to
 * each arrow it has fired until removeArrow drops it. The per-frame update shoots by itself while
 * shooting is on, the bow is not turning and the cool-down has passed; aimAt can also shoot once
 * at the end of its turn. Every volley goes through shootTask, which restarts the cool-down,
 * spreads the arrows and, for a bow that is not virtual, plays the sound and writes the battle
 * record. The remaining methods are visual: a brightness flash, an energy glow and a recoil.
 */
#include "sprite/weapon/Bow.h"

#include <algorithm>
#include <cmath>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/EquipAttribute.h"
#include "Model/EquipDoc.h"
#include "Shader/ShaderProgramManager.h"
#include "common/GameResources.h"
#include "common/GameStatus.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Program.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/Arrow.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/weapon/BowSprite.h"
#include "utils/ComponentsUtil.h"

namespace {

constexpr float PI = 3.14159265358979f;

}  // namespace

// A failed initBow ends in the destructor, which therefore has to cope with members that were
// never set.
Bow* Bow::createBow(int bowId, bool isVirtual) {
    Bow* bow = new Bow();
    if (bow->initBow(bowId, isVirtual)) {
        bow->autorelease();
        return bow;
    }
    delete bow;
    return nullptr;
}

Bow::~Bow() {
    if (_gatherAction) _gatherAction->release();
    // Arrows may outlive the bow, as their layer holds them too. Their pointer back to this bow is
    // cleared first, but an arrow that has since been given another owner keeps it.
    for (Arrow* arrow : _arrows) {
        if (arrow->getOwnerBow() == this) arrow->setOwnerBow(nullptr);
        arrow->release();
    }
    _arrows.clear();
    if (_bowShaderState) _bowShaderState->release();
    ResourceManager::getInstance()->releaseResources(this);
}

// Converts the shooting rate into milliseconds between shots, with speed_rate as a bonus in
// thousandths. Agility 2000 with speed_rate 500 gives a rate of 3000, and 1000000 / 3000 is cut to
// 333 ms.
int Bow::calcCoolDown(const EquipAttribute& attribute) {
    const double rate = double(attribute.agility) * (1.0 + double(attribute.speed_rate) / 1000.0);
    // A negative agility and a negative bonus would multiply to a rate.
    if (attribute.agility <= 0 || !(rate > 0.0)) {
        eng::log("Bow: equipment %d has no shooting rate (agility %d, speed_rate %d); cool-down %d ms", attribute.id,
                 attribute.agility, attribute.speed_rate, FALLBACK_COOL_DOWN_MS);
        return FALLBACK_COOL_DOWN_MS;
    }
    // agility >= 1 and speed_rate >= -999 keep this below 1e9.
    return int(1000000.0 / rate);
}

bool Bow::initBow(int bowId, bool isVirtual) {
    if (bowId == 0) return false;
    if (!eng::Node::init()) return false;
    _virtual = isVirtual;
    _bowId = bowId;
    // Needs _virtual and _bowId set above, and fetches the attribute that the check below and
    // every shot depend on.
    initVariables();
    if (!_attribute) {
        eng::log("Bow: equipment %d has no battle attribute", bowId);
        return false;
    }
    initDisplayArrow();
    if (!initBowSprite()) return false;
    _gatherAction = eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([this] { generateEnergy(); }), eng::DelayTime::create(GATHER_PERIOD)));
    // Retained because the same action is started and stopped repeatedly; stopping it would
    // otherwise free it.
    _gatherAction->retain();
    setScale(_scale);
    scheduleUpdate();
    return true;
}

eng::Sprite* Bow::getSprite() const { return _bowSprite ? _bowSprite->getSprite() : nullptr; }

void Bow::initVariables() {
    _attribute = BattleModel::getInstance()->getEquipAttr(_bowId, _virtual);
    _lastShotTime = 0.f;
    _shooting = false;
    _shootSpeed = GameStatus::getInstance()->getScaledPosX(1300.f);
    _coolDown = _attribute ? calcCoolDown(*_attribute) : FALLBACK_COOL_DOWN_MS;
}

void Bow::initDisplayArrow() {
    const int element = EquipController::getInstance()->getElementId(_bowId);
    _displayArrow = ResourceManager::getInstance()->createSprite(this, GameResources::getArrowImg(element), false);
    if (!_displayArrow) {
        eng::log("Bow: no arrow picture for element %d", element);
        return;
    }
    _displayArrow->setScale(getScale());
    const eng::Size& own = getContentSize();
    const eng::Vec2& anchor = getAnchorPoint();
    ComponentsUtil::setAnchorPoint(_displayArrow, ANCHOR_LEFT_MIDDLE);
    // Shifted back by a quarter of the arrow's length, so its tail lies behind the bow's anchor.
    _displayArrow->setPosition(own.width * anchor.x - _displayArrow->getContentSize().width * 0.25f,
                               own.height * anchor.y);
    addChild(_displayArrow, 0);
}

bool Bow::initBowSprite() {
    const EquipDoc* doc = nullptr;
    // A virtual bow takes its document from the battle's virtual record, and any other bow from
    // the user's own equipment.
    if (_virtual) {
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleVirtualModel())
            doc = record->getEquipDoc(_bowId);
    } else {
        doc = UserDataManager::getInstance()->getEquipDoc(_bowId);
    }
    if (!doc) {
        eng::log("Bow: no equipment document for %d", _bowId);
        return false;
    }
    const int model = EquipController::getInstance()->getModelId(doc->evo_id);
    _bowImagePath = GameResources::getBowImg(model);
    _bowSprite = BowSprite::create();
    if (!_bowSprite) return false;
    addChild(_bowSprite, 1);
    _bowSprite->enableSoul(doc->soul != 0);
    if (!_bowSprite->loadData(model)) {
        eng::log("Bow: no picture %s", _bowImagePath.c_str());
        return false;
    }
    // Stays invisible at opacity 0 until gatherEnergy fades it in. It sits at order 3, above the
    // bow picture at 1 and the passing glows at 2.
    _energyGlow = ResourceManager::getInstance()->createSprite(this, _bowImagePath, false);
    if (_energyGlow) {
        _energyGlow->setBlendFunc(eng::BlendFunc::ADDITIVE);
        _energyGlow->setOpacity(0);
        addChild(_energyGlow, 3);
    }
    if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(BRIGHTEN_PROGRAM)) {
        _bowShaderState = eng::ProgramState::create(program);
        _bowShaderState->retain();
        _bowSprite->getSprite()->setProgramState(_bowShaderState);
    }
    setBrightVar(1.f);
    initBowPosition();
    return true;
}

void Bow::initBowPosition() {
    const eng::Size size = _bowSprite ? _bowSprite->getSprite()->getContentSize() : eng::Size();
    // Centres the bow 60 points from the left, unless a wide picture would then leave the screen.
    // A picture of 80 x 200 gives max(20, 10) = 20, and one of 200 x 200 gives max(-40, 10) = 10.
    const float x = std::max(60.f - size.width * 0.5f, size.height * 0.05f);
    const float y = Screen::getCurrentScreen()->getScaledY(305.f);
    _homePosition = PointF(x, y);
    ComponentsUtil::layoutUI(this, _homePosition, ANCHOR_CENTER, true);
}

// Returns the direction from the bow to the point in radians, counter-clockwise from the right;
// the point must be in the parent's coordinates.
float Bow::getAimRadiansRotation(const PointF& point) const {
    const float dx = point.x - getPositionX();
    const float dy = point.y - getPositionY();
    // A touch on the bow itself gives no direction: keep the current one.
    if (dx == 0.f && dy == 0.f) return -getRotation() / 57.29578f;
    // atan covers only the right half, so points to the left get half a turn added: dx = -1, dy =
    // 1 gives -45 + 180 = 135 degrees. With dx = 0 the division gives an infinity, which atan
    // turns into a quarter turn up or down.
    float angle = std::atan(dy / dx);
    if (dx < 0.f) angle += PI;
    return angle;
}

// The shot waits for the end of the turn because shootTask reads the bow's current rotation.
// Meanwhile _turning holds back the automatic shots in update.
void Bow::aimAt(const PointF& point, bool shoot) {
    const float degrees = getEngineRotationDegree(getAimRadiansRotation(point));
    runAction(eng::Sequence::create(eng::RotateTo::create(TURN_TIME, degrees), eng::CallFunc::create([this, shoot] {
                                        if (shoot) shootTask();
                                        _turning = false;
                                    })));
    _aimPosition = point;
    _turning = true;
}

void Bow::finishAimAt(eng::Node* /*node*/) {
    shootTask();
    _turning = false;
}

void Bow::update(float dt) {
    if (_shooting && !_turning && hasCooledDown()) shootTask();
    // The nocked arrow hidden by a shot returns once the cool-down is over, but not while
    // automatic shooting is on.
    if (!_shooting && hasCooledDown() && _displayArrow) _displayArrow->setVisible(true);
    playBrightenEffect(dt);
}

// The field is expected two levels up, as the parent of the bow's container; the result is null
// while the bow is not attached that way.
BulletField* Bow::getField() const {
    eng::Node* container = getParent();
    return container ? dynamic_cast<BulletField*>(container->getParent()) : nullptr;
}

float Bow::gameTime() const {
    BulletField* field = getField();
    return field ? field->getGameTime() : 0.f;
}

bool Bow::hasCooledDown() const {
    // Compared in whole milliseconds of battle time. _lastShotTime starts at 0, so a new bow
    // counts its first cool-down from battle time 0.
    return int((gameTime() - _lastShotTime) * 1000.f) >= _coolDown;
}

void Bow::shootTask() {
    // A virtual bow told to shoot does so without waiting for its cool-down.
    if (!hasCooledDown() && !_virtual) return;
    const float now = gameTime();
    _lastShotTime = now;
    if (_displayArrow) _displayArrow->setVisible(false);
    const float r = getRotation();
    // Indexed by the number of arrows, with offsets in degrees, 3 apart and centred on the aim.
    // Four arrows at rotation 10 fly at 5.5, 8.5, 11.5 and 14.5.
    static const std::vector<float> spreads[] = {
        {}, {0.f}, {-1.5f, 1.5f}, {-3.f, 0.f, 3.f}, {-4.5f, -1.5f, 1.5f, 4.5f}, {-6.f, -3.f, 0.f, 3.f, 6.f}};
    const int multiple = _attribute ? _attribute->multiple : 0;
    if (multiple >= 1 && multiple <= 5) {
        for (float spread : spreads[multiple]) shootArrow(r + spread);
    }
    if (!_virtual) {
        SoundManager::getInstance()->playEffect(SoundsConst::ARROW_SHOT_LONG);
        // One entry per volley, with the time in milliseconds and the rotation before spreading;
        // the single arrows are not recorded.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->recordShootArrow(int(now * 1000.f), r);
    }
}

void Bow::shootArrow(float rotation) {
    eng::Node* parent = getParent();
    if (!parent || !_attribute) return;
    const int kind = _attribute->element;
    Arrow* arrow = RecycleManager::getInstance()->getArrow(kind);
    if (arrow) {
        const bool ready = arrow->init(kind, getPosition(), rotation, false);
        // The pool's reference passes to the bow's list below.
        arrow->autorelease();
        if (!ready) return;
    } else {
        arrow = Arrow::createArrow(kind, getPosition(), rotation);
        if (!arrow) return;
    }
    // One order below the bow, so arrows leave from behind it.
    parent->addChild(arrow, getLocalZOrder() - 1);
    // The bow's own reference, given back in removeArrow or the destructor; the parent's reference
    // is separate.
    arrow->retain();
    _arrows.push_back(arrow);
    arrow->setArrowStatus(ARROW_FLYING);
    arrow->setEquipAttribute(_attribute);
    arrow->moveTo(_shootSpeed, this);
    arrow->setAttackType(true);
}

void Bow::removeArrow(Arrow* arrow) {
    auto it = std::find(_arrows.begin(), _arrows.end(), arrow);
    // An arrow not in the list is ignored, so removing one twice cannot release it twice.
    if (it == _arrows.end()) return;
    _arrows.erase(it);
    arrow->release();
}

void Bow::removeArrows(const std::vector<Arrow*>& arrows) {
    for (Arrow* arrow : arrows) removeArrow(arrow);
}

// Returns a copy in which each arrow has been retained for the caller, who must release every one.
// Arrows can thus be removed from the bow while the caller walks the result.
std::vector<Arrow*> Bow::getArrows() const {
    for (Arrow* arrow : _arrows) arrow->retain();
    return _arrows;
}

void Bow::startBrightenEffect() {
    _brightening = true;
    _brightenValue = 5.f;
    _brightenFloor = 1.f;
    _brightenSpeed = -23.529411f;
}

void Bow::playBrightenEffect(float dt) {
    if (!_brightening) return;
    _brightenValue += _brightenSpeed * dt;
    if (_brightenSpeed < 0.f && _brightenValue < _brightenFloor) {
        _brightening = false;
        // The last step usually overshoots the floor, so the value is set back to exactly 1 before
        // it reaches the shader.
        _brightenValue = 1.f;
    }
    setBrightVar(_brightenValue);
}

void Bow::setBrightVar(float value) {
    if (_bowShaderState) _bowShaderState->setUniformFloat("brightVar", value);
}

void Bow::gatherEnergy() {
    // The flag keeps the one shared action from being started while it is already running.
    if (_gathering) return;
    if (_energyGlow) _energyGlow->runAction(eng::FadeIn::create(0.2f));
    generateEnergy();
    runAction(_gatherAction);
    _gathering = true;
}

void Bow::stopGatherEnergy() {
    if (!_gathering) return;
    if (_energyGlow) _energyGlow->runAction(eng::FadeOut::create(0.2f));
    stopAction(_gatherAction);
    _gathering = false;
}

void Bow::generateEnergy() {
    eng::Sprite* glow = ResourceManager::getInstance()->createSprite(this, _bowImagePath, false);
    if (!glow) return;
    glow->setOpacity(0);
    glow->setScale(1.5f);
    addChild(glow, 2);
    // Shrinks onto the bow in 0.3 s while fading in for 0.1 s and out for 0.2 s. Both branches end
    // together, and the glow then removes itself.
    glow->runAction(eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.f),
                                       eng::Sequence::create(eng::FadeTo::create(0.1f, 127), eng::FadeOut::create(0.2f),
                                                             eng::RemoveSelf::create())));
}

void Bow::releaseEnergy() {
    // Gathering ends first, so no new shrinking glows appear during the outward burst.
    stopGatherEnergy();
    eng::Sprite* burst = ResourceManager::getInstance()->createSprite(this, _bowImagePath, false);
    if (!burst) return;
    burst->setBlendFunc(eng::BlendFunc::ADDITIVE);
    addChild(burst, 2);
    burst->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleBy::create(0.3f, 2.f), eng::FadeOut::create(0.3f)), eng::RemoveSelf::create()));
}

void Bow::recoil(float distance) {
    // Engine rotation runs clockwise in degrees, hence the minus sign. At rotation 0 the bow is
    // pushed left, and at -90, aiming up, it is pushed down.
    const float radians = -getRotation() / 57.29578f;
    const eng::Vec2 back = eng::Vec2(-std::cos(radians), -std::sin(radians)) * distance;
    // The two relative moves cancel out, so after 0.2 s the bow is back where the recoil began.
    runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, back), eng::MoveBy::create(0.1f, -back)));
}
