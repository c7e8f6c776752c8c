/*
 * Shows the player's materials as a grid on three boards, with a fourth board below for details of
 * the chosen one. Init builds boards, labels and items in that order, and layout then places them
 * relative to one another. updateData fills the items with ids from idOfItem and counts from
 * UserDataManager, then selects the current one again. A tap goes through getSelectItem to
 * selectItem, which fills the detail board, stores _chosen and runs layout to move the selection
 * mark. Boards and items share the panel's coordinate space, which both placing and hit tests rely
 * on.
 */
#include "ui/MaterialPanel.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/CommonFrame.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Text and colour of one of the four tags that createMaterialBackground puts above each of the two
// large grids.
struct ElementTag {
    const char* text;
    eng::Color3B colour;
};
// Shown in these words whatever the language of the other texts.
const ElementTag TAGS[4] = {{"Wind", eng::Color3B(147, 226, 18)},
                            {"Earth", eng::Color3B(255, 204, 0)},
                            {"Water", eng::Color3B(0, 216, 255)},
                            {"Fire", eng::Color3B(255, 0, 0)}};
// The panel width at which the boards have their base widths; init shares out what goes beyond it.
constexpr float NARROWEST = 913.f;
}  // namespace

// Maps a grid position to a material id. Positions 0 to 11 and 12 to 23 are two blocks of four
// columns with three ids each: a column adds 100 and a row adds 1. So 7 is column 2, row 1 and
// gives 200 + 1 + 3101 = 3302, and 23 gives 300 + 2 + 3104 = 3406. The last two ids stand alone,
// and a position out of range gives 0. layout places items by the same thirds, so change both
// together.
int MaterialPanel::idOfItem(int i) {
    if (i < 0 || i >= ITEMS) return 0;
    if (i < 12) return (i / 3) * 100 + i % 3 + 3101;
    if (i < 24) return ((i - 12) / 3) * 100 + (i - 12) % 3 + 3104;
    return i == 24 ? 3501 : 3502;
}

MaterialPanel* MaterialPanel::create(const eng::Size& size) { return eng::createWithInit<MaterialPanel>(size); }

// Gives back the textures and sprites registered with this panel as owner.
MaterialPanel::~MaterialPanel() { ResourceManager::getInstance()->releaseResources(this); }

bool MaterialPanel::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    setContentSize(size);
    // The order matters: labels and items are hung on the boards, so those must exist first.
    // layout runs only when each step has succeeded, as it reads the first three boards without
    // testing them.
    if (initBackground() && initLabels() && initItems()) layout();
    return true;
}

