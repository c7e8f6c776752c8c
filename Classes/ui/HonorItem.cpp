/*
 * Draws one achievement as a card: icon, name, stars for the stages, progress bar, description and
 * the reward values of the current and the next stage. init() builds the fixed parts once, with
 * empty texts and no stars. loadData() then fills them from the player's record and the
 * achievement tables, adjusts the number of stars and ends in layout(), as nearly all positions
 * depend on text widths. layout() in turn calls fitValueRow(), which needs the icon's background
 * already placed. A card can be loaded again with another achievement.
 */
#include "ui/HonorItem.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "common/FontsConst.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/AchvController.h"
#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/ProgressBar.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// ICON_FRAME is both the frame's side and the width the icon's background is scaled to, so the two
// cover each other.
constexpr float ICON_FRAME = 100.f, BAR_HEIGHT = 20.f;
// The highest stage an achievement has.
constexpr int LAST_STAGE = 5;
const eng::Color3B REWARD_COLOUR(69, 227, 36);
const eng::Color3B TITLE_COLOUR(51, 255, 255);
const eng::Color3B VALUE_COLOUR(255, 204, 0);
}  // namespace

HonorItem* HonorItem::create(const eng::Size& size) { return eng::createWithInit<HonorItem>(size); }

HonorItem::~HonorItem() { ResourceManager::getInstance()->releaseResources(this); }

// The background has to come first: the labels are added to _bg, and initBackground() returns true
// only with _bg in place. The other pictures may be missing, and later code tests for them.
bool HonorItem::init(const eng::Size& size) {
    if (!eng::TableViewCell::init()) return false;
    setContentSize(size);
    if (!initBackground() || !initLabels() || !initItems()) return false;
    layout();
    return true;
}

bool HonorItem::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    const eng::Size size = getContentSize();
    resources->loadTexture(this, TexturesConst::HONOR_ITEM_BG, false);
    _bg = VigilorUtil::createScale9Sprite(TexturesConst::HONOR_ITEM_BG, 128, 128, 32, 32, 32, 32);
    if (!_bg) return false;
    _bg->setPreferredSize(size);
    addChild(_bg);

    resources->loadTexture(this, TexturesConst::HONOR_ITEM_BGTITLE, false);
    _titleBand = VigilorUtil::createScale9Sprite(TexturesConst::HONOR_ITEM_BGTITLE, 128, 37, 10, 1, 10, 1);
    if (_titleBand) {
        _titleBand->setPreferredSize(eng::Size(size.width - 4.f, 37.f));
        _bg->addChild(_titleBand);
    }
    resources->loadTexture(this, TexturesConst::BIG_FRAME, false);
    _iconFrame = VigilorUtil::createScale9Sprite(TexturesConst::BIG_FRAME, 90, 90, 20, 20, 20, 20);
    if (_iconFrame) {
        _iconFrame->setPreferredSize(eng::Size(ICON_FRAME, ICON_FRAME));
        _bg->addChild(_iconFrame, 1);
    }
    _iconBg = resources->createSprite(this, TexturesConst::COMMON_FRAME_BG, false);
    if (_iconBg) {
        // Scales the picture to 100 wide whatever its own size, so one of 80 gets 1.25. The test
        // keeps an empty picture from dividing by 0.
        const float w = _iconBg->getContentSize().width;
        if (w > 0.f) _iconBg->setScale(ICON_FRAME / w);
        _bg->addChild(_iconBg);
    }
    // Starts with one fixed achievement icon; loadData() swaps its frame, and keeps the old one if
    // the new frame can't be made.
    _icon = resources->createSprite(this, TexturesConst::ACHIEVE_ICON_101, false);
    if (_icon) _bg->addChild(_icon);

    resources->loadTexture(this, TexturesConst::ARCHERY_PANEL_PROGRESS_BG, false);
    _progressBg = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_PANEL_PROGRESS_BG, 30, 20, 10, 5, 10, 5);
    if (_progressBg) {
        // 134 is 12 left margin + 100 icon + 10 gap + 12 right margin. On a card 400 wide the
        // bar's groove is 266 wide and runs from 122 to 388.
        _progressBg->setPreferredSize(eng::Size(size.width - 134.f, BAR_HEIGHT));
        _bg->addChild(_progressBg);
    }
    resources->loadTexture(this, TexturesConst::ARCHERY_PANEL_PROGRESS, false);
    _progress = eng::ProgressBar::create(TexturesConst::ARCHERY_PANEL_PROGRESS, 10);
    if (_progress) {
        _progress->setContentSize(eng::Size(0.f, BAR_HEIGHT));
        _bg->addChild(_progress);
    }
    return true;
}

