/*
 * Builds the row in steps that depend on each other: the background makes the nodes that the
 * labels, button and icons are attached to, and the battle stage id is worked out before them
 * because the reward list and the fight button both use it. The stage id and reward icons are
 * taken once, in init. loadData then reads the player's level, cups and stage, decides the lock,
 * shows or hides the parts to match and runs the layout again.
 */
#include "ui/BattleItem.h"

#include <memory>
#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/BattleController.h"
#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {

// What differs from map to map; the colour tints both the title and the level text.
struct MapLook {
    int nameId;
    const char* picture;
    eng::Color3B colour;
};

const MapLook& look(int map) {
    static const MapLook maps[BattleItem::MAP_COUNT] = {
        {TextDefine::MAP_ANCIENT_FOREST, TexturesConst::BATTLE_FOREST, eng::Color3B(147, 226, 18)},
        {TextDefine::MAP_WILD_DESERT, TexturesConst::BATTLE_DESERT, eng::Color3B(255, 240, 0)},
        {TextDefine::MAP_FROZEN_LAND, TexturesConst::BATTLE_SNOW, eng::Color3B(0, 216, 255)},
        {TextDefine::MAP_BURST_VOLCANO, TexturesConst::BATTLE_VOLCANO, eng::Color3B(251, 84, 32)},
    };
    // Map 4 reads entry 3. A number outside 1 to 4 falls back to the first map, so the static
    // picture and nameId calls cannot index past the table.
    return maps[(map >= 1 && map <= BattleItem::MAP_COUNT ? map : 1) - 1];
}

const eng::Color4B BLACK(0, 0, 0, 255);

// Can return null, so callers check the label before using it.
LabelEx* outlined(const std::string& text, int size, int outline) {
    LabelEx* label = LabelManager::createLabel(text, 0, size, eng::Color3B::WHITE, false);
    if (label) label->enableOutline(BLACK, outline);
    return label;
}

}  // namespace

BattleItem* BattleItem::create(int map) {
    // Checked before anything is allocated, so a row that exists has a map from 1 to 4.
    if (map < 1 || map > MAP_COUNT) {
        eng::log("BattleItem: there is no map %d", map);
        return nullptr;
    }
    auto* item = new BattleItem(map);
    // Only a row that was fully built goes to the autorelease pool. A failed one is deleted
    // directly; had it been autoreleased first, the pool would later release freed memory.
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// Maps 2, 3 and 4 need stages 10, 20 and 30. The formula would give 0 for map 1, so that map has
// its own value.
int BattleItem::requiredStage(int map) { return map == 1 ? 5 : (map - 1) * 10; }
const char* BattleItem::picture(int map) { return look(map).picture; }
int BattleItem::nameId(int map) { return look(map).nameId; }

BattleItem::~BattleItem() { ResourceManager::getInstance()->releaseResources(this); }

bool BattleItem::init() {
    if (!eng::Node::init()) return false;
    // Must come before initItems, which asks for the drops of this stage.
    _battleStageId = BattleController::getBattleStageId(_map, GameDocument::getInstance()->getBattleLv(_map));
    if (!initBackground() || !initLabels() || !initButtons() || !initItems()) return false;
    layout();
    loadData();
    return true;
}

bool BattleItem::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::HONOR_ITEM_BG, false);
    resources->loadTexture(this, TexturesConst::BATTLE_TITLE_BG, false);
    _rowBg = VigilorUtil::createScale9Sprite(TexturesConst::HONOR_ITEM_BG, 128, 128, 32, 32, 32, 32);
    _titleBg = VigilorUtil::createScale9Sprite(TexturesConst::BATTLE_TITLE_BG, 512, 26, 270, 20, 20, 1);
    if (!_rowBg || !_titleBg) return false;
    _rowBg->setPreferredSize(eng::Size(WIDTH, HEIGHT));
    _titleBg->setPreferredSize(eng::Size(756.f, 26.f));
    addChild(_rowBg);
    addChild(_titleBg);
    _picture = resources->createSprite(this, look(_map).picture, false);
    // The picture is optional: without it the row is still built, and layout skips it.
    if (_picture) _rowBg->addChild(_picture);
    setContentSize(_rowBg->getContentSize());
    // Groups the level, cups and rewards so that one call can hide them together. A plain node has
    // no size of its own, and the layout aligns children to its right edge, hence the explicit
    // size.
    _infoNode = eng::Node::create();
    _infoNode->setContentSize(eng::Size(INFO_WIDTH, INFO_HEIGHT));
    _rowBg->addChild(_infoNode);
    return true;
}

