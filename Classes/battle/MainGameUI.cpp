/*
 * Builds the battle's heads-up display once and then only refreshes it. Creation runs through
 * init, which makes the nodes and then places them in one layout pass. Afterwards the wall's bars
 * and the mission's progress are pushed in from outside, while coins and crystals are pulled from
 * the save document whenever the bonus event arrives. The pause button hands its press to the
 * player's scene, found through GameStatus.
 */
#include "battle/MainGameUI.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "battle/BattlePanel.h"
#include "battle/BowPanel.h"
#include "battle/ClockNode.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterProgress.h"
#include "common/Constants.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/PriceNode.h"
#include "utils/LayoutUtil.h"

MainGameUI* MainGameUI::create(bool isBattleMode) {
    return eng::createWithInit<MainGameUI>(isBattleMode);
}

// The listener's lambda holds this object's raw pointer, so it must be gone before the object is.
// The null test covers an init that failed before registering it. The resource release pairs with
// the sprites created in this object's name in initButtons.
MainGameUI::~MainGameUI() {
    if (_bonusListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_bonusListener);
    ResourceManager::getInstance()->releaseResources(this);
}

bool MainGameUI::init(bool isBattleMode) {
    // The mode is stored first because initItems picks the wall panel by it. layout comes last
    // because it uses the nodes without null tests, so a failed step has to return before it.
    _battleMode = isBattleMode;
    if (!eng::Node::init()) return false;
    if (!initBackground() || !initItems() || !initButtons()) return false;
    layout();
    return true;
}

bool MainGameUI::initBackground() {
    setContentSize(eng::Director::getInstance()->getWinSize());
    return true;
}

bool MainGameUI::initItems() {
    // Just one of the two panels is created and the other pointer stays null, which layout and the
    // bar updates rely on. The panel follows the flag given to init, while the clock and the
    // progress below follow BattleModel's stage mode, so the caller must keep the two in
    // agreement.
    if (_battleMode) {
        _battlePanel = BattlePanel::create();
        if (!_battlePanel) return false;
        addChild(_battlePanel);
    } else {
        _bowPanel = BowPanel::create();
        if (!_bowPanel) return false;
        addChild(_bowPanel);
    }
    _monsterProgress = MonsterProgress::create();
    if (!_monsterProgress) return false;
    addChild(_monsterProgress);

    GameDocument* doc = GameDocument::getInstance();
    _coinNode = PriceNode::create(float(doc->getCoin()), PRICE_TYPE_COIN, false, false);
    _crystalNode = PriceNode::create(float(doc->getCrystal()), PRICE_TYPE_CRYSTAL, false, false);
    if (!_coinNode || !_crystalNode) return false;
    _coinNode->enableOutline();
    _crystalNode->enableOutline();
    addChild(_coinNode);
    addChild(_crystalNode);

    _bonusListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::BATTLEDATA_BONUS, [this](eng::EventCustom*) { updateCoin(); });

    _stageLabel = LabelManager::createLabel("", 0, 28, eng::Color3B(255, 255, 255), false);
    if (!_stageLabel) return false;
    _stageLabel->setAdditionalKerning(-1.f);
    _stageLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    BattleModel* battle = BattleModel::getInstance();
    // In other stage modes the label stays empty but is still added, as layout places it
    // regardless.
    if (battle->getStageMode() == 0) _stageLabel->setString("Stage." + std::to_string(battle->getStageId(false)));
    addChild(_stageLabel);

    _clock = ClockNode::create();
    if (!_clock) return false;
    addChild(_clock);
    // Both nodes exist in every mode and one is merely hidden, because layout and
    // setMonsterProgress use them without a null test.
    if (battle->getStageMode() == 1)
        _monsterProgress->setVisible(false);
    else
        _clock->setVisible(false);
    return true;
}

bool MainGameUI::initButtons() {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* normal = resources->createSprite(this, "images/ui/battle/battle_btn_pause_a.png", false);
    eng::Sprite* pressed = resources->createSprite(this, "images/ui/battle/battle_btn_pause_b.png", false);
    if (!normal || !pressed) return false;
    _pauseBtn = eng::MenuItemSprite::create(normal, pressed, [this](eng::Ref*) { pauseCallback(); });
    _pauseBtn->setTouchScale(1.5f);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->addChild(_pauseBtn);
    addChild(menu);
    return true;
}

void MainGameUI::layout() {
    eng::Node* panel = _bowPanel ? static_cast<eng::Node*>(_bowPanel) : _battlePanel;
    LayoutUtil::layoutParentLeftBottom(panel, 5.f, 10.f);
    LayoutUtil::layoutParentRightTop(_monsterProgress, -20.f, -5.f);
    // The pause button sits in a menu at the display's origin.
    LayoutUtil::layout(_pauseBtn, 0.f, 1.f, this, 0.f, 1.f, true, 15.f, -15.f);
    LayoutUtil::layoutParentLeftTop(_coinNode, 180.f, -15.f);
    LayoutUtil::layoutParentLeftTop(_crystalNode, 340.f, -15.f);
    // The label hangs on the monster progress, so this must come after the progress has been
    // placed above.
    LayoutUtil::layout(_stageLabel, 1.f, 1.f, _monsterProgress, 0.f, 1.f, false, -30.f, -15.f);
    LayoutUtil::layoutParentTop(_clock, 0.f, -15.f);
}

void MainGameUI::updateHpBar(int hp, int fullHp) {
    // A versus stage has no bow panel, so the call does nothing there.
    if (_bowPanel) _bowPanel->updateHp(hp, fullHp);
}

void MainGameUI::updateMpBar(int mp, int fullMp) {
    if (_bowPanel) _bowPanel->updateMp(mp, fullMp);
}

void MainGameUI::setMonsterProgress(float progress) {
    _monsterProgress->setPercent(progress);
}

void MainGameUI::updateCoin() {
    GameDocument* doc = GameDocument::getInstance();
    _coinNode->setNumber(doc->getCoin());
    _crystalNode->setNumber(doc->getCrystal());
    // The whole display is laid out again so that a read-out whose size changed with its number
    // keeps its place.
    layout();
}

void MainGameUI::pauseCallback() {
    // The panel is asked for but the pause isn't forced, so a player-versus-player fight isn't
    // held up by the button.
    if (MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false)) scene->pauseGame(true, false);
}