bool HonorItem::initLabels() {
    // Passes a null label through, so each member ends up either null or a child of _bg.
    auto add = [this](LabelEx* label, int z = 0) {
        if (label) _bg->addChild(label, z);
        return label;
    };
    _progressText = add(LabelManager::createLabel("", 4, 18, eng::Color3B::WHITE, false), 1);
    if (_progressText) _progressText->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _name = add(LabelManager::createLabel("", 3, 14, eng::Color3B::WHITE, false));
    // Multiplies the scale the label came with instead of replacing it. fitValueRow() leaves the
    // name alone, so this narrowing lasts.
    if (_name) _name->setScaleX(_name->getScaleX() * 0.95f);
    _desc = add(LabelManager::createLabel("", 4, 20, eng::Color3B::WHITE, false));
    _reward = add(LabelManager::createLabel("", 4, 20, REWARD_COLOUR, false));
    _currentTitle = add(LabelManager::createLabel(TextDefine::HONOR_CURRENT, 4, 20, TITLE_COLOUR, false));
    _nextTitle = add(LabelManager::createLabel(TextDefine::HONOR_NEXT, 4, 20, TITLE_COLOUR, false));
    _currentValue = add(LabelManager::createLabel("", 4, 20, VALUE_COLOUR, false));
    _nextValue = add(LabelManager::createLabel("", 4, 20, VALUE_COLOUR, false));
    return true;
}

bool HonorItem::initItems() { return true; }

// Counts visible stars, which loadData() sets from the stage. Hidden ones are stages not yet
// reached.
int HonorItem::getLitStars() const {
    int lit = 0;
    for (eng::Sprite* star : _stars)
        if (star->isVisible()) ++lit;
    return lit;
}

