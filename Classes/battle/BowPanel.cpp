/*
 * Shows the hit points and mana of the player's own wall as two sliding bars and sells mana for
 * crystals. The three init steps build on each other: bars hang on the frame, labels on the bars.
 * updateHp() and updateMp() take a new value and set the step of the slide; update() then moves
 * the shown value by that step every frame until it meets the wall's current one. The static
 * helpers keep no state of their own and also serve BattlePanel.
 */
#include "battle/BowPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/QuestModel.h"
#include "battle/MainGameScene.h"
#include "common/Constants.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/AchvController.h"
#include "controllers/BattleController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "sprite/wall/Vigilor.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float LOW_HP_RATIO = 0.3f;
constexpr int MANA_PER_CRYSTAL = 100;
constexpr int ACHV_CRYSTAL_MANA = 104;
constexpr int TUTORIAL_CRYSTAL = 4;
// An empty bar still shows its first tenth.
constexpr float EMPTY_PERCENT = 10.f;

eng::ProgressTimer* createBar(eng::Node* owner, const char* picture) {
    eng::Sprite* sprite = ResourceManager::getInstance()->createSprite(owner, picture, false);
    if (!sprite) return nullptr;
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    bar->setType(eng::ProgressTimer::Type::BAR);
    // Keeps the left end fixed, and the change rate below lets only the width follow the
    // percentage.
    bar->setMidpoint(eng::Vec2(0.f, 1.f));
    bar->setBarChangeRate(eng::Vec2(1.f, 0.f));
    bar->setPercentage(100.f);
    return bar;
}
}  // namespace

BowPanel* BowPanel::create() {
    return eng::createWithInit<BowPanel>();
}

BowPanel::~BowPanel() { ResourceManager::getInstance()->releaseResources(this); }

bool BowPanel::init() {
    if (!eng::Node::init()) return false;
    // initItems() needs the frame from initBackground(), and initLabels() needs the bars from
    // initItems(), so the order cannot be changed.
    if (!initBackground() || !initItems() || !initLabels()) return false;
    scheduleUpdate();
    layout();
    return true;
}

bool BowPanel::initBackground() {
    _wallIcon = ResourceManager::getInstance()->createSprite(this, "images/ui/battle/bow/bowpanel_icon.png", false);
    _frame = VigilorUtil::createScale9Sprite("images/ui/battle/bow/bowpanel_bg.png", 94, 46, 30, 20, 46, 20);
    _frameFront = VigilorUtil::createScale9Sprite("images/ui/battle/bow/bowpanel_front.png", 94, 46, 30, 20, 46, 20);
    if (!_wallIcon || !_frame || !_frameFront) return false;
    _frame->setPreferredSize(eng::Size(274.f, 46.f));
    _frameFront->setPreferredSize(eng::Size(274.f, 46.f));
    addChild(_frame, 0);
    addChild(_frameFront, 1);
    addChild(_wallIcon, 2);
    const eng::Size icon = _wallIcon->getContentSize();
    // The frame begins at the middle of the icon (see layout()), so only half the icon adds to the
    // width: an icon 60 wide gives 274 + 30 = 304.
    setContentSize(eng::Size(_frame->getContentSize().width + icon.width / 2.f, icon.height));
    _crystalBtn = createCrystalButton(this, this, [this] { onCrystalCallback(); });
    return _crystalBtn != nullptr;
}

eng::MenuItemSprite* BowPanel::createCrystalButton(eng::Node* parent, eng::Node* owner,
                                                   const std::function<void()>& onPressed) {
    eng::MenuItemSprite* button = VigilorUtil::createHighlightButton("images/ui/battle/bow/bowpanel_crystal_plus.png",
                                                                     owner, [onPressed](eng::Ref*) { onPressed(); });
    if (!button) return nullptr;
    button->setTouchScale(2.f);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->addChild(button);
    // The parent keeps the menu and the menu keeps the button, so callers hold a plain pointer
    // that is good as long as the parent's children are. Order 3 puts it above the wall icon at 2.
    parent->addChild(menu, 3);
    // The pulse takes 0.8 seconds and changes the opacity only. Whether the button is seen at all
    // is switched separately with setVisible(), so the two do not disturb each other.
    button->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(0.3f), eng::FadeOut::create(0.2f))));
    button->setVisible(false);
    return button;
}

