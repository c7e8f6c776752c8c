/*
 * Plays the result of a battle: an experience bar, rows of numbers that count up, and the dropped
 * materials. init() builds the nodes, mostly hidden or blank, and loadData() takes the starting
 * figures from BattleController. startAction() then runs a chain of timed steps: lines fade in,
 * titles slide in, counting starts. From there update() drives two independent counters,
 * experience and values, and stops itself when both are finished. Level-up popups are created
 * hidden during the experience count and revealed after it. The message to the win popup runs on
 * the step timers, not on the counters.
 */
#include "ui/BattleDataPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/PlayerModel.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/BattleController.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/BattleWinPopup.h"
#include "ui/CommonFrame.h"
#include "ui/ProgressBar.h"
#include "ui/RewardPopups.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
const eng::Color3B TITLE_COLOR(134, 173, 230);
// Used for more than the lines: layoutData() derives the right edge of the title column from it.
constexpr float LINE_WIDTH = 514.f;
constexpr float LINE_GAP = 46.f;
constexpr int DROPS_PER_ROW = 6;

// Stage mode 1 is the duel. It drops the life row and shows cups as the last counted value.
bool versus() { return BattleModel::getInstance()->getStageMode() == 1; }

// The node should be hidden when this is called: it stays so during the delay, then Show reveals
// it just as the given action starts.
void showLater(eng::Node* node, float delay, eng::FiniteTimeAction* action) {
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(), action));
}
}  // namespace

BattleDataPanel* BattleDataPanel::create() { return eng::createWithInit<BattleDataPanel>(); }

// The counting sound loops, so it would go on playing if the panel were destroyed in the middle of
// the count.
BattleDataPanel::~BattleDataPanel() {
    if (_counting) SoundManager::getInstance()->stopEffect(_countSound);
    _drops.clear();
    _levelups.clear();
}

bool BattleDataPanel::init() {
    // No touch listener of its own: the popup that holds it takes the touches.
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(WIDTH, HEIGHT));
    // The three builders must succeed before loadData() runs, because updateExp() and the layout
    // methods use their nodes without null checks.
    if (!initBackground() || !initLabels() || !initItems()) return false;
    loadData();
    layout();
    return true;
}

bool BattleDataPanel::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    // The texture is loaded under this owner before the sprite is created from its name; the other
    // textures below follow the same order.
    resources->loadTexture(this, TexturesConst::BATTLEWIN_SPLITLINE, false);
    for (auto& line : _lines) {
        line = VigilorUtil::createScale9Sprite(TexturesConst::BATTLEWIN_SPLITLINE, 642, 2, 100, 0, 100, 0);
        if (!line) return false;
        line->setPreferredSize(eng::Size(LINE_WIDTH, 2.f));
        line->setOpacity(0);
        addChild(line);
    }
    resources->loadTexture(this, TexturesConst::MAIN_BG_NAME, false);
    _barBg = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_NAME, 128, 30, 32, 14, 32, 14);
    if (!_barBg) return false;
    _barBg->setPreferredSize(eng::Size(340.f, 30.f));
    // The scale turns 340 x 30 into a bounding box of 272 x 24. layoutExp() and updateExp() work
    // from that box, so the level bar fits what is drawn.
    _barBg->setScale(0.8f);
    addChild(_barBg);
    resources->loadTexture(this, TexturesConst::MAIN_EXP, false);
    _levelBar = eng::ProgressBar::create(TexturesConst::MAIN_EXP, 15);
    if (!_levelBar) return false;
    addChild(_levelBar, 1);
    _lvupMark = resources->createSprite(this, TexturesConst::BATTLEWIN_LVUP, false);
    if (!_lvupMark) return false;
    _lvupMark->setVisible(false);
    // Drawn above the level bar at 1 and below the experience text at 3, which must stay readable
    // over the fill.
    addChild(_lvupMark, 2);
    return true;
}