// Without a record, or with a null one, it logs and returns, and the card keeps showing what it
// did before.
void HonorItem::loadData(int achvId) {
    _achvId = achvId;
    auto& achvs = GameDocument::getInstance()->getAchvs();
    auto found = achvs.find(achvId);
    if (found == achvs.end() || !found->second) {
        eng::log("HonorItem: no record of achievement %d", achvId);
        return;
    }
    const EquipDoc& record = *found->second;
    StringManager* strings = StringManager::getInstance();
    AchvController* achv = AchvController::getInstance();
    ResourceManager* resources = ResourceManager::getInstance();

    if (_name) _name->setString(strings->getAchvName(achvId));
    _starCount = achv->getMaxLv(achvId);
    if (_icon) {
        if (eng::SpriteFrame* frame = resources->createFrame(this, GameResources::getAchvIcon(achvId), false))
            _icon->setSpriteFrame(frame);
    }

    // Adds or removes just the difference, so a card going from 5 stages to 3 loses its last two.
    // Grooves and stars are pushed and popped in pairs: layout() uses one index for both lists, so
    // their lengths must stay equal.
    while (int(_grooves.size()) < _starCount) {
        eng::Sprite* groove = resources->createSprite(this, TexturesConst::HONOR_STAR_GROOVE, false);
        eng::Sprite* star = resources->createSprite(this, TexturesConst::HONOR_STAR, false);
        // Leaving the loop is needed here: without a new pair the count would never reach
        // _starCount.
        if (!groove || !star) break;
        _bg->addChild(groove, 1);
        _bg->addChild(star, 2);
        _grooves.push_back(groove);
        _stars.push_back(star);
    }
    while (int(_grooves.size()) > _starCount) {
        _grooves.back()->removeFromParentAndCleanup(true);
        _stars.back()->removeFromParentAndCleanup(true);
        _grooves.pop_back();
        _stars.pop_back();
    }
    const int stage = record.evo_lv;
    // Stage 3 of 5 lights the stars 0, 1 and 2; the other grooves stay empty.
    for (size_t k = 0; k < _stars.size(); ++k) _stars[k]->setVisible(int(k) < stage);

    const int amount = achv->getAmount(achvId, stage);
    // Stage 0 has no reward yet and the last stage no next one; the 0 and the -1 fall below the >=
    // 1 tests further down, which hide that title and value. At stage 2 the card shows the values
    // of stages 2 and 3.
    const int current = stage != 0 ? achv->getRewardValue(achvId, stage) : 0;
    const int next = stage == LAST_STAGE ? -1 : achv->getRewardValue(achvId, stage + 1);

    if (_desc) _desc->setString(StringManager::replace(strings->getAchvDescription(achvId), std::to_string(amount), "#", 1));
    if (_reward) _reward->setString(strings->getAchvReward(achvId));
    const std::string value = strings->getAchvValue(achvId);
    if (_currentValue) _currentValue->setString(StringManager::replace(value, std::to_string(current), "#", 1));
    if (_nextValue) _nextValue->setString(StringManager::replace(value, std::to_string(next), "#", 1));
    // The visibility must be settled before layout(), which uses it to choose the scale and the
    // place of the next value.
    if (_currentTitle) _currentTitle->setVisible(current >= 1);
    if (_currentValue) _currentValue->setVisible(current >= 1);
    if (_nextTitle) _nextTitle->setVisible(next >= 1);
    if (_nextValue) _nextValue->setVisible(next >= 1);

    // A full bar for a reached amount, and for an amount of 0 or less.
    double ratio = amount > 0 ? double(record.exp) / double(amount) : 1.0;
    // Keeps the bar inside its groove: progress past the amount counts as full, negative progress
    // as empty. With 30 of 40 the ratio is 0.75, and a groove 266 wide gives a bar of 264 x 0.75 =
    // 198. The 2 taken off leave 1 at each end. The text below shows the plain numbers, so it can
    // read "50/40" beside a full bar.
    if (!(ratio < 1.0)) ratio = 1.0;
    if (ratio < 0.0) ratio = 0.0;
    if (_progress && _progressBg)
        _progress->setContentSize(
            eng::Size((_progressBg->getContentSize().width - 2.f) * float(ratio), BAR_HEIGHT));
    if (_progressText) _progressText->setString(std::to_string(record.exp) + "/" + std::to_string(amount));
    layout();
}

void HonorItem::fitValueRow() {
    // The current and the next value share a row; long texts are drawn
    // smaller rather than running past the card's right edge.
    LabelEx* row[] = {_currentTitle, _currentValue, _nextTitle, _nextValue};
    // Full size first, so that a shorter text on a reused card grows back.
    for (LabelEx* label : row)
        if (label) label->setScale(1.f);
    // With all four labels known to exist, the loop at the end needs no null test. If one of the
    // two titles is hidden, the row keeps full size.
    if (!_currentTitle || !_currentValue || !_nextTitle || !_nextValue || !_iconBg) return;
    if (!_currentTitle->isVisible() || !_nextTitle->isVisible()) return;
    // Where the row starts, 30 past the icon's background like the description. On a card 400 wide
    // that is 12 + 100 + 30 = 142, which leaves 400 - 12 - 142 = 246.
    const float left = _iconBg->getBoundingBox().getMaxX() + 30.f;
    const float available = getContentSize().width - 12.f - left;
    const float current = _currentTitle->getContentSize().width + _currentValue->getContentSize().width + 12.f;
    // The current part counts at least 170, the same column layout() keeps for it. If it needs 132
    // and the next part 158, the row needs 170 + 158 = 328, and all four labels get 246 / 328 =
    // 0.75.
    const float needed = std::max(170.f, current) + _nextTitle->getContentSize().width +
                         _nextValue->getContentSize().width;
    if (needed <= available || needed <= 0.f) return;
    const float scale = available / needed;
    for (LabelEx* label : row) label->setScale(scale);
}

