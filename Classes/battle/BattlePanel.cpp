/*
 * Shows both players' walls side by side and lets the numbers and bars slide towards the real
 * values. init() builds the nodes, but the values are read by initData() in the first update(),
 * when the battle scenes can be asked for their walls. From then on updateSide() compares each
 * wall with the values last seen, sets a step when one changed and moves the shown value by it
 * each frame. The sliding, bar drawing, blinking and mana purchase are BowPanel's static helpers,
 * so a change there affects this panel too.
 */
#include "battle/BattlePanel.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "battle/BowPanel.h"
#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "sprite/wall/Vigilor.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Compared strictly: with 1000 full hit points the warning starts at 299, not at 300.
constexpr float LOW_HP_RATIO = 0.3f;
}  // namespace

BattlePanel* BattlePanel::create() {
    return eng::createWithInit<BattlePanel>();
}

BattlePanel::~BattlePanel() { ResourceManager::getInstance()->releaseResources(this); }

bool BattlePanel::init() {
    if (!eng::Node::init()) return false;
    // The order matters: initSide() hangs its nodes on _vsFrame, which initBackground() creates. A
    // missing picture or label makes the whole panel fail.
    if (!initBackground() || !initItems() || !initLabels()) return false;
    _initialised = false;
    scheduleUpdate();
    layout();
    return true;
}

bool BattlePanel::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    _wallIcon = resources->createSprite(this, "images/ui/battle/bow/bowpanel_icon.png", false);
    _vsFrame = resources->createSprite(this, "images/ui/battle/bow/bowpanel_vs_bg.png", false);
    if (!_wallIcon || !_vsFrame) return false;
    addChild(_wallIcon, 2);
    addChild(_vsFrame, 1);
    setContentSize(eng::Size(_vsFrame->getContentSize().width + _wallIcon->getContentSize().width / 2.f,
                             _wallIcon->getContentSize().height));
    // The panel is both the parent of the button's menu and the owner handed on to the button's
    // creation.
    _crystalBtn = BowPanel::createCrystalButton(this, this, [this] { onCrystalCallback(); });
    return _crystalBtn != nullptr;
}

bool BattlePanel::initItems() {
    return initSide(0) && initSide(1);
}

bool BattlePanel::initSide(int i) {
    Side& side = _sides[i];
    const eng::Color3B white(255, 255, 255);
    side.nameLabel = LabelManager::createLabel("", 6, 16, white, false);
    side.cupsLabel = LabelManager::createLabel("", 0, 20, eng::Color3B(240, 240, 60), false);
    if (!side.nameLabel || !side.cupsLabel) return false;
    side.cupsLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _vsFrame->addChild(side.nameLabel, 2);
    _vsFrame->addChild(side.cupsLabel, 2);

    ResourceManager* resources = ResourceManager::getInstance();
    side.hpFrame = resources->createSprite(this, "images/ui/battle/bow/bowpanel_blood_bg.png", false);
    side.mpFrame = resources->createSprite(this, "images/ui/battle/bow/bowpanel_mana_bg.png", false);
    eng::Sprite* hp = resources->createSprite(this, "images/ui/battle/bow/bowpanel_blood.png", false);
    eng::Sprite* mp = resources->createSprite(this, "images/ui/battle/bow/bowpanel_mana.png", false);
    if (!side.hpFrame || !side.mpFrame || !hp || !mp) return false;
    side.hpBar = eng::ProgressTimer::create(hp);
    side.mpBar = eng::ProgressTimer::create(mp);
    // The bars are scaled rather than drawn smaller, so later size calculations must use the
    // bounding box and not the content size.
    side.hpBar->setScaleX(0.8f);
    side.mpBar->setScaleX(0.7f);
    // The fixed end is the inner one, next to the versus badge.
    for (eng::ProgressTimer* bar : {side.hpBar, side.mpBar}) {
        bar->setType(eng::ProgressTimer::Type::BAR);
        bar->setMidpoint(eng::Vec2(i == 0 ? 1.f : 0.f, 0.f));
        // Only the width follows the percentage; the height stays whole.
        bar->setBarChangeRate(eng::Vec2(1.f, 0.f));
        bar->setPercentage(100.f);
    }
    _vsFrame->addChild(side.hpFrame);
    _vsFrame->addChild(side.mpFrame);
    _vsFrame->addChild(side.hpBar);
    _vsFrame->addChild(side.mpBar);
    const char* highlight = "images/ui/battle/bow/bowpanel_blood_highlight.png";
    side.hpHighlight = VigilorUtil::createScale9Sprite(highlight, 10, 4, 4, 1, 4, 1);
    side.mpHighlight = VigilorUtil::createScale9Sprite(highlight, 10, 4, 4, 1, 4, 1);
    if (!side.hpHighlight || !side.mpHighlight) return false;
    // The highlight is a sibling of the bar and does not inherit its scale, so its width comes
    // from the scaled bounding box. A hit point picture 200 wide gives 200 * 0.8 - 10 = 150.
    side.hpHighlight->setPreferredSize(eng::Size(side.hpBar->getBoundingBox().size.width - 10.f, 4.f));
    side.mpHighlight->setPreferredSize(eng::Size(side.mpBar->getBoundingBox().size.width - 10.f, 4.f));
    _vsFrame->addChild(side.hpHighlight);
    _vsFrame->addChild(side.mpHighlight);
    side.hpLabel = LabelManager::createLabel("", 0, 16, white, false);
    side.mpLabel = LabelManager::createLabel("", 0, 14, white, false);
    if (!side.hpLabel || !side.mpLabel) return false;
    _vsFrame->addChild(side.hpLabel, 1);
    _vsFrame->addChild(side.mpLabel, 1);
    return true;
}