bool BattleDataPanel::initLabels() {
    const int ids[4] = {TextDefine::BATTLE_OVER_KILLS, TextDefine::BATTLE_OVER_LIFE, TextDefine::BATTLE_OVER_BONUS,
                        TextDefine::BATTLE_OVER_DROPITEM};
    // The order of the ids fixes the meaning of each index in _titles: kills, life, bonus, drops.
    // layoutData() and stepAction() rely on it.
    for (int i = 0; i < 4; ++i) {
        _titles[i] = LabelManager::createLabel(ids[i], 3, 12, TITLE_COLOR, false);
        if (!_titles[i]) return false;
        _titles[i]->setVisible(false);
        addChild(_titles[i]);
    }
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::BATTLEWIN_NUMBERS, false);
    for (auto& number : _numbers) {
        // The map starts at '0' and runs on in character order, so the two glyphs after '9' answer
        // to ':' and ';'. numberText() uses these for the percent and minus signs.
        number = eng::Label::createWithCharMap(TexturesConst::BATTLEWIN_NUMBERS, 36, 40, '0');
        if (!number) return false;
        number->setAdditionalKerning(-10.f);
        number->setScale(0.8f);
        number->setString("");
        addChild(number);
    }
    // The life row has no place in a duel. Its number is still counted in update(), but stays
    // invisible.
    if (versus()) _numbers[1]->setVisible(false);
    _levelLabel = LabelManager::createLabel("", 3, 12, TITLE_COLOR, false);
    _expLabel = LabelManager::createLabel("", 6, 22, eng::Color3B(255, 255, 255), false);
    if (!_levelLabel || !_expLabel) return false;
    addChild(_levelLabel);
    addChild(_expLabel, 3);
    return true;
}

bool BattleDataPanel::initItems() {
    ResourceManager* resources = ResourceManager::getInstance();
    _coinIcon = resources->createSprite(this, TexturesConst::ASSET_COIN_ICON, false);
    _crystalIcon = resources->createSprite(this, TexturesConst::ASSET_CRYSTAL_ICON, false);
    _thewIcon = resources->createSprite(this, TexturesConst::MAIN_ICON_THEW1, false);
    _cup = resources->createSprite(this, TexturesConst::CUP, false);
    if (!_coinIcon || !_crystalIcon || !_thewIcon || !_cup) return false;
    _cup->setScale(0.8f);
    for (eng::Sprite* icon : {_coinIcon, _crystalIcon, _thewIcon, _cup}) {
        icon->setVisible(false);
        addChild(icon);
    }
    // Adds nothing: tells the battle's coin display the result is in.
    BattleController::getInstance()->addCoin(0);
    return true;
}

// Call once per panel: the drops are appended to _drops and added as children without removing
// earlier ones.
void BattleDataPanel::loadData() {
    BattleController* result = BattleController::getInstance();
    for (const auto& [id, count] : result->getMaterials()) {
        // Materials with a zero count get no item. If none remain, _drops is empty and the title
        // of the drops row is not shown either.
        if (count == 0) continue;
        MaterialItem* item = MaterialItem::create();
        if (!item) continue;
        item->loadData(id, count);
        item->setVisible(false);
        addChild(item, 1);
        _drops.push_back(item);
    }
    _level = result->getLevelOrg();
    _exp = result->getExpOrg();
    _fullExp = PlayerModel::getInstance()->getFullExp(_level);
    // _expLeft counts down to zero, while _expTotal stays fixed and sets the speed of the count.
    _expTotal = _expLeft = result->getExpAdd();
    _thewCount = result->getThewCount();
    // Sets the texts and the bar's size before layout(), which positions neighbours by those
    // sizes.
    updateExp();
    layout();
}

// Places the lines first, since every row hangs on one, then the rows, then the drops beside their
// title.
void BattleDataPanel::layout() {
    const bool vs = versus();
    float y = HEIGHT - 1.f;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !(vs && i == 2)) y -= LINE_GAP;
        _lines[i]->setPosition(eng::Vec2(WIDTH / 2, y));
    }
    layoutExp();
    layoutData();
    if (_drops.empty()) return;
    // Must be read after layoutData(), which has just moved this title.
    const eng::Rect title = _titles[3]->getBoundingBox();
    for (size_t i = 0; i < _drops.size(); ++i) {
        MaterialItem* item = _drops[i];
        const eng::Size size = item->getContentSize();
        const eng::Vec2 anchor = item->getAnchorPoint();
        // Six drops to a row: index 7 gives column 1, row 1.
        const int column = int(i) % DROPS_PER_ROW, row = int(i) / DROPS_PER_ROW;
        const float left = title.getMaxX() + 40.f + float(column) * (size.width + 30.f);
        const float top = title.getMaxY() - 5.f - float(row) * (size.height + 15.f);
        // left and top describe the item's upper left corner; this converts them to the anchor
        // point. With anchor 0.5 and size 80 the position is left + 40, top - 40.
        item->setPosition(eng::Vec2(left + anchor.x * size.width, top - (1.f - anchor.y) * size.height));
    }
}