void HonorItem::layout() {
    if (!_bg) return;
    LayoutUtil::layoutParentCenter(_bg);
    if (_titleBand) LayoutUtil::layoutParentTop(_titleBand);
    if (_name) LayoutUtil::layoutParentLeftTop(_name, 12.f, -6.f);
    // Runs from the last star to the first: the last sits in the right top corner and each other
    // one is placed to the left of its already placed neighbour.
    for (int k = int(_grooves.size()) - 1; k >= 0; --k) {
        if (k == int(_grooves.size()) - 1)
            LayoutUtil::layoutParentRightTop(_grooves[k], -12.f, -6.f);
        else
            LayoutUtil::layoutLeft(_grooves[k], _grooves[k + 1]);
        LayoutUtil::layoutCenter(_stars[k], _grooves[k]);
    }
    if (_iconBg) {
        LayoutUtil::layoutParentLeftBottom(_iconBg, 12.f, 12.f);
        if (_icon) LayoutUtil::layoutCenter(_icon, _iconBg);
        if (_iconFrame) LayoutUtil::layoutCenter(_iconFrame, _iconBg);
        if (_progressBg) LayoutUtil::layout(_progressBg, 0.f, 0.f, _iconBg, 1.f, 0.f, false, 10.f, 0.f);
        if (_desc) LayoutUtil::layout(_desc, 0.f, 1.f, _iconBg, 1.f, 1.f, false, 30.f, 0.f);
    }
    if (_progressBg) {
        if (_progress) LayoutUtil::layout(_progress, 0.f, 0.5f, _progressBg, 0.f, 0.5f, false, 1.f, 0.f);
        if (_progressText) LayoutUtil::layoutCenter(_progressText, _progressBg);
    }
    // Has to stand here: after the icon's background is placed, since the free width is measured
    // from it, and before the row's labels are, since their places depend on the scale.
    fitValueRow();
    // The texts hang below one another: description, reward, current title. A taller description
    // therefore pushes everything under it down.
    if (_reward && _desc) LayoutUtil::layout(_reward, 0.f, 1.f, _desc, 0.f, 0.f, false, 0.f, -2.f);
    if (_currentTitle && _reward) LayoutUtil::layout(_currentTitle, 0.f, 1.f, _reward, 0.f, 0.f, false, 0.f, -2.f);
    if (_currentValue && _currentTitle) LayoutUtil::layoutRight(_currentValue, _currentTitle);
    if (_nextTitle && _currentTitle) {
        // 170 along when the current value shows, further when its text is
        // longer, so that the two never overlap.
        float dx = 0.f;
        // With the current title hidden dx stays 0, and the next title takes its place at the
        // row's start.
        if (_currentTitle->isVisible()) {
            const float used = _currentTitle->getBoundingBox().size.width +
                               (_currentValue ? _currentValue->getBoundingBox().size.width : 0.f) + 12.f;
            // The column shrinks with the labels: at scale 0.75 it is 127.5. Two current labels of
            // 60 each use 120 x 0.75 + 12 = 102, so the column decides.
            dx = std::max(170.f * _currentTitle->getScaleX(), used);
        }
        LayoutUtil::layout(_nextTitle, 0.f, 0.f, _currentTitle, 0.f, 0.f, false, dx, 0.f);
        if (_nextValue) LayoutUtil::layoutRight(_nextValue, _nextTitle);
    }
}
