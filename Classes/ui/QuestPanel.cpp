/*
 * Shows one quest with its picture, texts, progress and rewards, and lets the player claim it.
 * init() builds the parts once, mostly hidden or empty; loadData() fills them from a QuestDoc and
 * can be called again for another quest, ending each time in layout(). The panel keeps the key and
 * the QuestDoc pointer, and onTakeCallback() uses both to pay the reward and then play a seal that
 * drops onto the panel. Only a missing background makes init() fail; other pictures and labels may
 * be null and are checked before use.
 */
#include "ui/QuestPanel.h"

#include <algorithm>
#include <memory>

#include "Base/LabelEx.h"
#include "Model/QuestDoc.h"
#include "Model/QuestModel.h"
#include "battle/ShakeContainer.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/DailyQuestDialog.h"
#include "ui/ProgressBar.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float BAR_WIDTH = 264.f, BAR_HEIGHT = 36.f;
constexpr float SEAL_ANGLE = -13.f;
const eng::Color4B OUTLINE(0, 0, 0, 255);

LabelEx* outlined(const std::string& text, int font, int size) {
    LabelEx* label = LabelManager::createLabel(text, font, size, eng::Color3B::WHITE, false);
    // The label may be null, and the callers check for that.
    if (label) label->enableOutline(OUTLINE, 1);
    return label;
}
}  // namespace

QuestPanel* QuestPanel::create() { return eng::createWithInit<QuestPanel>(); }

QuestPanel::~QuestPanel() {
    // Balances the retain() in initBackground(). The seal is never a child of this panel, so the
    // panel's own children do not cover it.
    if (_takeSeal) _takeSeal->release();
    ResourceManager::getInstance()->releaseResources(this);
}

bool QuestPanel::init() {
    if (!eng::Node::init()) return false;
    // The background comes first: the menu copies the panel's size, and the labels are attached to
    // the plates made there.
    if (!initBackground() || !initButtons() || !initItems() || !initLabels()) return false;
    layout();
    return true;
}

bool QuestPanel::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
    _bg = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
    if (!_bg) return false;
    _bg->setPreferredSize(eng::Size(WIDTH, HEIGHT));
    _bg->setOpacity(178);
    addChild(_bg);
    setContentSize(_bg->getContentSize());

    _titlePlate = resources->createSprite(this, TexturesConst::COMMON_TITLE_BG, false);
    if (_titlePlate) addChild(_titlePlate, 1);

    resources->loadTexture(this, TexturesConst::QUEST_BG, false);
    _questPlate = VigilorUtil::createScale9Sprite(TexturesConst::QUEST_BG, 300, 390, 45, 45, 45, 45);
    if (_questPlate) addChild(_questPlate);

    _pictureFrame = resources->createSprite(this, TexturesConst::QUEST_PICTURE_FRAME, false);
    _picture = resources->createSprite(this, TexturesConst::QUEST_PICTURE_FRAME, false);
    if (_questPlate && _pictureFrame) _questPlate->addChild(_pictureFrame);
    if (_questPlate && _picture) _questPlate->addChild(_picture, 1);

    resources->loadTexture(this, TexturesConst::QUEST_PROGRESS_BG, false);
    _progressBg = VigilorUtil::createScale9Sprite(TexturesConst::QUEST_PROGRESS_BG, 64, 36, 20, 15, 20, 15);
    if (_progressBg) {
        // Two wider than the bar, which leaves a rim of 1 at each side; loadData() subtracts the
        // same 2 again.
        _progressBg->setPreferredSize(eng::Size(BAR_WIDTH + 2.f, BAR_HEIGHT));
        _progressBg->setCascadeOpacityEnabled(false);
        addChild(_progressBg, 2);
        resources->loadTexture(this, TexturesConst::QUEST_PROGRESS, false);
        _progress = eng::ProgressBar::create(TexturesConst::QUEST_PROGRESS, 20);
        if (_progress) {
            _progress->setContentSize(eng::Size(BAR_WIDTH, BAR_HEIGHT));
            _progressBg->addChild(_progress);
        }
    }

    _seal = resources->createSprite(this, TexturesConst::QUEST_CLEAR, false);
    if (_seal) {
        _seal->setRotation(SEAL_ANGLE);
        _seal->setVisible(false);
        addChild(_seal, 3);
    }
    // A second seal, apart from _seal, for the claim animation. It is retained because it has no
    // parent until onTakeCallback() adds it to the panel's parent.
    _takeSeal = resources->createSprite(this, TexturesConst::QUEST_CLEAR, false);
    if (_takeSeal) _takeSeal->retain();
    return true;
}