bool MaterialPanel::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    // createScale9Sprite is given no owner, so the textures it uses below are loaded here in this
    // panel's name; the destructor releases them by the same name.
    for (const char* file : {TexturesConst::ARCHERY_BG, TexturesConst::COMMON_PANEL_BG_DEEP,
                             TexturesConst::COMMON_PANEL_BG_SOLID, TexturesConst::HONOR_ITEM_BGTITLE,
                             TexturesConst::ARCHERY_MATERIAL_TITLE_BG, TexturesConst::COMMON_PANEL_BG_LIGHT})
        resources->loadTexture(this, file, false);
    const eng::Size size = getContentSize();
    _touchArea = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_BG, 64, 64, 20, 20, 20, 20);
    if (_touchArea) {
        _touchArea->setPreferredSize(size);
        // Never drawn; onTouchBegan uses its bounding box as the area in which the panel takes
        // touches.
        _touchArea->setVisible(false);
        addChild(_touchArea);
        LayoutUtil::layoutParentCenter(_touchArea);
    }
    // Half of the width beyond 913 goes to the three upper boards and the rest to the gaps between
    // them. At 973, extra is 60 / 6 = 10, the boards take 364 + 364 + 162 = 890, and layout is
    // left with 83, or 41.5 for each gap.
    const float extra = (size.width - NARROWEST) / 6.f;
    const eng::Size boardSizes[4] = {{extra + 354.f, 364.f}, {extra + 354.f, 364.f}, {extra + 152.f, 364.f}, {size.width, 122.f}};
    for (int i = 0; i < 4; ++i) {
        if (i < 3)
            _boards[i] = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
        else
            _boards[i] = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_SOLID, 128, 128, 32, 32, 32, 32);
        // A missing board ends the build, since later steps add children to the boards without a
        // test. A missing title band is merely left out.
        if (!_boards[i]) return false;
        _boards[i]->setPreferredSize(boardSizes[i]);
        addChild(_boards[i]);
        eng::Scale9Sprite* band = nullptr;
        if (i < 3)
            band = VigilorUtil::createScale9Sprite(TexturesConst::HONOR_ITEM_BGTITLE, 128, 37, 10, 1, 10, 1);
        else
            band = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_MATERIAL_TITLE_BG, 128, 54, 20, 20, 20, 20);
        if (band) {
            band->setPreferredSize(eng::Size(boardSizes[i].width, i < 3 ? 37.f : 54.f));
            _boards[i]->addChild(band);
            LayoutUtil::layoutParentTop(band);
        }
    }
    for (int i = 0; i < 4; ++i) {
        _materialBgs[i] = createMaterialBackground(i);
        // Backgrounds 0 and 1 get a board each; 2 and 3 share the narrow third board.
        _boards[i < 2 ? i : 2]->addChild(_materialBgs[i]);
    }
    _classicFrame = resources->createSprite(this, TexturesConst::MATERIAL_CLASSIC_FRAME, false);
    if (_classicFrame) _boards[3]->addChild(_classicFrame);
    return true;
}

// Builds one of two forms. Index 0 or 1 gives the large plate with a row of tags above it, and 2
// or 3 the small plate with a faint-sized mark in its middle. The result is not yet attached;
// initBackground adds it to a board.
eng::Node* MaterialPanel::createMaterialBackground(int index) {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Node* node = eng::Node::create();
    const bool essence = index >= 2;
    node->setContentSize(essence ? eng::Size(134.f, 148.f) : eng::Size(340.f, 312.f));
    eng::Scale9Sprite* plate = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28);
    if (plate) {
        // The large plate is 268 high in a node of 312, which leaves 44 at the top for the tags.
        plate->setPreferredSize(essence ? node->getContentSize() : eng::Size(340.f, 268.f));
        node->addChild(plate);
    }
    if (essence) {
        if (plate) LayoutUtil::layoutParentCenter(plate);
        if (eng::Sprite* mark = resources->createSprite(this, TexturesConst::UPGRADE_MAGICMARK, false)) {
            mark->setScale(0.5f);
            node->addChild(mark);
            LayoutUtil::layoutParentCenter(mark);
        }
        return node;
    }
    if (plate) LayoutUtil::layoutParentBottom(plate);
    for (int k = 0; k < 4; ++k) {
        eng::Sprite* tag = resources->createSprite(this, TexturesConst::MATERIAL_BG_TEXT, false);
        if (!tag) continue;
        node->addChild(tag, 1);
        const eng::Size tagSize = tag->getBoundingBox().size;
        // Tags stand side by side from 12 with gaps of 4: if a tag is 80 wide, they start at 12,
        // 96, 180 and 264.
        LayoutUtil::layoutParentLeftTop(tag, 12.f + float(k) * (tagSize.width + 4.f), -6.f);
        if (LabelEx* label = LabelManager::createLabel(TAGS[k].text, 4, 18, TAGS[k].colour, false)) {
            label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
            tag->addChild(label);
            LayoutUtil::layoutParentCenter(label);
            // Both large backgrounds carry the same words, so only the first set is kept for
            // getTagText.
            if (index == 0) _tagLabels[k] = label;
        }
    }
    return node;
}

