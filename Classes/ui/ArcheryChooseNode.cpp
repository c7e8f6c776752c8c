/*
 * Shows the pieces of one equipment type as a scrolling column of cards, one of them selected.
 * ArcheryChooseNode::loadData builds all the cards up front, and the table asks for them by index,
 * so a card's place in _items is also its row. The owner hears of the selected piece through the
 * callback, whose flag is true for a touch and false for a refresh. Each card reads its state from
 * the save data and refreshes itself on the weapon update event.
 */
#include "ui/ArcheryChooseNode.h"

#include <algorithm>

#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "Shader/ShaderProgramName.h"
#include "common/Constants.h"
#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Program.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "sprite/weapon/BowSprite.h"
#include "ui/CommonFrame.h"
#include "ui/TutorialDialog.h"
#include "ui/WidgetUtil.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Tutorial group ids that ArcheryChooseNode::loadData checks for: 8 matters when type 3 is loaded,
// 10 when type 2 is.
constexpr int RESEARCH_TUTORIAL = 8, TURRET_TUTORIAL = 10;
constexpr float TUTORIAL_RESUME = 0.1f;

GameDocument* doc() { return GameDocument::getInstance(); }

// A card's layers, bottom to top.
constexpr int Z_BACKGROUND = 0, Z_PEDESTAL = 1, Z_PICTURE = 2, Z_FRAME = 3, Z_MARK = 4;

// Tells grey by the name of the shader program in use. A missing sprite, state or program counts
// as not grey.
bool drawnGrey(const eng::Sprite* sprite) {
    const eng::ProgramState* state = sprite ? sprite->getProgramState() : nullptr;
    return state && state->getProgram() && state->getProgram()->getName() == ShaderProgramName::GrayEffect_noMVP;
}
}  // namespace

// ---- ArcheryChooseItem

ArcheryChooseItem* ArcheryChooseItem::create() { return eng::createWithInit<ArcheryChooseItem>(); }

ArcheryChooseItem::~ArcheryChooseItem() {
    // The listener's callback captures this card, so it must not outlive it.
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

bool ArcheryChooseItem::init() {
    if (!eng::TableViewCell::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    setContentSize(eng::Size(WIDTH, HEIGHT));
    _background = resources->createSprite(this, TexturesConst::ITEM_BG_1, false);
    if (_background) addChild(_background, Z_BACKGROUND);
    // The pictures are cut to the background's rectangle by the card's own
    // size: a plain node keeps them, the frame hides any overhang.
    // The pedestal and the bow picture are made for the first turret or bow
    // the card shows: a column holds one type.
    _icon = resources->createSprite(this, TexturesConst::BOW_1101, false);
    if (_icon) addChild(_icon, Z_PICTURE);
    resources->loadTexture(this, TexturesConst::ARCHERY_ITEM_FRAME, false);
    resources->loadTexture(this, TexturesConst::ARCHERY_ITEM_SELECT_FRAME, false);
    _frame = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_ITEM_FRAME, 160, 136, 24, 24, 24, 24);
    _selectFrame = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_ITEM_SELECT_FRAME, 160, 136, 24, 24, 24, 24);
    // Both frames share one size and layer; select and unselect show one and hide the other.
    for (eng::Scale9Sprite* frame : {_frame, _selectFrame}) {
        if (!frame) continue;
        frame->setPreferredSize(getContentSize());
        addChild(frame, Z_FRAME);
    }
    if (_selectFrame) _selectFrame->setVisible(false);
    _equipMark = resources->createSprite(this, TexturesConst::ARCHERY_ICON_EQUIP, false);
    _newMark = MarkNewNode::create();
    _lock = resources->createSprite(this, TexturesConst::COMMON_ICON_LOCK, false);
    // The casts give the list a single element type, which a braced list of different pointer
    // types would not have.
    for (eng::Node* mark : {static_cast<eng::Node*>(_equipMark), static_cast<eng::Node*>(_newMark),
                            static_cast<eng::Node*>(_lock)}) {
        if (!mark) continue;
        mark->setVisible(false);
        addChild(mark, Z_MARK);
    }
    if (_background) LayoutUtil::layoutParentCenter(_background);
    if (_frame) LayoutUtil::layoutParentCenter(_frame);
    if (_selectFrame) LayoutUtil::layoutParentCenter(_selectFrame);
    if (_equipMark) LayoutUtil::layoutParentRightBottom(_equipMark, -5.f, 5.f);
    if (_newMark) LayoutUtil::layoutParentRightBottom(_newMark, 0.f, 0.f);
    if (_lock) LayoutUtil::layoutParentRightBottom(_lock, -5.f, 5.f);
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_WEAPON,
                                                             [this](eng::EventCustom*) { updateData(); });
    return true;
}