bool QuestPanel::initLabels() {
    _name = LabelManager::createLabel("Quest Name", 0, 24, eng::Color3B::WHITE, false);
    // Without the title plate the name hangs on the panel itself, and layout() then does not place
    // it.
    if (_name && _titlePlate) _titlePlate->addChild(_name);
    else if (_name) addChild(_name, 1);

    _desc = outlined("", 0, 20);
    if (_desc) {
        // Leaves 20 free at each side of the quest plate, or of the whole panel when there is no
        // plate.
        const float width = (_questPlate ? _questPlate->getContentSize().width : WIDTH) - 40.f;
        _desc->setDimensions(width, 0.f);
        _desc->setHorizontalAlignment(eng::TextHAlignment::CENTER);
        addChild(_desc, 2);
    }
    _progressLabel = outlined("", 4, 22);
    if (_progressLabel && _progressBg) _progressBg->addChild(_progressLabel, 1);
    return true;
}

bool QuestPanel::initButtons() {
    _menu = eng::Menu::create();
    _menu->setPosition(0.f, 0.f);
    _menu->setContentSize(getContentSize());
    addChild(_menu, 4);
    _claim = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_GREEN, this,
                                                [this](eng::Ref*) { onTakeCallback(); });
    if (_claim) {
        _menu->addChild(_claim);
        LabelEx* text = outlined(StringManager::getInstance()->getString(TextDefine::QUEST_CLAIM), 0, 24);
        if (text) {
            _claim->addChild(text, 1);
            LayoutUtil::layoutParentCenter(text, 0.f, -5.f);
        }
        _claim->setVisible(false);
    }
    return true;
}

bool QuestPanel::initItems() {
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        _rewards[i] = MaterialItem::create();
        // A slot that could not be made stays null, and the later loops skip it.
        if (!_rewards[i]) continue;
        _rewards[i]->setPure(true);
        _rewards[i]->setVisible(false);
        addChild(_rewards[i], 2);
        _rewardCounts[i] = outlined("", 4, 22);
        if (_rewardCounts[i]) _rewards[i]->addChild(_rewardCounts[i], 5);
    }
    return true;
}

void QuestPanel::loadData(int key, QuestDoc* quest) {
    _key = key;
    // The pointer is kept, not a copy, and onTakeCallback() reads it later, so the quest must live
    // as long as the panel can be tapped. With a null quest the old content stays on show, but the
    // claim button no longer does anything.
    _quest = quest;
    if (!quest) return;
    if (_picture) {
        // If the image gives no frame, the previous picture stays.
        if (eng::SpriteFrame* frame =
                ResourceManager::getInstance()->createFrame(this, GameResources::getQuestImg(key), false))
            _picture->setSpriteFrame(frame);
    }
    StringManager* strings = StringManager::getInstance();
    if (_name) _name->setString(strings->getQuestName(quest->id));
    if (_desc) _desc->setString(strings->getQuestDesc(quest->id, quest->target));

    // The returned array belongs to this method and is freed with delete[] at its end. It holds
    // the item ids of all slots first and then their counts, so the count for slot 1 is at
    // REWARD_SLOTS + 1. A null array counts as no rewards.
    std::unique_ptr<int[]> rewards(QuestModel::getInstance()->getRewards(quest->reward));
    _rewardCount = 0;
    for (int i = 0; i < REWARD_SLOTS; ++i) {
        if (!_rewards[i]) continue;
        const int item = rewards ? rewards[i] : 0;
        const int count = rewards ? rewards[REWARD_SLOTS + i] : 0;
        // layout() arranges the visible slots, so an id of 0 also takes the slot out of the row.
        _rewards[i]->setVisible(item != 0);
        if (item == 0) continue;
        _rewards[i]->loadData(item, count);
        if (_rewardCounts[i]) _rewardCounts[i]->setString(count != 0 ? std::to_string(count) : "");
        ++_rewardCount;
    }

    if (_progressLabel)
        _progressLabel->setString(std::to_string(quest->progress) + " / " + std::to_string(quest->target));
    if (_progress && _progressBg) {
        // A target of 0 counts as reached: a full bar, no division.
        const double ratio =
            quest->target > 0 ? std::clamp(double(quest->progress) / double(quest->target), 0.0, 1.0) : 1.0;
        // Progress 3 of 12 gives 0.25, and a background 266 wide gives a bar of 264 * 0.25 = 66.
        // Progress 1 of 12 gives 22, less than two caps of 20, so the bar shows 11 of each cap.
        _progress->setContentSize(
            eng::Size((_progressBg->getContentSize().width - 2.f) * float(ratio), BAR_HEIGHT));
    }
    // Exactly one of three things shows: the bar while the quest runs, the button once it is
    // finished, the seal once the reward is taken.
    if (_claim) _claim->setVisible(quest->finished && !quest->taked);
    if (_seal) _seal->setVisible(quest->finished && quest->taked);
    if (_progressBg) _progressBg->setVisible(!quest->finished);
    // The new texts, the bar's width and the number of visible rewards all move things, so
    // everything is placed again.
    layout();
}