void BattleDataPanel::layoutExp() {
    const eng::Rect bg = _barBg->getBoundingBox();
    // Anchored at the left edge, so the bar grows to the right when updateExp() changes its width.
    _levelBar->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    _levelBar->setPosition(eng::Vec2(bg.getMinX() + 2.f, bg.getMidY()));
    LayoutUtil::layoutCenter(_expLabel, _barBg);
    LayoutUtil::layoutRight(_lvupMark, _barBg, 5.f);
}

// Builds each row from left to right, every node placed by the one before it, so the order of the
// calls matters. update() repeats it while counting, because wider numbers push the icons after
// them.
void BattleDataPanel::layoutData() {
    // The titles end 30% along the line: 514 * 0.3 = 154.2 from its left end, which is 102.8 left
    // of the panel's middle.
    const float titleX = WIDTH / 2 - LINE_WIDTH / 2 + LINE_WIDTH * 0.3f;
    auto rowTitle = [&](eng::Node* title, int line, float dy) {
        title->setAnchorPoint(eng::Vec2(1.f, 0.f));
        title->setPosition(eng::Vec2(titleX, _lines[line]->getPositionY() + 1.f + dy));
    };
    auto follow = [](eng::Node* node, eng::Node* left, float dx, float dy) {
        LayoutUtil::layoutRight(node, left, dx, dy);
    };
    rowTitle(_levelLabel, 0, 10.f);
    follow(_barBg, _levelLabel, 40.f, 0.f);
    rowTitle(_titles[0], 1, 10.f);
    follow(_numbers[0], _titles[0], 40.f, -2.f);
    rowTitle(_titles[1], 2, 10.f);
    follow(_numbers[1], _titles[1], 40.f, -2.f);
    rowTitle(_titles[2], 3, 10.f);
    follow(_coinIcon, _titles[2], 40.f, -2.f);
    follow(_numbers[2], _coinIcon, 5.f, 0.f);
    follow(_crystalIcon, _numbers[2], 15.f, 0.f);
    follow(_numbers[3], _crystalIcon, 5.f, 0.f);
    follow(_thewIcon, _numbers[3], 15.f, -7.f);
    // The icon sits 7 off the row, so the number that follows it takes the opposite offset to
    // return to the row's height.
    follow(_numbers[4], _thewIcon, 5.f, 7.f);
    // Takes the same slot as the stamina icon, also 15 after the crystals, because the last value
    // is either one or the other.
    follow(_cup, _numbers[3], 15.f, 0.f);
    follow(_numbers[5], _cup, 5.f, 0.f);
    // The drops title hangs below its line by its upper corner, while the other titles stand on
    // theirs.
    _titles[3]->setAnchorPoint(eng::Vec2(1.f, 1.f));
    _titles[3]->setPosition(eng::Vec2(titleX, _lines[3]->getPositionY() - 1.f - 10.f));
    layoutExp();
}

void BattleDataPanel::startAction() {
    _step = 0;
    stepAction();
}