// The three titles go on the upper boards. Name and description start empty and are filled by
// selectItem.
bool MaterialPanel::initLabels() {
    const int texts[3] = {TextDefine::MINERAL, TextDefine::MATERIAL, TextDefine::ESSENCE};
    for (int i = 0; i < 3; ++i) {
        _titles[i] = LabelManager::createLabel(texts[i], 3, 12, eng::Color3B::WHITE, false);
        if (_titles[i] && _boards[i]) _boards[i]->addChild(_titles[i], 2);
    }
    _nameLabel = LabelManager::createLabel("", 0, 30, eng::Color3B(255, 62, 62), false);
    if (_nameLabel) {
        _nameLabel->enableOutline(eng::Color4B(48, 14, 31, 255), 1);
        _boards[3]->addChild(_nameLabel, 1);
    }
    // The text box is 720 wide at most: a panel of 913 would allow 753 and gets 720, one of 860
    // gets 700.
    _descriptionBox = LabelManager::createRichText("", 4, 20, eng::Color3B(167, 182, 195), eng::Size(std::min(720.f, getContentSize().width - 160.f), 90.f));
    if (_descriptionBox) _boards[3]->addChild(_descriptionBox, 1);
    return true;
}

bool MaterialPanel::initItems() {
    for (int i = 0; i < ITEMS; ++i) {
        _items[i] = MaterialItem::create();
        // Items are children of the panel and not of the boards they appear on, so their boxes are
        // in the panel's space, where getSelectItem looks for them. The z order of 3 keeps them
        // above the boards, and the mark at 4 lies above them.
        if (_items[i]) addChild(_items[i], 3);
    }
    // The enlarged view of the chosen material. It is not in _items, so it can't be selected by
    // touch.
    _detail = MaterialItem::create();
    if (_detail) {
        _detail->setPure(true);
        _boards[3]->addChild(_detail, 1);
    }
    _selectMark = ResourceManager::getInstance()->createSprite(this, TexturesConst::COMMON_SELECT, false);
    if (_selectMark) addChild(_selectMark, 4);
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touch->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

// Each step leans on positions set before it: the second board on the first, items on boards, the
// mark on the chosen item. It can be run again at any time after init, and selectItem does so.
void MaterialPanel::layout() {
    const float width = getContentSize().width;
    const float gap = (width - _boards[0]->getContentSize().width - _boards[1]->getContentSize().width -
                       _boards[2]->getContentSize().width) * 0.5f;
    LayoutUtil::layoutParentLeftTop(_boards[0]);
    LayoutUtil::layoutRight(_boards[1], _boards[0], gap, 0.f);
    LayoutUtil::layoutRight(_boards[2], _boards[1], gap, 0.f);
    // The detail board hangs 10 below the first board, its left edge in line with it.
    LayoutUtil::layout(_boards[3], 0.f, 1.f, _boards[0], 0.f, 0.f, false, 0.f, -10.f);
    for (int i : {0, 1, 3})
        if (_materialBgs[i]) LayoutUtil::layoutParentBottom(_materialBgs[i], 0.f, 10.f);
    if (_materialBgs[2] && _materialBgs[3]) LayoutUtil::layoutTop(_materialBgs[2], _materialBgs[3], 0.f, 10.f);
    for (LabelEx* title : _titles)
        if (title) LayoutUtil::layoutParentTop(title, 0.f, -8.f);
    if (_items[0]) {
        const float itemWidth = _items[0]->getBoundingBox().size.width;
        // Four columns with five equal spaces inside margins of 18: on a board 354 wide with items
        // 62 wide, (354 - 36 - 248) / 5 = 14.
        const float spacing = (_boards[0]->getBoundingBox().size.width - 36.f - 4.f * itemWidth) / 5.f;
        for (int block = 0; block < 2; ++block)
            for (int j = 0; j < 12; ++j) {
                MaterialItem* item = _items[block * 12 + j];
                if (!item) continue;
                // Item 0 of a block is set from the board's top left corner, items 3, 6 and 9 go
                // to the right of the item three places back, and the others go under the one
                // before. This fills columns downwards, so ids of the same hundred stand in one
                // column.
                if (j == 0)
                    LayoutUtil::layout(item, 0.f, 1.f, _boards[block], 0.f, 1.f, false, spacing + 18.f, -109.f);
                else if (j % 3 == 0)
                    LayoutUtil::layoutRight(item, _items[block * 12 + j - 3], spacing, 0.f);
                else
                    LayoutUtil::layoutBottom(item, _items[block * 12 + j - 1], 0.f, -10.f);
            }
    }
    if (_items[24]) LayoutUtil::layoutCenter(_items[24], _boards[2], 0.f, 60.f);
    if (_items[25]) LayoutUtil::layoutCenter(_items[25], _boards[2], 0.f, -102.f);
    if (_classicFrame) {
        LayoutUtil::layoutParentLeft(_classicFrame, 14.f, 0.f);
        if (_detail) LayoutUtil::layoutCenter(_detail, _classicFrame);
        if (_nameLabel) LayoutUtil::layout(_nameLabel, 0.f, 1.f, _classicFrame, 1.f, 1.f, false, 15.f, -5.f);
        // Placed from the name's lower left corner, so it must follow the name's own placing.
        if (_descriptionBox && _nameLabel)
            LayoutUtil::layout(_descriptionBox, 0.f, 1.f, _nameLabel, 0.f, 0.f, false, 0.f, -8.f);
    }
    if (_selectMark && _items[_chosen]) LayoutUtil::layoutCenter(_selectMark, _items[_chosen]);
}

// Init leaves the items without data, so this has to run before they show anything, and again when
// the stock changes. Selecting the current item again brings the detail board into step with the
// new data.
void MaterialPanel::updateData() {
    UserDataManager* data = UserDataManager::getInstance();
    for (int i = 0; i < ITEMS; ++i)
        if (_items[i]) _items[i]->loadData(idOfItem(i), data->getMaterialCount(idOfItem(i)));
    selectItem(_chosen);
}

// An index out of range or an item that could not be made changes nothing. The id comes from the
// item itself, so the items must have been loaded. The button sound plays on each successful call,
// including the one from updateData.
void MaterialPanel::selectItem(int index) {
    if (index < 0 || index >= ITEMS || !_items[index]) return;
    const int id = _items[index]->getId();
    StringManager* strings = StringManager::getInstance();
    if (_nameLabel) _nameLabel->setString(strings->getMaterialName(id));
    _description = strings->getMaterialDesc(id);
    if (_descriptionBox) LabelManager::updateRichText(_descriptionBox, _description);
    // The detail view is given 0 as its count, whatever the player owns.
    if (_detail) _detail->loadData(id, 0);
    // Must be set before layout, which puts the selection mark on _items[_chosen].
    _chosen = index;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
    layout();
}

// Converts the touch to the panel's space and returns the first item whose box holds it, or -1
// when it falls between items.
int MaterialPanel::getSelectItem(const eng::Vec2& location) const {
    const eng::Vec2 at = convertToNodeSpace(location);
    for (int i = 0; i < ITEMS; ++i)
        if (_items[i] && _items[i]->getBoundingBox().containsPoint(at)) return i;
    return -1;
}

bool MaterialPanel::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Walks up to the root, because a hidden ancestor hides the panel while the panel's own flag
    // still says visible.
    for (const eng::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    _touched = getSelectItem(touch->getLocation());
    const bool inside = _touchArea && _touchArea->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
    if (!inside) _touched = -1;
    // A touch inside the area is claimed even when it hits no item; _touched is then -1 and the
    // release selects nothing.
    return inside;
}

void MaterialPanel::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Selects only if the finger lifts on the item it went down on. Tapping the item already
    // chosen does nothing, so it makes no sound either.
    if (_touched != -1 && getSelectItem(touch->getLocation()) == _touched && _touched != _chosen) selectItem(_touched);
    _touched = -1;
}

std::string MaterialPanel::getName() const { return _nameLabel ? _nameLabel->getString() : std::string(); }
// Gives an empty string for k outside 0 to 3 or for a tag that was not made.
std::string MaterialPanel::getTagText(int k) const {
    return k >= 0 && k < 4 && _tagLabels[k] ? _tagLabels[k]->getString() : std::string();
}
