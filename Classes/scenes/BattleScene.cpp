/*
 * Builds the battle screen: a top bar with title, cup counter and three buttons, and a column of
 * map items beneath it. The init methods create the nodes and layout() places them, so it has to
 * run after them. initBackground() comes before initLabels(), which hangs its labels on the bar
 * and the cup box. A node that could not be created is skipped by the later steps.
 */
#include "scenes/BattleScene.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/PlayerModel.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleItem.h"
#include "ui/RankPopup.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

BattleScene* BattleScene::create() { return eng::createWithInit<BattleScene>(); }

// The same pointer was given to loadTexture and createSprite, which is how the manager can tell
// what this scene loaded.
BattleScene::~BattleScene() { ResourceManager::getInstance()->releaseResources(this); }

bool BattleScene::initBackground() {
    if (!VigilorUI::initBackground()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    // The texture is loaded before the sprite that is cut from it; the cup box below keeps the
    // same order.
    resources->loadTexture(this, TexturesConst::COMMON_BG_TOP, false);
    _bar = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_BG_TOP, 128, 86, 1, 0, 128, 1);
    if (_bar) {
        _bar->setPreferredSize(eng::Size(eng::Director::getInstance()->getWinSize().width, BAR_HEIGHT));
        _contentNode->addChild(_bar);
    }
    resources->loadTexture(this, TexturesConst::MAIN_BG_COIN, false);
    _cupBox = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_COIN, 128, 35, 32, 16, 32, 16);
    if (_cupBox) {
        _cupBox->setPreferredSize(eng::Size(224.f, 35.f));
        _contentNode->addChild(_cupBox);
        _cup = resources->createSprite(this, TexturesConst::CUP, false);
        if (_cup) {
            _cup->setScale(0.8f);
            _cupBox->addChild(_cup);
        }
    }
    // Only the base class can fail this step; a missing bar or cup box still counts as success.
    return true;
}

bool BattleScene::initButtons() {
    eng::Menu* menu = eng::Menu::create();
    // At the origin and as large as the content node, so that positions in the menu match those of
    // the bar the buttons are aligned to.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_contentNode->getContentSize());
    _back = createBackButton();
    if (_back) menu->addChild(_back);
    // The lambdas hold a plain pointer to the scene, so the buttons must not be kept beyond its
    // life.
    _info = VigilorUtil::createHighlightButton(TexturesConst::BATTLE_BTN_CUPINFO, this,
                                               [this](eng::Ref*) { onInfoCallback(); });
    if (_info) menu->addChild(_info);
    _rank = VigilorUtil::createHighlightButton(TexturesConst::BATTLE_BTN_RANK, this,
                                               [this](eng::Ref*) { onRankCallback(); });
    if (_rank) menu->addChild(_rank);
    // Depth 1 keeps the buttons above the bar and the cup box, which are added without a depth.
    _contentNode->addChild(menu, 1);
    return true;
}

bool BattleScene::initItems() {
    // Maps count from 1 and slots from 0: map 1 goes into _items[0].
    for (int map = 1; map <= MAP_COUNT; ++map) {
        _items[map - 1] = BattleItem::create(map);
        if (_items[map - 1]) _contentNode->addChild(_items[map - 1]);
    }
    return true;
}

bool BattleScene::initLabels() {
    _title = LabelManager::createLabel(TextDefine::MAIN_BATTLE, 3, 16, eng::Color3B::WHITE, false);
    if (_title && _bar) _bar->addChild(_title, 1);
    // The remaining labels belong inside the cup box, so without it they are not made.
    if (!_cupBox) return true;
    _total = LabelManager::createLabel(TextDefine::TOTAL, 0, 18, eng::Color3B::WHITE, false);
    if (_total) {
        _total->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        _cupBox->addChild(_total);
    }
    // The number becomes text once, here; a later change of the cup count does not reach the label
    // by itself.
    _cupCount = LabelManager::createLabel(std::to_string(PlayerModel::getInstance()->getBattleCup()), 0, 18,
                                          eng::Color3B(250, 250, 50), false);
    if (_cupCount) {
        _cupCount->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        _cupBox->addChild(_cupCount);
    }
    return true;
}

void BattleScene::layout() {
    VigilorUI::layout();
    // Everything below is placed from the bar, directly or through a neighbour, or sits inside a
    // node that is.
    if (!_bar) return;
    LayoutUtil::layoutParentTop(_bar);
    if (_back) LayoutUtil::layout(_back, 0.f, 0.5f, _bar, 0.f, 0.5f, false, 22.f, 0.f);
    if (_info) LayoutUtil::layout(_info, 1.f, 0.5f, _bar, 1.f, 0.5f, false, -22.f, 0.f);
    // The right-hand group is a chain: info is placed from the bar, the cup box from info, rank
    // from the cup box. Each step reads the position set by the one before, so the order matters.
    if (_cupBox && _info) LayoutUtil::layoutLeft(_cupBox, _info, -5.f);
    if (_rank && _cupBox) LayoutUtil::layout(_rank, 1.f, 0.5f, _cupBox, 0.f, 0.5f, false, 13.f, 0.f);
    // The bar is the title's own parent, and this call passes true; the buttons sit in the menu
    // and pass false.
    if (_title) LayoutUtil::layout(_title, 0.f, 0.5f, _bar, 0.f, 0.4f, true, 120.f, 0.f);
    eng::Node* above = _bar;
    for (BattleItem* item : _items) {
        if (!item) continue;
        // The first item present gets the -30 offset from the bar, the later ones -18 from the
        // item above. Because a null slot does not move `above`, the column closes up: without map
        // 2, map 3 hangs under map 1.
        LayoutUtil::layoutBottom(item, above, 0.f, above == _bar ? -30.f : -18.f);
        above = item;
    }
    // The cup goes first because the count is placed against it.
    if (_cup) LayoutUtil::layoutParentRight(_cup, -10.f);
    if (_cupCount && _cup) LayoutUtil::layoutLeft(_cupCount, _cup, -2.f, -4.f);
    if (_total) LayoutUtil::layoutParentLeft(_total, 20.f, -4.f);
}

void BattleScene::onBackCallback() {
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_L);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
}

void BattleScene::onInfoCallback() {
    SceneManager::getInstance()->addPopup(BattleInfoPopup::create(), false);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

// As with the info button, each press makes a new popup and hands it to SceneManager; the scene
// keeps no pointer to it.
void BattleScene::onRankCallback() {
    SceneManager::getInstance()->addPopup(RankPopup::create(), false);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}