// Each step sets the pause it needs, and the code after the switch advances _step and schedules
// the next call. Step 3 returns early, which ends the chain.
void BattleDataPanel::stepAction() {
    float wait = 0.f;
    switch (_step) {
        case 0:
            for (int i = 0; i < 4; ++i)
                _lines[i]->runAction(
                    eng::Sequence::create(eng::DelayTime::create(float(i) * 0.1f), eng::FadeTo::create(0.2f, 255)));
            // The last line starts after 0.3 and fades for 0.2, so the pause covers all four.
            wait = 0.5f;
            break;
        case 1: {
            // Counts the titles actually shown, so a skipped one leaves no hole in the stagger: a
            // duel with drops starts titles 0, 2 and 3 at 0, 0.1 and 0.2.
            int position = 0;
            for (int i = 0; i < 4; ++i) {
                if (i == 1 && versus()) continue;
                if (i == 3 && _drops.empty()) continue;
                LabelEx* title = _titles[i];
                title->setOpacity(0);
                // Moved 20 to the left here, so that the MoveBy of +20 ends exactly at the place
                // the layout gave it.
                title->setPosition(title->getPosition() - eng::Vec2(20.f, 0.f));
                showLater(title, float(position) * 0.1f,
                          eng::Spawn::create(eng::MoveBy::create(0.1f, eng::Vec2(20.f, 0.f)),
                                             eng::FadeTo::create(0.1f, 255)));
                ++position;
            }
            wait = 0.3f;
            break;
        }
        case 2: {
            std::fill(std::begin(_values), std::end(_values), 0);
            _countingIndex = 0;
            _valuesDone = false;
            SoundManager* sound = SoundManager::getInstance();
            sound->playEffect(SoundsConst::EXP_COUNT);
            // The id kept is that of the looping call, which is the one that stopEffect() has to
            // end.
            _countSound = sound->playEffect(SoundsConst::EXP_COUNT, true);
            _counting = true;
            scheduleUpdate();
            wait = 1.f;
            break;
        }
        case 3:
            // The extra 0.8 applies if a level-up has been recorded by the time this step runs.
            runAction(eng::Sequence::create(eng::DelayTime::create(_levelups.empty() ? 0.f : 0.8f),
                                            eng::CallFunc::create([this] { onShowFinished(); })));
            return;
        default:
            return;
    }
    ++_step;
    runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create([this] { stepAction(); })));
}

void BattleDataPanel::onShowFinished() {
    runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([this] {
                                        // The win popup is expected two levels up, with a
                                        // container in between. The parents are looked up after
                                        // the delay, and under any other holder the cast gives
                                        // null and nothing is reported.
                                        eng::Node* holder = getParent() ? getParent()->getParent() : nullptr;
                                        if (auto* popup = dynamic_cast<BattleWinPopup*>(holder))
                                            popup->onShowFinished();
                                    })));
}

// The end value for each counting index. The last index stands for cups in a duel and stamina
// otherwise.
int BattleDataPanel::target(int i) const {
    BattleController* result = BattleController::getInstance();
    switch (i) {
        case 0: return result->getMonsterKills();
        case 1: return result->getLiftPercent();
        case 2: return result->getBonus();
        case 3: return result->getCrystal();
        default: return versus() ? result->getCups() : result->getThewCount();
    }
}

// Uses the characters that the number font maps to signs: -12 becomes ";12", and 87 with percent
// becomes "87:".
std::string BattleDataPanel::numberText(int value, bool percent) {
    std::string text = value < 0 ? ";" : "";
    text += std::to_string(std::abs(value));
    if (percent) text += ":";
    return text;
}

void BattleDataPanel::update(float dt) {
    if (!_expDone) {
        // The sound belongs to the experience count and stops with it, even if the values are
        // still running.
        if (_expLeft < 1) {
            if (_counting) SoundManager::getInstance()->stopEffect(_countSound);
            _counting = false;
            _expDone = true;
        } else {
            // Spreads the total over about a second: with dt 0.025 and a total of 100, a call adds
            // int(2.5) = 2. The lower bound of 1 keeps small totals moving, and _expLeft caps the
            // last step.
            const int b = std::max(1, std::min(_expLeft, int(dt * float(_expTotal))));
            _expLeft -= b;
            _exp += b;
            updateExp();
            layoutExp();
        }
    }
    // The values count one after another; the next starts once the current one has reached its
    // target.
    if (!_valuesDone && _countingIndex < VALUE_COUNT) {
        const int i = _countingIndex;
        const int t = target(i);
        int& v = _values[i];
        // About a third of a second per value: target 100 with dt 0.025 goes 0, 7, 14, with at
        // least 1 per call and a clamp at the target. A negative target counts downwards in the
        // same way, and a target of 0 is finished in the first call.
        if (t > 0)
            v = std::min(t, int(float(v) + std::max(1.f, dt * 3.f * float(t))));
        else
            v = std::max(t, int(float(v) + std::min(-1.f, dt * 3.f * float(t))));
        // The fifth value is the stamina in a normal stage, the cups in a duel.
        const int label = i == 4 && versus() ? 5 : i;
        _numbers[label]->setString(numberText(v, i == 1));
        if (i == 2) _coinIcon->setVisible(true);
        if (i == 3) _crystalIcon->setVisible(true);
        if (i == 4) {
            const bool thew = _thewCount > 0;
            _thewIcon->setVisible(thew);
            _numbers[4]->setVisible(thew && !versus());
            if (versus()) _cup->setVisible(true);
            _numbers[5]->setVisible(versus());
        }
        if (v == t) ++_countingIndex;
        layoutData();
    }
    // Runs once. Moving the index past VALUE_COUNT at the end of the block keeps both this branch
    // and the counting branch from being entered again.
    if (_countingIndex == VALUE_COUNT) {
        for (size_t i = 0; i < _drops.size(); ++i) {
            MaterialItem* item = _drops[i];
            item->setScale(0.5f);
            showLater(item, float(i) * 0.2f,
                      eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.05f, 1.f)));
        }
        // Start of the last drop plus its 0.15 of scaling: three drops give 2 * 0.2 + 0.15 = 0.55.
        // _valuesDone waits for that, so level-ups do not cover drops still popping in.
        const float last = _drops.empty() ? 0.f : float(_drops.size() - 1) * 0.2f + 0.15f;
        runAction(eng::Sequence::create(eng::DelayTime::create(last), eng::CallFunc::create([this] { _valuesDone = true; })));
        _countingIndex = VALUE_COUNT + 1;
    }
    if (_valuesDone && _expDone) {
        // Stops further updates, so popLevelups() is not started again on the next frame.
        unscheduleUpdate();
        popLevelups();
    }
}