bool BattleItem::initLabels() {
    _titleLabel = outlined("", 18, 1);
    _levelLabel = outlined("", 18, 1);
    _cupLabel = outlined("", 18, 1);
    // Only a starting text; loadData writes the full one, with the stage number, when the map is
    // locked.
    _lockLabel = outlined(StringManager::getInstance()->getString(TextDefine::EQUIP_NEED), 20, 2);
    if (!_titleLabel || !_levelLabel || !_cupLabel || !_lockLabel) return false;
    _lockLabel->setAdditionalKerning(1.f);
    _lockLabel->setVisible(false);
    _titleBg->addChild(_titleLabel);
    // The boxes behind these two texts are added later, in initItems, so order 1 is what keeps the
    // texts on top.
    _infoNode->addChild(_levelLabel, 1);
    _infoNode->addChild(_cupLabel, 1);
    _rowBg->addChild(_lockLabel);
    return true;
}

bool BattleItem::initButtons() {
    _fightBtn = VigilorUtil::createHighlightButton(TexturesConst::BATTLE_BUTTON, this,
                                                   [this](eng::Ref*) { onFightCallback(); });
    if (!_fightBtn) return false;
    // A missing caption does not fail the row; the button then shows its picture alone.
    if (LabelEx* label = outlined(StringManager::getInstance()->getString(TextDefine::EQUIP_FIGHT), 24, 1)) {
        _fightBtn->addChild(label);
        LayoutUtil::layoutParentCenter(label, 0.f, -6.f);
    }
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    // The button is placed against its parent's right bottom corner, and that parent is the menu,
    // so the menu takes the row's size. The row has it already from initBackground.
    menu->setContentSize(getContentSize());
    menu->addChild(_fightBtn);
    addChild(menu, 1);
    return true;
}

bool BattleItem::initItems() {
    // The returned vector belongs to the caller; the unique_ptr frees it when this method ends.
    std::unique_ptr<std::vector<int>> ids(BattleController::getInstance()->getDropItemIds(_battleStageId, 1));
    for (int id : *ids) {
        MaterialItem* item = MaterialItem::create();
        // An icon that cannot be made is skipped, so there may be fewer reward items than ids.
        if (!item) continue;
        item->setPure(true);
        item->loadData(id, 0);
        item->setScale(0.5f);
        _infoNode->addChild(item);
        _rewardItems.push_back(item);
    }
    ResourceManager* resources = ResourceManager::getInstance();
    _rankBadge = resources->createSprite(this, TexturesConst::CUP_WIND, false);
    resources->loadTexture(this, TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, false);
    _levelBox = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
    _cupBox = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG, 64, 18, 9, 8, 9, 8);
    _cupSprite = resources->createSprite(this, TexturesConst::CUP, false);
    if (!_rankBadge || !_levelBox || !_cupBox || !_cupSprite) return false;
    _levelBox->setPreferredSize(eng::Size(86.f, 18.f));
    _cupBox->setPreferredSize(eng::Size(90.f, 18.f));
    // Boxes go in before the badge and the cup, which are centred on the boxes' left edges and
    // must be drawn over them.
    _infoNode->addChild(_levelBox);
    _infoNode->addChild(_cupBox);
    _infoNode->addChild(_rankBadge);
    _infoNode->addChild(_cupSprite);
    return true;
}