void BattlePanel::layout() {
    // Goes from the outside in: the icon first, then the frame placed against it, then the sides
    // placed inside the frame.
    LayoutUtil::layoutParentLeft(_wallIcon);
    LayoutUtil::layout(_vsFrame, 0.f, 0.5f, _wallIcon, 1.f, 0.5f, false);
    LayoutUtil::layoutCenter(_crystalBtn, _wallIcon);
    layoutSide(0);
    layoutSide(1);
}

void BattlePanel::layoutSide(int i) {
    Side& s = _sides[i];
    const float sign = i == 0 ? -1.f : 1.f;
    LayoutUtil::layout(s.nameLabel, 0.5f, 0.5f, _vsFrame, i == 0 ? 0.157f : 0.8f, 0.705f, true, 0.f, 3.f);
    LayoutUtil::layout(s.cupsLabel, 0.5f, 0.5f, _vsFrame, i == 0 ? 0.366f : 0.6f, 0.735f, true);
    // Gives 1 for side 0 and 0 for side 1, so each bar is placed by its inner end near the middle
    // of the frame. The frames, labels and highlights below refer to the bars, which therefore
    // have to be placed first.
    const float inner = float(1 - i);
    LayoutUtil::layout(s.hpBar, inner, 0.5f, _vsFrame, 0.5f, 0.48f, true, i == 0 ? -24.f : 6.f, -1.f);
    LayoutUtil::layout(s.mpBar, inner, 0.5f, _vsFrame, 0.5f, 0.25f, true, i == 0 ? -24.f : 6.f, -1.f);
    LayoutUtil::layoutCenter(s.hpFrame, s.hpBar);
    LayoutUtil::layoutCenter(s.mpFrame, s.mpBar);
    LayoutUtil::layoutCenter(s.hpLabel, s.hpBar, 0.f, -2.f);
    LayoutUtil::layoutCenter(s.mpLabel, s.mpBar, 0.f, -2.f);
    // The sign shifts the highlight 5 outwards, to the left for side 0 and to the right for side
    // 1.
    LayoutUtil::layout(s.hpHighlight, 0.5f, 1.f, s.hpBar, 0.5f, 0.9f, false, sign * 5.f, 0.f);
    LayoutUtil::layout(s.mpHighlight, 0.5f, 1.f, s.mpBar, 0.5f, 0.8f, false, sign * 5.f, 0.f);
}

