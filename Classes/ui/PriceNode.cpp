/*
 * Shows a price as a row of icon, optional X mark and number, with an optional line struck through
 * it. init() builds the children and then goes through the public setters; those for type, number,
 * mark and strike return early when the value is unchanged. updateSize() measures the row, sets
 * the node's size and places the children, so it must follow a change that affects the width. The
 * number's colour is chosen apart from that, in updateLabelColor().
 */
#include "ui/PriceNode.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/draw/DrawNode.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "utils/LayoutUtil.h"

const eng::Color3B PriceNode::MARK_COLOR(133, 175, 225);
const eng::Color3B PriceNode::STRUCK_COLOR(166, 166, 166);

namespace {
constexpr int NUMBER_FONT = 0, NUMBER_SIZE = 28;
constexpr int MARK_FONT = 4, MARK_SIZE = 24;
constexpr float GAP = 4.f;
constexpr float STRIKE_RADIUS = 2.f;

std::string priceText(int type, int n) {
    if (type != PRICE_TYPE_MONEY) return std::to_string(n);
    // The store's prices are in cents.
    char text[32];
    // 1234 becomes "$ 12.34" and 5 becomes "$ 0.05", as %02d keeps the leading zero.
    std::snprintf(text, sizeof text, "$ %d.%02d", n / 100, std::abs(n % 100));
    return text;
}
}  // namespace

PriceNode* PriceNode::create(float number, emPriceType type, bool markEnable, bool strikeEnable) {
    return eng::createWithInit<PriceNode>(number, type, markEnable, strikeEnable);
}

PriceNode::~PriceNode() { ResourceManager::getInstance()->releaseResources(this); }

bool PriceNode::init(float number, emPriceType type, bool markEnable, bool strikeEnable) {
    if (!eng::Node::init()) return false;
    // Opposite values, so that the setters below take effect.
    _priceType = type + 1;
    _strikeEnabled = !strikeEnable;
    _markEnabled = !markEnable;
    _number = 0.f;

    _mark = LabelManager::createLabel("X", MARK_FONT, MARK_SIZE, MARK_COLOR, false);
    _label = LabelManager::createLabel("0", NUMBER_FONT, NUMBER_SIZE, _storedColor, false);
    _icon = ResourceManager::getInstance()->createSprite(this, TexturesConst::ASSET_COIN_ICON, false);
    _strike = eng::DrawNode::create();
    _strike->setVisible(false);
    if (_icon) addChild(_icon);
    if (_label) addChild(_label);
    if (_mark) addChild(_mark);
    addChild(_strike);

    // The type is set before the number, because setNumber() formats its text by _priceType.
    setPriceType(type);
    // The cast drops the fraction, so 12.9 is shown as 12.
    setNumber(int(number));
    setXEnable(markEnable);
    setDeleteEnable(strikeEnable);
    return true;
}

void PriceNode::setPriceType(int type) {
    if (type == _priceType) return;
    _priceType = type;
    if (_icon) {
        // Types other than coins get the crystal picture, money included, but updateSize() hides
        // the icon for money.
        const char* file = type == PRICE_TYPE_COIN ? TexturesConst::ASSET_COIN_ICON : TexturesConst::ASSET_CRYSTAL_ICON;
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, file, false))
            _icon->setSpriteFrame(frame);
    }
    updateSize();
}

void PriceNode::setNumber(int number) {
    if (float(number) == _number) return;
    _number = float(number);
    if (_label) _label->setString(priceText(_priceType, number));
    updateSize();
}

void PriceNode::setXEnable(bool enable) {
    if (enable == _markEnabled) return;
    _markEnabled = enable;
    if (_mark) _mark->setVisible(enable);
    updateLabelColor();
    updateSize();
}

// No updateSize() is needed: the line takes no room in the row and is redrawn to the current width
// even while hidden.
void PriceNode::setDeleteEnable(bool enable) {
    if (enable == _strikeEnabled) return;
    _strikeEnabled = enable;
    _strike->setVisible(enable);
    updateLabelColor();
}

// Colours the number and the mark at once, whatever is switched on. Later the stored colour
// returns to the number only when neither strike nor mark is enabled.
void PriceNode::setColor(const eng::Color3B& color) {
    eng::Node::setColor(color);
    if (_label) _label->setColor(color);
    if (_mark) _mark->setColor(color);
    _storedColor = color;
}

void PriceNode::enableOutline() {
    if (!_label) return;
    _label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _label->setAdditionalKerning(-1.f);
    _label->setString(_label->getString());
    // Outline and tighter kerning can change the label's width, so the row is measured again.
    updateSize();
}

void PriceNode::updateLabelColor() {
    if (!_label) return;
    // Strike wins over mark, and mark over the stored colour: with both on, the number is grey.
    _label->setColor(_strikeEnabled ? STRUCK_COLOR : _markEnabled ? MARK_COLOR : _storedColor);
}

void PriceNode::updateSize() {
    const eng::Size iconSize = _icon ? _icon->getContentSize() : eng::Size::ZERO;
    float width = _label ? std::floor(_label->getContentSize().width) : 0.f;
    // The icon gives the height even for money, where it is hidden.
    const float height = iconSize.height;
    // For example, a label 40.6 wide counts as 40; an icon of 30 and the gap of 4 make 74, and a
    // mark of 15 with its gap makes 93. For money without a mark the width stays 40.
    if (_priceType != PRICE_TYPE_MONEY) width = std::floor(width + iconSize.width + GAP);
    if (_markEnabled && _mark) width = std::floor(width + _mark->getContentSize().width + GAP);
    setContentSize(eng::Size(width, height));

    // The draw node keeps earlier segments, so without clear() lines of former widths would
    // remain.
    _strike->clear();
    _strike->drawSegment(eng::Vec2(0.f, 0.f), eng::Vec2(width, 0.f), STRIKE_RADIUS,
                         eng::Color4F(0.99f, 0.1f, 0.14f, 1.f));
    if (_icon) {
        _icon->setVisible(_priceType != PRICE_TYPE_MONEY);
        LayoutUtil::layoutParentLeft(_icon);
    }
    // The number is set at the right edge first, because the mark is then placed against its left
    // side.
    if (_label) LayoutUtil::layoutParentRight(_label, 0.f, -6.f);
    if (_mark && _label) LayoutUtil::layoutLeft(_mark, _label, -2.f, 4.f);
    LayoutUtil::layoutParentLeft(_strike, 0.f, -2.f);
}
