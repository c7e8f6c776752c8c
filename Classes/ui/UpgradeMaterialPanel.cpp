/*
 * Builds a grid of four columns by three rows of material cells and offers pieces to the owner
 * through one callback, whose result tells whether the piece was taken. The _remaining map holds
 * the working counts: reload() fills it from the player's stock, taps and fillMaterial() lower it,
 * backMaterial() raises it, and show() redraws a cell from it. The player's stock itself is only
 * read here. Before autoselect(), setEquipId() must set the element and setFillCount() the number
 * of pieces allowed, since both start at zero and nothing is chosen then.
 */
#include "ui/UpgradeMaterialPanel.h"

#include <cmath>

#include "Model/MaterialModel.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/CommonFrame.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float PANEL_WIDTH = 345.f, PANEL_HEIGHT = 260.f;
constexpr float GAP = 12.f;
}  // namespace

UpgradeMaterialPanel* UpgradeMaterialPanel::create(const Callback& callback) {
    return eng::createWithInit<UpgradeMaterialPanel>(callback);
}

// The arrow sprites were created with this panel as their owner, so the release names the same
// owner.
UpgradeMaterialPanel::~UpgradeMaterialPanel() { ResourceManager::getInstance()->releaseResources(this); }

bool UpgradeMaterialPanel::init(const Callback& callback) {
    if (!eng::Node::init()) return false;
    _callback = callback;
    _bg = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28);
    if (!_bg) return false;
    _bg->setPreferredSize(eng::Size(PANEL_WIDTH, PANEL_HEIGHT));
    addChild(_bg);
    setContentSize(_bg->getContentSize());
    LayoutUtil::layoutParentCenter(_bg);

    for (int i = 0; i < CELL_COUNT; ++i) {
        MaterialItem* item = MaterialItem::create();
        if (!item) return false;
        _items[size_t(i)] = item;
        addChild(item);
    }
    const eng::Size cell = _items[0]->getContentSize();
    const eng::Size panel = getContentSize();
    // Half of what four cells and three gaps leave free, cut to a whole unit: cells 60 wide would
    // give 345 - 240 - 36 = 69, so 34.
    const float dx = std::trunc((panel.width - 4.f * cell.width - 3.f * GAP) * 0.5f);
    const float dy = std::trunc((panel.height - 3.f * cell.height - 2.f * GAP) * 0.5f);
    LayoutUtil::layoutParentLeftTop(_items[0], dx, -dy);
    for (int i = 1; i < CELL_COUNT; ++i) {
        // Cells run down a column first: 1 and 2 hang under 0, and 3 starts the next column to the
        // right of 0. Each is placed against a lower index, so the loop must rise.
        if (i % 3 != 0)
            LayoutUtil::layoutBottom(_items[size_t(i)], _items[size_t(i - 1)], 0.f, -GAP);
        else
            LayoutUtil::layoutRight(_items[size_t(i)], _items[size_t(i - 3)], GAP, 0.f);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        eng::Sprite* up = ResourceManager::getInstance()->createSprite(this, TexturesConst::UPGRADE_ICON_UP, false);
        if (!up) return false;
        _upIcons[size_t(i)] = up;
        MaterialItem* item = _items[size_t(i)];
        item->addChild(up, 2);
        LayoutUtil::layout(up, 0.f, 1.f, item, 0.f, 1.f, true, 0.f, -3.f);
        up->setVisible(false);
        up->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.5f, eng::Vec2(0.f, 4.f)), eng::DelayTime::create(0.2f))));
    }
    reload();

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Counts go back to the full stock, so pieces the owner still holds would be offered again.
void UpgradeMaterialPanel::reload() {
    _remaining.clear();
    for (int i = 0; i < CELL_COUNT; ++i) {
        const int count = UserDataManager::getInstance()->getMaterialCount(materialOf(i));
        _items[size_t(i)]->loadData(materialOf(i), count);
        _remaining[i] = count;
    }
}

int UpgradeMaterialPanel::getRemaining(int index) const {
    auto it = _remaining.find(index);
    return it == _remaining.end() ? 0 : it->second;
}

void UpgradeMaterialPanel::show(int index) {
    MaterialItem* item = _items[size_t(index)];
    item->loadData(item->getId(), _remaining[index]);
}

void UpgradeMaterialPanel::setEquipId(int equipId) {
    _equipId = equipId;
    _elementId = EquipController::getInstance()->getElementId(equipId);
    if (_elementId < 1 || _elementId > 4) return;
    for (eng::Sprite* up : _upIcons) up->setVisible(false);
    // Element 2 shows the arrows of cells 3, 4 and 5.
    for (int k = 0; k < 3; ++k) _upIcons[size_t(3 * (_elementId - 1) + k)]->setVisible(true);
}

bool UpgradeMaterialPanel::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
    int hit = -1;
    for (int i = 0; i < CELL_COUNT && hit < 0; ++i)
        if (_items[size_t(i)]->getBoundingBox().containsPoint(at)) hit = i;
    if (hit < 0) return false;
    // The count is tested before the owner is asked, so an empty cell offers nothing. An empty or
    // refused cell still plays the sound and claims the touch.
    if (_remaining[hit] > 0 && _callback && _callback(_items[size_t(hit)]->getId())) {
        --_remaining[hit];
        show(hit);
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS, false);
    return true;
}

// An id that no cell carries changes nothing. The fill count is not raised again here.
void UpgradeMaterialPanel::backMaterial(int id) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (_items[size_t(i)]->getId() != id) continue;
        ++_remaining[i];
        show(i);
        return;
    }
}

int UpgradeMaterialPanel::fillMaterial(int need, int index) {
    if (index < 0 || index >= CELL_COUNT) return need;
    const int id = _items[size_t(index)]->getId();
    const int exp = MaterialModel::getInstance()->getExpForEquip(id, _equipId);
    // The callback stands last because a true result means the owner has taken the piece, so the
    // limits must have passed first. The last piece may overshoot: a need of 250 at 100 each takes
    // three and returns -50, and passing that on makes the next call take nothing.
    while (_remaining[index] != 0 && need > 0 && _fillCount > 0 && _callback && _callback(id)) {
        --_remaining[index];
        --_fillCount;
        need -= exp;
    }
    show(index);
    return need;
}

void UpgradeMaterialPanel::autoselect() {
    int need = EquipController::getInstance()->getUpgradeTopLevelExp(_equipId);
    // The own column first, for its extra experience; an element outside the
    // four columns has none and gets nothing chosen.
    if (_elementId < 1 || _elementId > 4) return;
    const int b = 3 * (_elementId - 1);
    // For element 2, b is 3 and the order is 5, 4, 3.
    for (int i : {b + 2, b + 1, b}) need = fillMaterial(need, i);
    // Then row by row across the columns: 2, 5, 8, 11, then 1, 4, 7, 10, then 0, 3, 6, 9. The own
    // column comes up again, but it has pieces left only if the need was met, the fill count ran
    // out or the owner refused.
    for (int row : {2, 1, 0})
        for (int c = 0; c < 4; ++c) need = fillMaterial(need, 3 * c + row);
}
