/*
 * Runs a single skill button from its first cool-down to the cast. init builds the pictures and
 * starts the cool-down; update advances the sweep each frame until coolDownFinished sets _ready,
 * and cast asks the wall for mana, fires the skill actor and starts the cool-down again. _ready,
 * _lastTime and the sweep's own percentage carry the state between frames. update also compares
 * the wall's mana with the skill's cost and plays the brighten effect, so a button that gets no
 * updates neither recharges nor notices low mana. A virtual button may cast before it is ready.
 */
#include "sprite/skill/SkillNode.h"

#include <algorithm>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/QuestModel.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "battle/MainGameScene.h"
#include "common/GameResources.h"
#include "common/GameStatus.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "controllers/AchvController.h"
#include "controllers/SkillAttribute.h"
#include "controllers/SkillController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/render/Program.h"
#include "engine/sprite/Sprite.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillFactory.h"
#include "sprite/wall/Vigilor.h"

namespace {
constexpr int TAG_SCALE = 0x5c01;
constexpr const char* BRIGHT_UNIFORM = "brightVar";
const eng::Color3B DIMMED(128, 128, 128);
}  // namespace

SkillNode* SkillNode::create(int skillId, bool isVirtual) { return eng::createWithInit<SkillNode>(skillId, isVirtual); }

SkillNode::~SkillNode() {
    // Either pointer may still be null here, because init can fail before it has set them.
    if (_skill) _skill->release();
    if (_programState) _programState->release();
    ResourceManager::getInstance()->releaseResources(this);
}

bool SkillNode::init(int skillId, bool isVirtual) {
    if (!eng::Node::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _virtual = isVirtual;
    _skill = SkillFactory::createSkill(skillId, isVirtual);
    if (!_skill) return false;
    // The skill is not a child of the button and joins a scene only when cast, so this reference
    // keeps it alive until the destructor gives it back.
    _skill->retain();
    // This is a copy, so later changes to the skill's own info do not show in getInfo; the
    // cool-down and the cost are asked of _skill each time instead.
    _info = *_skill->getInfo();
    // A button exists only for a skill the player owns.
    if (_info.level == 0) return false;

    ResourceManager* resources = ResourceManager::getInstance();
    _background = resources->createSprite(this, "images/ui/battle/bow/bow_skill_background.png", false);
    _front = resources->createSprite(this, "images/ui/battle/bow/bow_skill_front.png", false);
    _shine = resources->createSprite(this, "images/ui/battle/bow/bow_skill_shine.png", false);
    _lockIcon = resources->createSprite(this, "images/ui/common/common_icon_lock.png", false);
    _icon = resources->createSprite(this, GameResources::getSkillIcon(_info.evo_id), false);
    eng::Sprite* progressSprite = resources->createSprite(this, "images/ui/battle/bow/bow_skill_progress.png", false);
    _lowManaSprite = resources->createSprite(this, "images/ui/battle/bow/bow_skill_lowmana.png", false);
    if (!_background || !_front || !_shine || !_lockIcon || !_icon || !progressSprite || !_lowManaSprite) {
        eng::log("SkillNode: a picture of skill %d is missing", skillId);
        return false;
    }
    _shine->setVisible(false);

    // The circle is drawn around the stencil's origin and the icon is added at the clipper's
    // origin, so both share one centre once the clipper stands in the middle of the button.
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawSolidCircle(eng::Vec2(), _background->getContentSize().width / 2.f, 0.f, 100,
                             eng::Color4F(1.f, 1.f, 1.f, 1.f));
    eng::ClippingNode* clipper = eng::ClippingNode::create(stencil);
    clipper->addChild(_icon);
    // The shader is optional: without its program the icon keeps its plain look and _programState
    // stays null.
    if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::BrightenEffect)) {
        _programState = eng::ProgramState::create(program);
        _programState->retain();
        _programState->setUniformFloat(BRIGHT_UNIFORM, 1.f);
        _icon->setProgramState(_programState);
    }

    _progress = eng::ProgressTimer::create(progressSprite);
    _progress->setType(eng::ProgressTimer::Type::RADIAL);
    _progress->setReverseDirection(false);
    _progress->setPercentage(0.f);

    // SkillPanel measures touches against this size, so it sets the button's touch area as well as
    // its centre.
    setContentSize(_shine->getContentSize());
    const eng::Vec2 centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
    for (eng::Node* child : std::initializer_list<eng::Node*>{clipper, _background, _front, _progress, _shine,
                                                              _lockIcon, _lowManaSprite}) {
        child->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        child->setPosition(centre);
        addChild(child);
    }
    // Undoes the half anchor the loop gave it, so that the clipper's origin lies on the centre.
    clipper->setAnchorPoint(eng::Vec2());

    _lock = _info.level == 0;
    _icon->setColor(_lock ? eng::Color3B::GRAY : eng::Color3B::WHITE);
    _lockIcon->setVisible(_lock);
    _lowManaSprite->setVisible(false);
    _lowManaSprite->setOpacity(0);
    // The blink runs all the time, 1.6 seconds a round; showLowMana just switches the sprite's
    // visibility.
    _lowManaSprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeIn::create(0.6f), eng::DelayTime::create(0.4f), eng::FadeOut::create(0.6f))));
    // Has to follow the creation of _progress and _shine, which it resets. The button has no
    // parent yet, so the game time comes from the scene that GameStatus gives for its side.
    if (!_lock) startCoolDown();
    for (eng::Sprite*& flash : _flashes) {
        flash = resources->createSprite(this, "images/ui/battle/bow/bow_skill_shine.png", false);
        if (!flash) return false;
        flash->setVisible(false);
        flash->setPosition(centre);
        // At z -1 the flashes lie behind the button's other pictures and show as they grow past
        // its rim.
        addChild(flash, -1);
    }
    return true;
}