bool BowPanel::initItems() {
    _hpBar = createBar(this, "images/ui/battle/bow/bowpanel_blood.png");
    _mpBar = createBar(this, "images/ui/battle/bow/bowpanel_mana.png");
    if (!_hpBar || !_mpBar) return false;
    _frame->addChild(_hpBar);
    _frame->addChild(_mpBar);
    const char* highlight = "images/ui/battle/bow/bowpanel_blood_highlight.png";
    _hpHighlight = VigilorUtil::createScale9Sprite(highlight, 10, 4, 4, 1, 4, 1);
    _mpHighlight = VigilorUtil::createScale9Sprite(highlight, 10, 4, 4, 1, 4, 1);
    if (!_hpHighlight || !_mpHighlight) return false;
    // The highlight is a child of the bar here, so the bar's unscaled content size is the right
    // measure.
    _hpHighlight->setPreferredSize(eng::Size(_hpBar->getContentSize().width - 20.f, 4.f));
    _mpHighlight->setPreferredSize(eng::Size(_mpBar->getContentSize().width - 20.f, 4.f));
    _hpBar->addChild(_hpHighlight);
    _mpBar->addChild(_mpHighlight);
    return true;
}

bool BowPanel::initLabels() {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    // Without a scene or wall the values stay at their defaults, and the panel is still built.
    if (Vigilor* wall = scene ? scene->getVigilor() : nullptr) {
        _shownHp = wall->getHp();
        _fullHp = wall->getFullHp();
        _shownMp = wall->getMp();
        _fullMp = wall->getFullMp();
    }
    const eng::Color3B white(255, 255, 255);
    _hpLabel = LabelManager::createLabel("", 0, 16, white, false);
    _mpLabel = LabelManager::createLabel("", 0, 14, white, false);
    if (!_hpLabel || !_mpLabel) return false;
    _hpBar->addChild(_hpLabel);
    _mpBar->addChild(_mpLabel);
    showBar(_hpBar, _hpLabel, _shownHp, _fullHp, EMPTY_PERCENT);
    showBar(_mpBar, _mpLabel, _shownMp, _fullMp, EMPTY_PERCENT);
    return true;
}

void BowPanel::layout() {
    LayoutUtil::layoutParentLeft(_wallIcon);
    LayoutUtil::layout(_frame, 0.f, 0.5f, _wallIcon, 0.5f, 0.5f, false, 0.f, 0.f);
    LayoutUtil::layoutCenter(_frameFront, _frame);
    LayoutUtil::layoutParentTop(_hpBar, 0.f, -3.f);
    LayoutUtil::layoutParentBottom(_mpBar, -17.f, 2.f);
    LayoutUtil::layoutParentCenter(_hpLabel, 0.f, -2.f);
    LayoutUtil::layoutParentCenter(_mpLabel, 0.f, -2.f);
    LayoutUtil::layoutParentTop(_hpHighlight, 0.f, -5.f);
    LayoutUtil::layoutParentTop(_mpHighlight, 0.f, -5.f);
    if (_crystalBtn) LayoutUtil::layoutCenter(_crystalBtn, _wallIcon);
}

// Gives the change per frame for a slide: 9 percent of the distance, but at least 1 in size so
// that it cannot stall. From 1000 to 900 the step is -9 and the slide ends in the twelfth frame; a
// distance of 11 gives 0.99, cut to 0, and so a step of 1. Equal values give -1, which
// slideShown() does not apply because it returns first.
int BowPanel::getDecrValue(int shown, int target) {
    const int diff = target - shown;
    const int step = int(float(diff) * 0.09f);  // truncated toward zero
    if (step != 0) return step;
    return diff > 0 ? 1 : -1;
}

// The lower opacity is cast to a byte, so it must lie between 0 and 255. With a wait of 0.1 one
// cycle takes 0.3 + 0.1 + 0.2 = 0.6 seconds, repeated until the action is stopped.
eng::Action* BowPanel::createBlink(float wait, float low) {
    return eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(wait),
                                                            eng::FadeTo::create(0.2f, uint8_t(low))));
}