// Fills the card for one piece and may run again for the same card: the bow and pedestal are made
// only once, and the visibility of the lock, bow, picture and pedestal is set anew each time.
void ArcheryChooseItem::loadData(int type, int id) {
    _posId = type;
    _equipId = id;
    EquipController* equips = EquipController::getInstance();
    ResourceManager* resources = ResourceManager::getInstance();
    // For type 3 the id itself selects the background; the other types go by the piece's element.
    const int bg = type == 3 ? id : equips->getElementId(id);
    if (_background) {
        const std::string file = GameResources::getItemBg(bg);
        resources->loadTexture(this, file, false);
        _background->setTexture(file);
    }
    EquipDoc* record = UserDataManager::getInstance()->getEquipDoc(id);
    // A record at level 0 counts as not owned, and so does a missing record: both show the lock
    // and grey pictures.
    const bool owned = record && record->level > 0;
    if (!record) eng::log("ArcheryChooseItem: no record of equipment %d", id);
    const int model = record ? equips->getModelId(record->evo_id) : 0;
    const bool bow = type == 1;
    if (bow && !_bowSprite) {
        _bowSprite = BowSprite::create();
        if (_bowSprite) addChild(_bowSprite, Z_PICTURE);
    }
    if (type == 2 && !_pedestal) {
        _pedestal = resources->createSprite(this, TexturesConst::TURRET_PEDESTAL, false);
        if (_pedestal) addChild(_pedestal, Z_PEDESTAL);
    }
    // Bows are drawn by _bowSprite instead. Without a record there is no model to look up, so the
    // sprite keeps the picture it has.
    if (_icon && record && !bow) {
        const std::string icon = GameResources::getWeaponIcon(type, model);
        resources->loadTexture(this, icon, false);
        _icon->setTexture(icon);
    }
    // A piece the player does not own yet is drawn grey.
    widget_util::setGrey(_icon, !owned);
    widget_util::setGrey(_background, !owned);
    if (_lock) _lock->setVisible(!owned);

    eng::Vec2 offset;
    float scale = 1.f, rotation = 0.f;
    if (bow) {
        offset = eng::Vec2(4.f, -8.f);
    } else if (type == 3) {
        // The commas keep both assignments under their if: id 33 gets scale 0.75 and a turn of 55,
        // while id 31 gets only scale 0.5. Other ids of type 3 keep scale 1 and no turn.
        if (id == 31) scale = 0.5f;
        if (id == 32) scale = 0.65f, offset = eng::Vec2(0.f, 5.f);
        if (id == 33) scale = 0.75f, rotation = 55.f;
    }
    if (_bowSprite) {
        _bowSprite->setVisible(bow);
        if (bow) {
            _bowSprite->setScale(0.85f);
            _bowSprite->setRotation(-135.f);
            _bowSprite->enableSoul(record && record->soul != 0);
            if (record) _bowSprite->loadData(model);
            widget_util::setGrey(_bowSprite->getSprite(), !owned);
            LayoutUtil::layoutParentCenter(_bowSprite, offset.x, offset.y);
        }
    }
    if (_icon) {
        _icon->setScale(scale);
        _icon->setRotation(rotation);
        _icon->setVisible(!bow);
        LayoutUtil::layoutParentCenter(_icon, offset.x, offset.y);
    }
    if (_pedestal) {
        _pedestal->setVisible(type == 2);
        // Placed relative to the picture, so the picture has to be scaled and laid out first.
        if (_icon) LayoutUtil::layout(_pedestal, 0.5f, 1.f, _icon, 0.5f, 1.f, false, 0.f, 0.f);
    }
    // Status 0 means the piece has not been selected yet. This line only ever shows the mark;
    // select hides it.
    if (_newMark && doc()->getNewbieSaver()->getEquipNewStatus(id) == 0) _newMark->setVisible(true);
    checkEquip();
}

