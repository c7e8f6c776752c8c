#include "ui/PriceNode.h"

#include <algorithm>
#include <string>

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

PriceNode* PriceNode::create(float amount, emPriceType type, bool flagA, bool flagB) {
    return eng::createWithInit<PriceNode>(amount, type, flagA, flagB);
}

PriceNode::~PriceNode() {
    ResourceManager::getInstance()->releaseResources(this);
}

bool PriceNode::init(float amount, emPriceType type, bool, bool) {
    if (!eng::Node::init()) return false;
    const char* icon = type == PRICE_TYPE_CRYSTAL ? "images/ui/common/asset/asset_crystal_icon.png"
                                                  : "images/ui/common/asset/asset_coin_icon.png";
    _icon = ResourceManager::getInstance()->createSprite(this, icon, false);
    _number = int(amount);
    _label = LabelManager::createLabel(std::to_string(_number), 0, 24, eng::Color3B(255, 255, 255), false);
    if (!_icon || !_label) return false;
    _icon->setScale(0.75f);
    addChild(_icon);
    addChild(_label);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    layout();
    return true;
}

void PriceNode::setNumber(int amount) {
    if (amount == _number) return;
    _number = amount;
    _label->setString(std::to_string(amount));
    layout();
}

void PriceNode::enableOutline() {
    _label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _label->setAdditionalKerning(-1.f);
    layout();
}

void PriceNode::layout() {
    const eng::Size icon = _icon->getBoundingBox().size;
    const eng::Size text = _label->getContentSize();
    setContentSize(eng::Size(icon.width + 4.f + text.width, std::max(icon.height, text.height)));
    LayoutUtil::layoutParentLeft(_icon);
    LayoutUtil::layoutRight(_label, _icon, 4.f, 0.f);
}