void QuestPanel::layout() {
    if (_bg) LayoutUtil::layoutParentCenter(_bg);
    if (_titlePlate) {
        LayoutUtil::layoutParentTop(_titlePlate, 0.f, _titlePlate->getContentSize().height * 0.5f);
        if (_name) LayoutUtil::layoutParentCenter(_name, 0.f, -5.f);
    }
    if (_questPlate) {
        LayoutUtil::layoutParentTop(_questPlate, 0.f, -8.f);
        if (_claim) LayoutUtil::layoutBottom(_claim, _questPlate, 0.f, -5.f);
        if (_pictureFrame) {
            LayoutUtil::layoutParentTop(_pictureFrame, 0.f, -11.f);
            if (_picture) LayoutUtil::layoutCenter(_picture, _pictureFrame);
        }
    }
    // The frame's place in the panel, for what hangs below it.
    eng::Rect frame;
    // The picture frame is a child of the quest plate, so its box is in the plate's coordinates.
    // Adding the plate's origin brings it into the panel's: a plate at (10, 40) with a frame at
    // (20, 200) gives (30, 240). Both must have been placed above.
    if (_pictureFrame && _questPlate) {
        const eng::Rect local = _pictureFrame->getBoundingBox();
        const eng::Vec2 origin = _questPlate->getBoundingBox().origin;
        frame = eng::Rect(origin.x + local.origin.x, origin.y + local.origin.y, local.size.width, local.size.height);
    }
    // The description's top edge goes 15 below the frame: a frame whose bottom is at 240 puts it
    // at 225, and the reward row starts at 170.
    if (_desc) LayoutUtil::layout(_desc, 0.5f, 1.f, this, 0.5f, 0.f, true, 0.f, frame.getMinY() - 15.f);
    if (_progressBg) {
        LayoutUtil::layoutParentBottom(_progressBg, 0.f, 30.f);
        if (_progress) LayoutUtil::layoutParentLeft(_progress, 1.f, 0.f);
        if (_progressLabel) LayoutUtil::layoutParentCenter(_progressLabel);
    }

    // Collects the visible slots, so that a hidden one leaves no gap in the row.
    std::vector<MaterialItem*> shown;
    for (MaterialItem* item : _rewards)
        if (item && item->isVisible()) shown.push_back(item);
    // Without a frame the row is centred on the panel instead.
    const float centre = frame.size.width > 0.f ? frame.getMidX() : getContentSize().width * 0.5f;
    // The row's top 70 below the frame, clear of a two-line description.
    const float rowTop = frame.getMinY() - 70.f;
    auto place = [&](MaterialItem* item, float x) {
        LayoutUtil::layout(item, 0.5f, 1.f, this, 0.f, 0.f, true, x, rowTop);
    };
    if (shown.size() == 1) {
        place(shown[0], centre);
    } else if (shown.size() == 2) {
        // Leaves a gap of 18 around the centre. With items 60 wide, the second is centred at +9 +
        // 30 = +39 and the first at 39 - 18 - 30 - 30 = -39.
        const float half = shown[1]->getBoundingBox().size.width * 0.5f;
        const float second = centre + 9.f + half;
        place(shown[1], second);
        place(shown[0], second - 18.f - shown[0]->getBoundingBox().size.width * 0.5f - half);
    } else if (shown.size() == 3) {
        place(shown[1], centre);
        // Both outer items are offset by the middle one's width, which assumes equal widths: 60
        // wide gives centres at -78, 0 and +78.
        place(shown[0], centre - 18.f - shown[1]->getBoundingBox().size.width);
        place(shown[2], centre + 18.f + shown[1]->getBoundingBox().size.width);
    }
    for (int i = 0; i < REWARD_SLOTS; ++i)
        if (_rewards[i] && _rewardCounts[i])
            LayoutUtil::layout(_rewardCounts[i], 0.5f, 0.5f, _rewards[i], 0.5f, 0.f, true, 0.f, -30.f);
    if (_seal) LayoutUtil::layoutParentBottom(_seal);
}