MainGameScene* SkillNode::findScene() const {
    for (eng::Node* n = getParent(); n; n = n->getParent())
        if (auto* scene = dynamic_cast<MainGameScene*>(n)) return scene;
    return GameStatus::getInstance()->getMainGameScene(_virtual);
}

float SkillNode::getPercentage() const { return _progress->getPercentage(); }

void SkillNode::startCoolDown() {
    _ready = false;
    _progress->stopAllActions();
    _progress->setPercentage(0.f);
    // Held to 0 ... MAX_CD (a cool-down that is not a number counts as 0),
    // so that its whole seconds fit an int.
    const float cd = _skill->getAttribute()->cd;
    _cooldown = cd > 0.f ? std::min(cd, SkillAttribute::MAX_CD) : 0.f;
    _cooldownWhole = float(int(_cooldown));
    MainGameScene* scene = findScene();
    _lastTime = scene ? scene->getGameTime() : 0.f;
    // Stopping the actions drops the endless pulse as well as one still waiting out its 0.6 second
    // delay; otherwise the shine could light up in the middle of the new cool-down.
    _shine->setVisible(false);
    _shine->stopAllActions();
    _shine->setOpacity(0);
    scheduleUpdate();
}

void SkillNode::update(float dt) {
    MainGameScene* scene = findScene();
    if (!_ready) {
        // Without a scene the clock stands still: elapsed is 0 and the sweep waits.
        const float now = scene ? scene->getGameTime() : _lastTime;
        const float elapsed = now - _lastTime;
        _lastTime += elapsed;
        // A cool-down of 0 is over at once.
        const double step = _cooldown > 0.f ? double(elapsed) * 100.0 / double(_cooldown) : 100.0;
        // The sweep adds up over the frames. With a cool-down of 8, a game time step of 0.04 adds
        // 0.5, so 99.75 becomes 100.25 and the cool-down ends.
        const float percentage = float(double(_progress->getPercentage()) + step);
        _progress->setPercentage(percentage);
        if (percentage >= 100.f) coolDownFinished();
    }
    Vigilor* wall = scene ? scene->getVigilor() : nullptr;
    const bool low = wall && wall->getMp() < _skill->getAttribute()->cost;
    _lowMana = low;
    showLowMana(low);
    playBrightenEffect(dt);
}