void BowPanel::updateHp(int hp, int fullHp) {
    _fullHp = fullHp;
    // Only the step is set here; the shown value is left to update(), which reads the target from
    // the wall itself.
    _hpStep = getDecrValue(_shownHp, hp);
    // Judged by the real hit points, so the blink can start while the bar is still sliding down.
    if (!_lowHpWarning && fullHp > 0 && float(hp) / float(fullHp) < LOW_HP_RATIO) {
        // Stays on for the rest of the battle, even after healing.
        _lowHpWarning = true;
        _hpBar->runAction(createBlink(0.1f, 150.f));
        _hpHighlight->runAction(createBlink(0.1f, 150.f));
    }
}

void BowPanel::updateMp(int mp, int fullMp) {
    if (mp != fullMp) detectTutorial();
    _fullMp = fullMp;
    _mpStep = getDecrValue(_shownMp, mp);
    // Follows the real mana, so the button disappears as soon as the wall is full, even if the bar
    // is still moving.
    if (_crystalBtn) _crystalBtn->setVisible(mp < fullMp);
}

void BowPanel::detectTutorial() {
    if (_tutorialLooked) return;
    BattleModel* battle = BattleModel::getInstance();
    // Other stage modes leave before the flag is set. In mode 0 the flag is set on the first look,
    // whichever stage it is, so the hint can appear at most once per panel.
    if (battle->getStageMode() != 0) return;
    _tutorialLooked = true;
    if (battle->getStageId(false) == 1 && _crystalBtn)
        SceneManager::getInstance()->showTutorial(TUTORIAL_CRYSTAL, {_crystalBtn}, 5.f);
}

void BowPanel::slideShown(int& shown, int step, int target) {
    if (shown == target) return;
    shown += step;
    // Clamps a step that went past the target: from 901 with -9 towards 900 the sum 892 becomes
    // 900. A step left over from the other direction also lands on the target at once, so the
    // value cannot run away.
    if ((step > 0 && shown > target) || (step < 0 && shown < target)) shown = target;
}

void BowPanel::update(float) {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    Vigilor* wall = scene ? scene->getVigilor() : nullptr;
    // While there is no wall the bars keep their last state.
    if (!wall) return;
    slideShown(_shownHp, _hpStep, wall->getHp());
    slideShown(_shownMp, _mpStep, wall->getMp());
    showBar(_hpBar, _hpLabel, _shownHp, _fullHp, EMPTY_PERCENT);
    showBar(_mpBar, _mpLabel, _shownMp, _fullMp, EMPTY_PERCENT);
}

void BowPanel::showBar(eng::ProgressTimer* bar, LabelEx* label, int shown, int full, float emptyPercent) {
    label->setString(std::to_string(shown) + "/" + std::to_string(full));
    // A full value of 0 gives an empty bar instead of a division by zero.
    const float ratio = full > 0 ? float(shown) / float(full) : 0.f;
    // Maps the ratio to the range from emptyPercent to 100. With 10, a ratio of 0.75 gives 10 + 90
    // * 0.75 = 77.5, and a ratio of 0 still gives 10.
    bar->setPercentage(emptyPercent + (100.f - emptyPercent) * ratio);
}

// Trades one crystal for 100 mana and returns whether it did. Both the crystal and the wall are
// checked before anything is spent, so a false result means that nothing has changed.
bool BowPanel::buyMana(bool recordUse) {
    GameDocument* doc = GameDocument::getInstance();
    if (doc->getCrystal() < 1) return false;
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    Vigilor* wall = scene ? scene->getVigilor() : nullptr;
    if (!wall) return false;
    UserDataManager::getInstance()->updateCrystal(-1, 0);
    // Sent after the crystal has been taken, so listeners that read the count see the new one.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::BATTLEDATA_BONUS);
    wall->addMana(MANA_PER_CRYSTAL);
    AchvController::getInstance()->recordBattleData(ACHV_CRYSTAL_MANA, 1);
    BattleController::getInstance()->useCrystalFillMana();
    SoundManager::getInstance()->playEffect(SoundsConst::MANA_RECOVER);
    QuestModel::getInstance()->addSpendCrystalRecoverMana();
    if (recordUse) {
        // The scene is known to exist here, since the wall came from it. The game time is cut to a
        // whole number before it is multiplied: 12.7 is recorded as 12000.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->recordUseCrystal(int(scene->getGameTime()) * 1000);
    }
    return true;
}

void BowPanel::onCrystalCallback() {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    // The use is recorded only if the scene exists and is not a virtual one. Without a scene
    // buyMana() gives up before it spends anything.
    buyMana(scene && !scene->getVirtual());
}