// Selecting a piece for the first time also stores status 1 for it, so the new mark does not come
// back at the next loadData.
void ArcheryChooseItem::select() {
    NewbieSaver* newbie = doc()->getNewbieSaver();
    if (newbie->getEquipNewStatus(_equipId) == 0) {
        if (_newMark) _newMark->setVisible(false);
        newbie->setEquipNewStatus(_equipId, 1);
    }
    if (_selectFrame) _selectFrame->setVisible(true);
    if (_frame) _frame->setVisible(false);
}

void ArcheryChooseItem::unselect() {
    if (_selectFrame) _selectFrame->setVisible(false);
    if (_frame) _frame->setVisible(true);
}

void ArcheryChooseItem::equip() {
    if (_equipMark) _equipMark->setVisible(true);
}
void ArcheryChooseItem::unequip() {
    if (_equipMark) _equipMark->setVisible(false);
}

// A piece counts as equipped when it fills its position under either index, 0 or 1.
void ArcheryChooseItem::checkEquip() {
    if (doc()->getPositionEquip(0, _posId) == _equipId || doc()->getPositionEquip(1, _posId) == _equipId)
        equip();
    else
        unequip();
}

// The card keeps no flags for these states: the visibility of its sprites is the state. A sprite
// that could not be made therefore answers false.
bool ArcheryChooseItem::isSelected() const { return _selectFrame && _selectFrame->isVisible(); }
bool ArcheryChooseItem::isEquipped() const { return _equipMark && _equipMark->isVisible(); }
bool ArcheryChooseItem::isNewShown() const { return _newMark && _newMark->isVisible(); }
bool ArcheryChooseItem::isLocked() const { return _lock && _lock->isVisible(); }
bool ArcheryChooseItem::isGrey() const {
    // For a bow the visible picture is the one inside _bowSprite, as _icon is hidden then.
    const eng::Sprite* picture = _posId == 1 && _bowSprite ? _bowSprite->getSprite() : _icon;
    return drawnGrey(picture) && drawnGrey(_background);
}

// ---- ArcheryChooseNode

ArcheryChooseNode* ArcheryChooseNode::create(int type, const Callback& callback) {
    return eng::createWithInit<ArcheryChooseNode>(type, callback);
}

ArcheryChooseNode::~ArcheryChooseNode() {
    // The table is a child and can still exist while the base class is being destroyed. Clearing
    // both pointers keeps it from calling into the part of this object that is already gone.
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    ResourceManager::getInstance()->releaseResources(this);
}

bool ArcheryChooseNode::init(int type, const Callback& callback) {
    if (!eng::Node::init()) return false;
    _callback = callback;
    _type = type;
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
    resources->loadTexture(this, TexturesConst::ARCHERY_ITEMS_DRAWBAR, false);
    _background = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
    const eng::Size size(154.f, 510.f);
    if (_background) {
        _background->setPreferredSize(size);
        addChild(_background);
    }
    // Set before the layout calls, which place the children within this size.
    setContentSize(size);
    _indicator = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_ITEMS_DRAWBAR, 4, 6, 1, 2, 1, 2);
    if (_indicator) {
        _indicator->setVisible(false);
        addChild(_indicator, 2);
        LayoutUtil::layoutParentRightTop(_indicator, -3.f, -6.f);
    }
    // Two units smaller than the panel each way, 152 by 508, and placed at (1, 1) below, which
    // leaves a margin of one unit on every side.
    _table = eng::TableView::create(this, eng::Size(size.width - 2.f, size.height - 2.f));
    _table->setDelegate(this);
    _table->setDirection(eng::ScrollView::Direction::VERTICAL);
    _table->setVerticalFillOrder(eng::VerticalFillOrder::TOP_DOWN);
    _table->setCellMargin(0.f, 5.f);
    _table->setBorder(4.f, 5.f);
    addChild(_table, 1);
    if (_background) LayoutUtil::layoutParentCenter(_background);
    _table->setPosition(1.f, 1.f);
    return true;
}