void QuestPanel::onTakeCallback() {
    // A second tap, or a tap on a quest that cannot pay, changes nothing.
    if (!_quest || !_quest->finished || _quest->taked) return;
    // The quest model decides whether the reward is paid. If it refuses, the button stays and
    // nothing is shown.
    if (!QuestModel::getInstance()->takeReward(_key)) return;
    if (_claim) _claim->setVisible(false);
    // The reward has been taken by now, so a missing seal or parent costs just the animation and
    // its sound.
    if (!_takeSeal) return;
    eng::Node* parent = getParent();
    if (!parent) return;
    // The seal goes into the panel's parent, since it starts in the middle of that area and not on
    // the panel. It may be there already, and a node must not be added twice.
    if (!_takeSeal->getParent()) parent->addChild(_takeSeal, 10);
    const eng::Rect panel = getBoundingBox();
    const eng::Size seal = _takeSeal->getContentSize();
    _takeSeal->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Its bottom centre 15 above the panel's bottom centre.
    const eng::Vec2 target(panel.getMidX(), panel.getMinY() + 15.f + seal.height * 0.5f);
    const eng::Size area = parent->getContentSize();
    // The starting state of the drop: the middle of the parent, ten times the size and fully
    // transparent.
    _takeSeal->setPosition(area.width * 0.5f, area.height * 0.5f);
    _takeSeal->setScale(10.f);
    _takeSeal->setOpacity(0);
    _takeSeal->setRotation(SEAL_ANGLE);
    _takeSeal->setVisible(true);

    // Climbs from the parent to the nearest DailyQuestDialog. If the panel is shown elsewhere this
    // stays null and the seal lands without a shake.
    ShakeContainer* shake = nullptr;
    for (eng::Node* n = parent; n; n = n->getParent())
        if (auto* dialog = dynamic_cast<DailyQuestDialog*>(n)) {
            shake = dialog->getShakeContainer();
            break;
        }
    _takeSeal->stopAllActions();
    // Fading in, shrinking and moving run together for 0.5 seconds, slow at first and fastest at
    // the end, and the shake follows on landing. The callback holds a plain pointer, so the
    // container must still exist then.
    _takeSeal->runAction(eng::Sequence::create(
        eng::EaseExponentialIn::create(eng::Spawn::create(eng::FadeIn::create(0.5f), eng::ScaleTo::create(0.5f, 1.f),
                                                          eng::MoveTo::create(0.5f, target))),
        eng::CallFunc::create([shake]() {
            if (shake) shake->shake(3.f, ShakeContainer::SHAKE_RANDOM);
        })));
    // Runs on the panel, apart from the seal's own sequence, so the sound starts at 0.3 seconds,
    // 0.2 before the seal lands.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([]() {
                                        SoundManager::getInstance()->playEffect(SoundsConst::SEAL);
                                    })));
}
