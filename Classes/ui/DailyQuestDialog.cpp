/*
 * Builds the screen that hands up to three of the document's daily quests to panels and counts
 * down to the next refresh. init runs the refresh and finish checks, notes whether the finish
 * check altered a quest, and lets loadData fill the panels and decide whether to save. After that,
 * update runs each frame, rewriting the countdown and repeating the layout. The bar, timer box and
 * panel background sit under _contentNode, which initBackground moves into the shake container, so
 * they move with it. initLabels, initButtons and initItems attach to those nodes, so
 * initBackground must run first.
 */
#include "ui/DailyQuestDialog.h"

#include <cstdio>
#include <map>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/QuestDoc.h"
#include "Model/QuestModel.h"
#include "battle/ShakeContainer.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/QuestPanel.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Sets the bar's height. layout() also lowers the quest background by half of it, 43, to centre
// the background in the space left under the bar.
constexpr float BAR_HEIGHT = 86.f;
}

DailyQuestDialog* DailyQuestDialog::create() {
    return eng::createWithInit<DailyQuestDialog>();
}

namespace {
// The quests as the document holds them, to tell whether a check changed any.
std::map<int, QuestDoc> questRecords() {
    // Each quest is copied by value, so a later check can't alter the snapshot through the
    // document's pointers. Null entries are left out, so an entry that turns from null into a
    // quest counts as a change.
    std::map<int, QuestDoc> records;
    for (const auto& [key, quest] : GameDocument::getInstance()->getDailyQuests())
        if (quest) records.emplace(key, *quest);
    return records;
}
}  // namespace

bool DailyQuestDialog::init() {
    if (!VigilorUI::init()) return false;
    QuestModel::getInstance()->checkQuestRefresh();  // saves what a refresh changes
    // Taken after the refresh check, which saves for itself, so that only what checkQuestFinished
    // alters sets _unsaved.
    const std::map<int, QuestDoc> before = questRecords();
    QuestModel::getInstance()->checkQuestFinished();
    _unsaved = questRecords() != before;
    loadData();
    scheduleUpdate();
    return true;
}

bool DailyQuestDialog::initBackground() {
    if (!VigilorUI::initBackground()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Background and content go into the container so the whole screen shakes.
    _shake = ShakeContainer::createContainer();
    _shake->setContentSize(win);
    eng::Layer::addChild(_shake, 0);
    if (_background) {
        // retain keeps the node alive between its two parents: removal drops the old parent's
        // reference, which may be the last one. Passing false leaves the node's actions running.
        _background->retain();
        _background->removeFromParentAndCleanup(false);
        _shake->addChild(_background, -1);
        _background->release();
    }
    if (_contentNode) {
        _contentNode->retain();
        _contentNode->removeFromParentAndCleanup(false);
        _shake->addChild(_contentNode);
        _contentNode->release();
    }

    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::COMMON_BG_TOP, false);
    _bar = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_BG_TOP, 128, 86, 1, 0, 128, 1);
    if (_bar) {
        _bar->setPreferredSize(eng::Size(win.width, BAR_HEIGHT));
        _contentNode->addChild(_bar, 1);
    }
    resources->loadTexture(this, TexturesConst::ASSET_COIN_BG, false);
    _timerBox = VigilorUtil::createScale9Sprite(TexturesConst::ASSET_COIN_BG, 44, 42, 20, 20, 20, 20);
    if (_timerBox) {
        _timerBox->setPreferredSize(eng::Size(214.f, 42.f));
        _contentNode->addChild(_timerBox, 1);
        _clock = resources->createSprite(this, TexturesConst::QUEST_CLOCK, false);
        if (_clock) _timerBox->addChild(_clock, 1);
    }
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_LIGHT, false);
    _panelBg = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28);
    if (_panelBg) {
        _panelBg->setPreferredSize(eng::Size(win.width - 40.f, 520.f));
        _contentNode->addChild(_panelBg);
    }
    return true;
}

bool DailyQuestDialog::initLabels() {
    _title = LabelManager::createLabel(TextDefine::MAIN_QUEST, 3, 16, eng::Color3B::WHITE, false);
    if (_title && _bar) _bar->addChild(_title, 1);
    _countdown = LabelManager::createLabel("00:00:00", 0, 28, eng::Color3B(255, 255, 0), false);
    if (_countdown) {
        _countdown->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2.f, -2.f));
        if (_timerBox) _timerBox->addChild(_countdown, 2);
        else _contentNode->addChild(_countdown, 2);
    }
    return true;
}