// Replaces all cards with those of the given type, then restores that type's selection and reports
// it through the callback. The order matters: tutorial focus, table rows and default index all
// depend on the final order of _items.
void ArcheryChooseNode::loadData(int type) {
    _items.clear();
    _type = type;
    for (const EquipDoc& piece : EquipController::getInstance()->getEquips(type)) {
        ArcheryChooseItem* card = ArcheryChooseItem::create();
        card->loadData(type, piece.id);
        _items.pushBack(card);
    }
    TutorialDialog* tutorial = SceneManager::getInstance()->getTutorialDlg();
    if (type == 3) {
        eng::RefVector<ArcheryChooseItem*> reversed;
        // Type 3 is shown in the opposite order to getEquips, so row 0 is the last piece returned.
        for (auto it = _items.data().rbegin(); it != _items.data().rend(); ++it) reversed.pushBack(*it);
        _items = std::move(reversed);
        if (tutorial && tutorial->getGroupId() == RESEARCH_TUTORIAL) {
            // Takes at most the first three cards in the reversed order, fewer when the list is
            // shorter.
            for (size_t i = 0; i < std::min<size_t>(3, _items.size()); ++i) tutorial->getFocusNodes().pushBack(_items.at(i));
            tutorial->active(TUTORIAL_RESUME);
        }
    } else if (type == 2 && tutorial && tutorial->getGroupId() == TURRET_TUTORIAL) {
        const int unequipped = EquipController::getInstance()->getUnequipId(2);
        for (ArcheryChooseItem* card : _items) {
            if (card->getEquipId() != unequipped) continue;
            eng::RefVector<eng::Node*>& focus = tutorial->getFocusNodes();
            // Clamps the insert position to the list: with two focus nodes, an index of 5 becomes
            // 2 and an index of -1 becomes 0.
            const size_t at = std::min(size_t(std::max(tutorial->getFocusIndex(), 0)), focus.size());
            focus.insert(at, card);
            break;
        }
        tutorial->active(TUTORIAL_RESUME);
    }
    // The table fetches its cells from _items, so it is reloaded only after the cards are in their
    // final order.
    _table->reloadData();
    if (type >= 0 && type < 4) {
        // -1 marks a type with no remembered row yet. The default is looked up in _items, which
        // must already hold this type's cards.
        if (_remembered[type] == -1) _remembered[type] = getPosDefaultIdx(type);
        _selectedIdx = _remembered[type];
    } else {
        _selectedIdx = 0;
    }
    // A remembered row can lie beyond the present list: row 5 with three cards falls back to 0. An
    // empty list gives -1, which updateData takes as nothing selected.
    if (_selectedIdx >= int(_items.size())) _selectedIdx = _items.empty() ? -1 : 0;
    for (ArcheryChooseItem* card : _items) card->unselect();
    if (_selectedIdx >= 0) _items.at(size_t(_selectedIdx))->select();
    updateData();
}

void ArcheryChooseNode::updateData() {
    if (_selectedIdx < 0 || _selectedIdx >= int(_items.size())) return;
    ArcheryChooseItem* card = _items.at(size_t(_selectedIdx));
    card->updateData();
    // False tells the owner that this is a refresh and not the player's choice.
    if (_callback) _callback(card->getEquipId(), false);
}

void ArcheryChooseNode::equip() {
    for (ArcheryChooseItem* card : _items) card->checkEquip();
}

// For types 1 and 2 this is the row of the piece equipped under index 0. Other types, and a piece
// that is not in the list, give the first row.
int ArcheryChooseNode::getPosDefaultIdx(int type) const {
    if (type != 1 && type != 2) return 0;
    const int equipped = GameDocument::getInstance()->getPositionEquip(0, type);
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items.at(i)->getEquipId() == equipped) return int(i);
    return 0;
}

std::vector<ArcheryChooseItem*> ArcheryChooseNode::getItems() const { return _items.data(); }

void ArcheryChooseNode::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    auto* card = dynamic_cast<ArcheryChooseItem*>(cell);
    // A cell that is not one of this column's cards gives -1 and is ignored.
    const long index = card ? _items.getIndex(card) : -1;
    if (index < 0) return;
    // The old card is unselected before the new one is selected, so touching the selected card
    // again leaves it selected.
    if (_selectedIdx >= 0 && _selectedIdx < int(_items.size())) _items.at(size_t(_selectedIdx))->unselect();
    _selectedIdx = int(index);
    card->select();
    // Remembered per type, so that loading this type again returns to the same row.
    if (_type >= 0 && _type < 4) _remembered[_type] = _selectedIdx;
    if (_callback) _callback(card->getEquipId(), true);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
}

// Hands out the ready-made card instead of reusing a scrolled-off cell; an index outside the list
// gives null.
eng::TableViewCell* ArcheryChooseNode::tableCellAtIndex(eng::TableView*, long idx) {
    if (idx < 0 || idx >= long(_items.size())) return nullptr;
    return _items.at(size_t(idx));
}
