/*
 * Sizes a framed notice to its text: the label is made and wrapped first, its size plus a margin
 * is held between fixed limits, and the frame and the node take the result before layout() centres
 * both children.
 */
#include "ui/ToarstView.h"

#include <algorithm>

#include "common/FontsConst.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr int FRAME_SIZE = 128;
constexpr int FRAME_CAP = 40;
constexpr float FONT_SIZE = 24.f;
constexpr float MAX_TEXT_WIDTH = 500.f;
constexpr float MARGIN = 66.f;
constexpr float MIN_WIDTH = 400.f, MAX_WIDTH = 600.f;
constexpr float MIN_HEIGHT = 120.f, MAX_HEIGHT = 400.f;
}  // namespace

ToarstView* ToarstView::create(const std::string& text) {
    return eng::createWithInit<ToarstView>(text);
}

ToarstView::~ToarstView() { ResourceManager::getInstance()->releaseResources(this); }

bool ToarstView::init(const std::string& text) {
    if (!eng::Node::init()) return false;
    initBackground(text);
    layout();
    return true;
}

bool ToarstView::initBackground(const std::string& text) {
    // Counted under the toast, so the frame's picture goes with the last toast.
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::POPUP_BG, false);
    _frame = VigilorUtil::createScale9Sprite(TexturesConst::POPUP_BG, FRAME_SIZE, FRAME_SIZE, FRAME_CAP, FRAME_CAP,
                                             FRAME_CAP, FRAME_CAP);
    _label = VigilorUtil::createTTF(text, FontsConst::ARIAL_1, FONT_SIZE, eng::Color3B::BLACK);
    eng::Size textSize;
    if (_label) {
        // Only a wider text is wrapped; a short one keeps its natural width. The size is read
        // after this, because wrapping changes it.
        if (_label->getContentSize().width > MAX_TEXT_WIDTH) _label->setMaxLineWidth(MAX_TEXT_WIDTH);
        textSize = _label->getContentSize();
    }
    // A text 300 wide gives 366, raised to the minimum of 400; one 500 wide gives 566 and keeps
    // it. A missing label leaves the minimum of 400 by 120.
    const eng::Size size(std::max(std::min(textSize.width + MARGIN, MAX_WIDTH), MIN_WIDTH),
                         std::max(std::min(textSize.height + MARGIN, MAX_HEIGHT), MIN_HEIGHT));
    if (_frame) {
        _frame->setPreferredSize(size);
        setContentSize(_frame->getContentSize());
        addChild(_frame);
    } else {
        setContentSize(size);
    }
    if (_label) addChild(_label);
    return true;
}

void ToarstView::layout() {
    if (_frame) LayoutUtil::layoutParentCenter(_frame);
    if (_label) LayoutUtil::layoutParentCenter(_label);
}