bool DailyQuestDialog::initButtons() {
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_contentNode->getContentSize());
    _contentNode->addChild(menu, 1);

    _back = createBackButton(2.f);
    if (_back) menu->addChild(_back);
    _refresh = createRefreshButton([this](eng::Ref*) { onRefreshCallback(); });
    if (_refresh) {
        // The player has no manual refresh: the button is never shown.
        _refresh->setVisible(false);
        menu->addChild(_refresh);
    }
    return true;
}

bool DailyQuestDialog::initItems() {
    for (int i = 0; i < PANELS; ++i) {
        _panels[i] = QuestPanel::create();
        // The z-order falls 3, 2, 1 from left to right, so where neighbours overlap the left one
        // is drawn on top.
        if (_panels[i] && _panelBg) _panelBg->addChild(_panels[i], PANELS - i);
    }
    return true;
}

void DailyQuestDialog::layout() {
    VigilorUI::layout();
    // Centred when at rest; while it shakes it moves itself.
    if (_shake && _shake->getAmplitude() <= 0.f) LayoutUtil::layoutParentCenter(_shake);
    if (_bar) {
        LayoutUtil::layoutParentTop(_bar);
        if (_back) LayoutUtil::layout(_back, 0.f, 0.5f, _bar, 0.f, 0.5f, false, 22.f, 0.f);
        if (_title) LayoutUtil::layout(_title, 0.f, 0.5f, _bar, 0.f, 0.4f, true, 120.f, 0.f);
    }
    if (_timerBox) {
        LayoutUtil::layoutParentRightTop(_timerBox, -40.f, -20.f);
        if (_countdown) LayoutUtil::layoutParentCenter(_countdown, 15.f, -5.f);
        if (_clock) LayoutUtil::layoutParentLeft(_clock, 10.f, 0.f);
        if (_refresh) LayoutUtil::layout(_refresh, 0.5f, 0.5f, _timerBox, 1.f, 0.5f, false);
    }
    if (_panelBg) {
        LayoutUtil::layoutParentCenter(_panelBg, 0.f, -BAR_HEIGHT * 0.5f);
        const float bgWidth = _panelBg->getContentSize().width;
        // Shares the free width among four gaps, after setting 10 aside at each edge, and cuts the
        // gap to a whole number. Were the panels 280 wide on a background of 920, the gap would be
        // int(60 / 4) = 15 and the left edges 25, 320 and 615, leaving 25 at the right.
        const float gap = float(int((bgWidth - 3.f * QuestPanel::WIDTH - 20.f) / 4.f));
        float left = gap + 10.f;
        for (QuestPanel* panel : _panels) {
            if (!panel) continue;
            LayoutUtil::layout(panel, 0.f, 0.5f, _panelBg, 0.f, 0.5f, true, left, -10.f);
            left += QuestPanel::WIDTH + gap;
        }
    }
}

void DailyQuestDialog::update(float) {
    int s = QuestModel::getInstance()->getQuestRefreshLeftDuration();
    // A negative duration shows as 00:00:00. For 3725 seconds the fields are 3725 / 3600 = 1, 62 %
    // 60 = 2 and 5, giving 01:02:05.
    if (s < 0) s = 0;
    if (_countdown) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        _countdown->setString(text);
    }
    // Repeated every frame, because the label's width can change with its text and the container
    // needs centring again once a shake ends.
    layout();
}

void DailyQuestDialog::loadData() {
    GameDocument* doc = GameDocument::getInstance();
    int i = 0;
    for (auto& [key, quest] : doc->getDailyQuests()) {
        // Entries beyond the last panel aren't shown. With fewer quests than panels, the remaining
        // panels are left as they were.
        if (i >= PANELS) break;
        if (_panels[i]) _panels[i]->loadData(key, quest);
        ++i;
    }
    // Written when the screen changed the document: opening it again over
    // the same quests would write the same file again.
    const bool changed = _unsaved || !doc->getQuestRefresh() || doc->getQuestFinish();
    // changed has to be worked out before these two calls, because they put both flags into the
    // state it tests for. After them it would depend on _unsaved alone.
    doc->setQuestRefresh(true);
    doc->setQuestFinish(false);
    if (changed) doc->save(false);
    _unsaved = false;
}

void DailyQuestDialog::onRefreshCallback() {
    // This only asks. The refresh itself waits for the message box to call onSureRefreshCallback.
    SceneManager::getInstance()->showMessageBox(StringManager::getInstance()->getString(TextDefine::QUEST_REFRESH), 2,
                                                [this](QFMessageBox*) { onSureRefreshCallback(); });
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

void DailyQuestDialog::onSureRefreshCallback() {
    QuestModel::getInstance()->refresh();
    // Follows refresh() so that the panels take up whatever it left in the document.
    loadData();
}

void DailyQuestDialog::onBackCallback() {
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_L);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
}