void BattlePanel::initData() {
    GameStatus* status = GameStatus::getInstance();
    BattleModel* battle = BattleModel::getInstance();
    for (int i = 0; i < 2; ++i) {
        MainGameScene* scene = status->getMainGameScene(i == 1);
        Vigilor* wall = scene ? scene->getVigilor() : nullptr;
        // A side without a wall keeps its zeros; updateSide() passes over it in the same way.
        if (!wall) continue;
        Side& s = _sides[i];
        s.fullHp = wall->getFullHp();
        // Shown and last values start at the real ones, so the bars stand still until the first
        // change instead of sliding up from 0.
        s.shownHp = s.lastHp = wall->getHp();
        s.fullMp = wall->getFullMp();
        s.shownMp = s.lastMp = wall->getMp();
        s.hpStep = s.mpStep = 0;
        s.lowHpWarning = false;
    }
    // The names come from records (the opponent's downloaded): the label
    // shows them without any colour prefix, in its own colour.
    if (BattleRecordModel* mine = battle->getBattleRecordModel()) _sides[0].nameLabel->setString(mine->getName());
    if (BattleRecordModel* theirs = battle->getBattleVirtualModel()) _sides[1].nameLabel->setString(theirs->getName());
    _sides[0].cupsLabel->setString(std::to_string(battle->getCups(false)));
    _sides[1].cupsLabel->setString(std::to_string(battle->getCups(true)));
    _initialised = true;
    // The texts set above change the label sizes, so everything is placed again.
    layout();
}

void BattlePanel::update(float) {
    if (!_initialised) initData();
    updateSide(0);
    updateSide(1);
    // Follows the shown mana, not the real one, so the button goes away only when the bar has
    // visibly reached full.
    if (_crystalBtn) _crystalBtn->setVisible(_sides[0].shownMp < _sides[0].fullMp);
}

void BattlePanel::updateSide(int i) {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(i == 1);
    Vigilor* wall = scene ? scene->getVigilor() : nullptr;
    if (!wall) return;
    Side& s = _sides[i];
    const int hp = wall->getHp();
    const int mp = wall->getMp();
    // The step is worked out only when the target changes and then stays the same, which makes the
    // slide even. It starts from the shown value, so a second hit during a slide simply aims the
    // bar anew.
    if (hp != s.lastHp) {
        s.hpStep = BowPanel::getDecrValue(s.shownHp, hp);
        s.lastHp = hp;
    }
    if (mp != s.lastMp) {
        s.mpStep = BowPanel::getDecrValue(s.shownMp, mp);
        s.lastMp = mp;
    }
    BowPanel::slideShown(s.shownHp, s.hpStep, hp);
    BowPanel::slideShown(s.shownMp, s.mpStep, mp);
    // Uses the shown value, so the warning begins when the bar itself gets there. The check for a
    // full value above 0 avoids dividing by zero.
    const bool low = s.fullHp > 0 && float(s.shownHp) / float(s.fullHp) < LOW_HP_RATIO;
    // The flag lets the blink start once per drop below the limit; without it every frame would
    // add another pair of endless actions.
    if (low && !s.lowHpWarning) {
        s.lowHpWarning = true;
        s.hpBar->runAction(BowPanel::createBlink(0.1f, 150.f));
        s.hpHighlight->runAction(BowPanel::createBlink(0.1f, 150.f));
    } else if (!low && s.lowHpWarning) {
        s.lowHpWarning = false;
        s.hpBar->stopAllActions();
        s.hpHighlight->stopAllActions();
        // The blink may be stopped halfway through a fade, so full opacity has to be put back by
        // hand.
        s.hpBar->setOpacity(255);
        s.hpHighlight->setOpacity(255);
    }
    // With 0 as the empty percentage the bar is strictly proportional: 450 of 600 gives 75.
    BowPanel::showBar(s.hpBar, s.hpLabel, s.shownHp, s.fullHp, 0.f);
    BowPanel::showBar(s.mpBar, s.mpLabel, s.shownMp, s.fullMp, 0.f);
}

void BattlePanel::onCrystalCallback() {
    // Always asks for the use to be recorded. The result is not needed: without a crystal or a
    // wall nothing is changed.
    BowPanel::buyMana(true);
}