void BattleDataPanel::popLevelups() {
    for (size_t i = 0; i < _levelups.size(); ++i) {
        LevelupPopup* popup = _levelups[i];
        // Shrunk to nothing before being made visible, so that a popup waiting for its turn, 0.5
        // after the one before, does not show at full size.
        popup->setScale(0.f);
        popup->setVisible(true);
        popup->runAction(eng::Sequence::create(eng::DelayTime::create(float(i) * 0.5f), eng::ScaleTo::create(0.15f, 1.1f),
                                               eng::ScaleTo::create(0.1f, 1.f)));
    }
}

// Shows the current experience and carries any surplus through as many levels as it covers. With
// 250 points and needs of 100 and 120, the loop leaves 150, then 30, two levels higher. Each pass
// redraws before testing, so the final state is on screen when it returns.
void BattleDataPanel::updateExp() {
    PlayerModel* player = PlayerModel::getInstance();
    for (;;) {
        _levelLabel->setString("Level " + std::to_string(_level));
        _expLabel->setString(std::to_string(_exp) + "/" + std::to_string(_fullExp));
        const eng::Rect bg = _barBg->getBoundingBox();
        // Capped at 1 for experience beyond the need, and a need of 0 or less counts as a full
        // bar, which also avoids dividing by zero.
        const float share = _fullExp > 0 ? std::min(1.f, float(_exp) / float(_fullExp)) : 1.f;
        _levelBar->setContentSize(eng::Size((bg.size.width - 2.f) * share, bg.size.height - 2.f));
        // The -1 for the following level marks the end of the table: the level stays, and the
        // surplus remains in _exp.
        if (_exp < _fullExp || player->getFullExp(_level + 1) == -1) return;

        int count = 0;
        // Asked with the level being completed, before _level is raised below.
        const int type = player->getLevelupReward(_level, count);
        if (LevelupPopup* popup = LevelupPopup::create(type, count)) {
            // The level-up popups lie in the popup's shake container, above
            // the panel; they pop in when the counting is over.
            eng::Node* holder = getParent() ? getParent() : this;
            popup->setVisible(false);
            holder->addChild(popup, 99);
            LayoutUtil::layoutParentCenter(popup);
            _levelups.push_back(popup);
        }
        // The need of the old level must be subtracted before _fullExp is replaced by that of the
        // new one.
        _exp -= _fullExp;
        _level += 1;
        _fullExp = player->getFullExp(_level);
        _lvupMark->setVisible(true);
        // Flattened to zero height first, so that the mark unfolds again at every level-up.
        _lvupMark->setScale(1.f, 0.f);
        _lvupMark->runAction(eng::ScaleTo::create(0.3f, 1.f, 1.f));
        // A quick second level-up can interrupt the pulse halfway; stopping it and restoring the
        // scale makes the new pulse start from normal size.
        _levelLabel->stopAllActions();
        _levelLabel->setScale(1.f);
        _levelLabel->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.02f, 1.2f), eng::ScaleTo::create(0.2f, 1.f)));
        SoundManager::getInstance()->playEffect(SoundsConst::LEVEL_UP);
    }
}