void SkillNode::coolDownFinished() {
    detectTutorial();
    _ready = true;
    // The flashes start 0.06 seconds apart, from 0.05 to 0.29, and each lasts 0.4. The last is
    // gone at 0.69, just after the shine begins to pulse at 0.6.
    for (int i = 0; i < FLASH_COUNT; ++i) {
        eng::Sprite* flash = _flashes[i];
        flash->stopAllActions();
        flash->setVisible(true);
        flash->setOpacity(255);
        flash->setScale(0.9f);
        flash->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
        flash->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.05f + 0.06f * float(i)),
            eng::Spawn::create(eng::FadeOut::create(0.4f), eng::ScaleTo::create(0.4f, 1.2f)), eng::Hide::create()));
    }
    _shine->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6f), eng::CallFunc::create([this] {
            _shine->setVisible(true);
            _shine->setOpacity(0);
            _shine->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::FadeTo::create(0.5f, 255), eng::DelayTime::create(0.3f), eng::FadeTo::create(1.0f, 50))));
        })));
    SoundManager::getInstance()->playEffect("sound/magic_ready.mp3");
}

void SkillNode::showLowMana(bool show) {
    _lowManaSprite->setVisible(show);
    const eng::Color3B& tint = show ? DIMMED : eng::Color3B::WHITE;
    // The icon hangs below the clipper and not directly below the button, so this loop misses it
    // and it is tinted on its own afterwards. The warning sprite keeps its full colour.
    for (eng::Node* child : getChildren())
        if (child != _lowManaSprite && dynamic_cast<eng::Sprite*>(child)) child->setColor(tint);
    _icon->setColor(tint);
}

void SkillNode::startBrightenEffect() {
    _brightening = true;
    _brightNow = _brightStart = 5.0f;
    _brightEnd = 1.0f;
    // At this rate the way from 5 down to 1 takes about 0.17 seconds.
    _brightStep = -23.529411f;
}

void SkillNode::playBrightenEffect(float dt) {
    if (!_brightening) return;
    _brightNow += _brightStep * dt;
    // A step past the end value is cut back to it, whichever way the brightness moves. With a dt
    // of 0.1, 5 falls to about 2.65 and then to about 0.29, which becomes 1 and ends the effect.
    if ((_brightStep < 0.f && _brightNow < _brightEnd) || (_brightStep > 0.f && _brightNow > _brightEnd)) {
        _brightNow = _brightEnd;
        _brightening = false;
    }
    if (_programState) _programState->setUniformFloat(BRIGHT_UNIFORM, _brightNow);
}

void SkillNode::detectTutorial() {
    BattleModel* battle = BattleModel::getInstance();
    if (battle->getStageMode() == 0 && battle->getStageId(false) == 1 && _info.id == 111)
        SceneManager::getInstance()->showTutorial(3, {this}, 0.f);
}

void SkillNode::runScale(float scale) {
    // A quick release would otherwise leave the press's scaling running against this one. A
    // stopped action does not reach its callback, but _scaleAction is overwritten below anyway.
    stopActionByTag(TAG_SCALE);
    eng::Action* action =
        eng::Sequence::create(eng::ScaleTo::create(0.1f, scale), eng::CallFunc::create([this] { _scaleAction = nullptr; }));
    action->setTag(TAG_SCALE);
    _scaleAction = action;
    runAction(action);
}

void SkillNode::activeSkill() { runScale(1.1f); }

void SkillNode::releaseSkill() { runScale(1.0f); }

void SkillNode::setWeaponNode(eng::Node* weapon, bool tower) {
    _weaponNode = weapon;
    _towerSkill = tower;
}

void SkillNode::cast(PointF target) {
    if (!_ready && !_virtual) return;
    MainGameScene* scene = findScene();
    // Leaves before startCoolDown, so a ready button stays ready.
    if (!scene) return;
    // The parent check keeps later casts from adding the skill a second time.
    if (!_skill->getParent() && scene->getShakeContainer()) scene->getShakeContainer()->addChild(_skill);
    Vigilor* wall = scene->getVigilor();
    if (wall && wall->costMana(_skill->getAttribute()->cost)) {
        _skill->cast(target);
        // The opponent's replayed casts are not the player's achievements or quests.
        if (!_virtual) {
            const int element = SkillController::getInstance()->getElementId(_info.evo_id);
            AchvController::getInstance()->recordBattleData(104 + element, 1);
            QuestModel::getInstance()->addCastSpell(element);
        }
    }
    startCoolDown();
    if (!_virtual) {
        // The game time is recorded in whole thousandths: 12.5 becomes 12500.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->recordCastSkill(int(scene->getGameTime() * 1000.f), _info.id, target);
    }
}
