/*
 * Cuts one texture into three sprites and fits them to whatever size the owner sets. init() builds
 * the caps inside clipping nodes and then calls setContentSize(), which is also the entry point
 * for later changes of progress. That method works out the visible cap width, redraws both
 * stencils, scales the middle and leaves the placing to layout().
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "common/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "utils/LayoutUtil.h"

namespace eng {

namespace {
constexpr size_t BATCH_CAPACITY = 3;
}

ProgressBar* ProgressBar::create(const std::string& file, int capWidth) {
    return createWithInit<ProgressBar>(file, capWidth);
}

ProgressBar::~ProgressBar() { ResourceManager::getInstance()->releaseResources(this); }

bool ProgressBar::init(const std::string& file, int capWidth) {
    if (!Node::init()) return false;
    ResourceManager::getInstance()->addTexture(this, file, false);
    // The batch node only reaches the texture.
    SpriteBatchNode* batch = SpriteBatchNode::create(file, BATCH_CAPACITY);
    if (!batch || !batch->getTexture()) {
        log("ProgressBar: the picture %s does not load", file.c_str());
        return false;
    }
    Texture2D* texture = batch->getTexture();
    const float tw = texture->getContentSize().width, th = texture->getContentSize().height;
    const float cap = float(capWidth);
    // With caps of 20 a picture 64 wide passes and leaves a middle of 24, cut from x 20 to 44; one
    // 30 wide is refused.
    if (capWidth <= 0 || 2.f * cap > tw) {
        log("ProgressBar: caps of %d do not fit %s (%g wide)", capWidth, file.c_str(), double(tw));
        return false;
    }
    _leftCap = Sprite::createWithTexture(texture, Rect(0.f, 0.f, cap, th));
    _middle = Sprite::createWithTexture(texture, Rect(cap, 0.f, tw - 2.f * cap, th));
    _rightCap = Sprite::createWithTexture(texture, Rect(tw - cap, 0.f, cap, th));
    _leftStencil = DrawNode::create();
    _rightStencil = DrawNode::create();
    _leftClip = ClippingNode::create(_leftStencil);
    _rightClip = ClippingNode::create(_rightStencil);
    if (!_leftCap || !_middle || !_rightCap || !_leftClip || !_rightClip) return false;
    _leftClip->setContentSize(Size(cap, th));
    _rightClip->setContentSize(Size(cap, th));
    _leftClip->addChild(_leftCap);
    _rightClip->addChild(_rightCap);
    addChild(_leftClip);
    addChild(_middle);
    addChild(_rightClip);
    setContentSize(Size(tw, th));
    return true;
}

void ProgressBar::setContentSize(const Size& size) {
    // Until init() has made the caps there is nothing to stretch, so an earlier call just stores
    // the size.
    if (!_leftCap) {
        Node::setContentSize(size);
        return;
    }
    const float cap = _leftCap->getContentSize().width;
    float capShown = cap;
    // With caps of 20 and a middle of 24, a width of 100 scales the middle by 60 / 24 = 2.5. A
    // width of 30 hides the middle and shows 15 of each cap; a negative width shows 0.
    if (size.width < 2.f * cap) {
        capShown = std::max(size.width * 0.5f, 0.f);
        _middle->setScale(0.f, 1.f);
    } else {
        _middle->setScale((size.width - 2.f * cap) / _middle->getContentSize().width, 1.f);
    }
    const std::vector<Vec2> rect = {Vec2(0.f, 0.f), Vec2(capShown, 0.f), Vec2(capShown, size.height),
                                    Vec2(0.f, size.height)};
    for (DrawNode* stencil : {_leftStencil, _rightStencil}) {
        stencil->clear();
        stencil->drawPolygon(rect, Color4F(1.f, 1.f, 1.f, 1.f), 0.f, Color4F(0.f, 0.f, 0.f, 0.f));
    }
    _leftClip->setContentSize(Size(capShown, size.height));
    _rightClip->setContentSize(Size(capShown, size.height));
    Node::setContentSize(size);
    layout(capShown);
}

void ProgressBar::layout(float) {
    LayoutUtil::layoutParentCenter(_middle);
    LayoutUtil::layoutParentLeft(_leftClip);
    LayoutUtil::layoutParentRight(_rightClip);
    // Inside its clip each cap keeps to the bar's outer edge, so a clip narrower than the cap cuts
    // the inner side. The clips need their new sizes before this.
    LayoutUtil::layoutParentLeft(_leftCap);
    LayoutUtil::layoutParentRight(_rightCap);
}

}  // namespace eng