// Runs from init and again from loadData, so it sets positions afresh each time. Order matters: a
// node is placed only after the one it is measured from, as with the cup box, then the level box
// to its left, then the badge on that box.
void BattleItem::layout() {
    LayoutUtil::layoutParentCenter(_rowBg);
    LayoutUtil::layout(_titleBg, 0.f, 0.f, _rowBg, 0.f, 1.f, false, 2.f, -12.f);
    if (_picture) LayoutUtil::layoutParentLeftBottom(_picture, 2.f, 4.f);
    LayoutUtil::layoutParentLeft(_titleLabel, 10.f, -4.f);
    LayoutUtil::layoutParentRightBottom(_fightBtn, -12.f, 12.f);
    LayoutUtil::layoutLeft(_lockLabel, _fightBtn, -10.f);
    LayoutUtil::layoutLeft(_infoNode, _fightBtn, -10.f);

    LayoutUtil::layoutParentRightTop(_cupBox);
    LayoutUtil::layout(_cupSprite, 0.5f, 0.5f, _cupBox, 0.f, 0.5f, false);
    LayoutUtil::layoutCenter(_cupLabel, _cupBox, 5.f, -3.f);
    LayoutUtil::layoutLeft(_levelBox, _cupBox, -20.f);
    LayoutUtil::layout(_rankBadge, 0.5f, 0.5f, _levelBox, 0.f, 0.5f, false);
    LayoutUtil::layoutCenter(_levelLabel, _levelBox, 5.f, -3.f);
    MaterialItem* next = nullptr;
    // Walks backwards from the right edge. With three rewards the third takes the corner, the
    // second goes 5 units to its left and the first left of that, so they read left to right in
    // list order.
    for (auto it = _rewardItems.rbegin(); it != _rewardItems.rend(); ++it) {
        if (!next)
            LayoutUtil::layoutParentRightBottom(*it);
        else
            LayoutUtil::layoutLeft(*it, next, -5.f);
        next = *it;
    }
}

void BattleItem::loadData() {
    GameDocument* doc = GameDocument::getInstance();
    const int level = doc->getBattleLv(_map);
    const int cups = PlayerModel::getInstance()->getBattleCup(level, doc->getBattleCapacity(_map));
    StringManager* texts = StringManager::getInstance();
    _levelLabel->setString(texts->getString(TextDefine::MAIN_LEVEL) + std::to_string(level));
    _cupLabel->setString(std::to_string(cups));
    // If no frame comes back, the badge keeps the picture it had.
    if (eng::SpriteFrame* badge =
            ResourceManager::getInstance()->createFrame(this, GameResources::getRankIcon(_map, level), false))
        _rankBadge->setSpriteFrame(badge);
    _titleLabel->setString(texts->getString(look(_map).nameId));
    _titleLabel->setColor(look(_map).colour);
    _levelLabel->setColor(look(_map).colour);

    // Both conditions are needed to lock. Map 2 at level 1 is locked up to and including stage 10
    // and opens at stage 11; from level 2 on it stays open whatever the stage.
    _locked = level <= 1 && doc->getStageId() <= requiredStage(_map);
    _levelLabel->setVisible(!_locked);
    for (MaterialItem* item : _rewardItems) item->setVisible(!_locked);
    _fightBtn->setEnabled(!_locked);
    _lockLabel->setVisible(_locked);
    if (_locked) {
        _lockLabel->setString(texts->getString(TextDefine::EQUIP_NEED) + " " +
                              texts->getString(TextDefine::EQUIP_NEED_STAGE) + std::to_string(requiredStage(_map)));
        _lockLabel->setColor(eng::Color3B(255, 0, 0));
    }
    // Also hides the cups, the boxes and the badge, which are not switched one by one above.
    _infoNode->setVisible(!_locked);
    // The new texts have other widths, and the lock text is placed by its right edge beside the
    // button, so positions must be worked out again.
    layout();
}

void BattleItem::onFightCallback() {
    // The battle is set up before the scene slides, so that the screen opening next finds it
    // ready.
    BattleModel::getInstance()->initBattleInfo(_battleStageId, 1, _map);
    SceneManager::getInstance()->slideToEquipScene(1, _battleStageId, SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK);
}
