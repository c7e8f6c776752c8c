// The daily quest screen on the shipped game, by touch: the three quests
// with their progress after battles and menus played through the rules,
// claiming (credited and saved once, a second tap does nothing, the seal
// falls and the screen shakes), the countdown and the next day's draw, the
// back key, and nothing left behind.
#include "ui/DailyQuestDialog.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "Base/LabelEx.h"
#include "Classes/scenes/HomeFixture.h"
#include "Classes/scenes/QuestPlay.h"
#include "Model/QuestDoc.h"
#include "Model/QuestModel.h"
#include "battle/ShakeContainer.h"
#include "common/ResourceManager.h"
#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "ui/ProgressBar.h"
#include "ui/QuestPanel.h"

namespace {

class QuestDialogTest : public home_test::HomeTest {
protected:
    QuestModel* quests() { return QuestModel::getInstance(); }

    // The dialog as the home screen's billboard runs it.
    DailyQuestDialog* openQuests() {
        SceneManager::getInstance()->runWithScene(DailyQuestDialog::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
        return dynamic_cast<DailyQuestDialog*>(screens_test::shownLayer());
    }

    static void play(int type, int amount) { quest_test::play(type, amount); }

    // Draws the day's quests; the first two are played to their end (the
    // first beyond it), the third to about half.
    std::vector<int> drawAndPlay() {
        doc()->setStageId(2);
        quests()->checkQuestRefresh();
        std::vector<int> keys;
        for (auto& [key, quest] : doc()->getDailyQuests()) keys.push_back(key);
        EXPECT_EQ(keys.size(), 3u);
        auto& held = doc()->getDailyQuests();
        play(keys[0], held[keys[0]]->target + 5);
        play(keys[1], held[keys[1]]->target);
        play(keys[2], held[keys[2]]->target / 2);
        return keys;
    }

    static std::string progressText(const QuestDoc* q) {
        return std::to_string(q->progress) + " / " + std::to_string(q->target);
    }
};

TEST_F(QuestDialogTest, ShowsTheThreeQuestsWithTheirProgressAndClearsTheHomeMark) {
    const std::vector<int> keys = drawAndPlay();
    ASSERT_TRUE(doc()->getQuestFinish());
    auto& held = doc()->getDailyQuests();
    const QuestDoc* third = held[keys[2]];
    ASSERT_LT(third->progress, third->target);

    DailyQuestDialog* dialog = openQuests();
    ASSERT_NE(dialog, nullptr);
    // Opening clears the home screen's mark and saves it.
    EXPECT_FALSE(doc()->getQuestFinish());
    EXPECT_TRUE(doc()->getQuestRefresh());
    EXPECT_EQ(savedFile()["data"]["quest"]["finish"], false);

    for (int i = 0; i < DailyQuestDialog::PANELS; ++i) {
        SCOPED_TRACE(i);
        QuestPanel* panel = dialog->getPanel(i);
        ASSERT_NE(panel, nullptr);
        const QuestDoc* quest = held[keys[size_t(i)]];
        EXPECT_EQ(panel->getKey(), keys[size_t(i)]);
        EXPECT_EQ(panel->getNameLabel()->getString(), StringManager::getInstance()->getQuestName(quest->id));
        EXPECT_EQ(panel->getProgressLabel()->getString(), progressText(quest));
        EXPECT_FALSE(panel->getNameLabel()->getString().empty());
        // Finished and untaken: the claim button, no bar; not finished: the bar only.
        EXPECT_EQ(panel->getClaimButton()->isVisible(), i < 2);
        EXPECT_EQ(panel->getProgressBackground()->isVisible(), i == 2);
        EXPECT_FALSE(panel->getSeal()->isVisible());
        EXPECT_EQ(panel->getRewardCount(), 3);
    }
    // Progress beyond the target is held at it: a full bar, no more.
    const float full = dialog->getPanel(0)->getProgressBackground()->getContentSize().width - 2.f;
    EXPECT_FLOAT_EQ(dialog->getPanel(0)->getProgressBar()->getContentSize().width, full);
    EXPECT_FLOAT_EQ(dialog->getPanel(2)->getProgressBar()->getContentSize().width,
                    full * float(third->progress) / float(third->target));
    // The three panels side by side inside the panel background, none over another.
    for (int i = 1; i < DailyQuestDialog::PANELS; ++i)
        EXPECT_GE(dialog->getPanel(i)->getBoundingBox().getMinX(), dialog->getPanel(i - 1)->getBoundingBox().getMaxX());
    // There is no manual refresh.
    EXPECT_FALSE(dialog->getRefreshButton()->isVisible());
}

// The file is written when opening changes the document (the home mark
// cleared, a quest found finished), not again over the same quests.
TEST_F(QuestDialogTest, OpeningWritesTheDocumentOnlyWhenItChangesIt) {
    const std::vector<int> keys = drawAndPlay();
    ASSERT_NE(openQuests(), nullptr);
    EXPECT_EQ(savedFile()["data"]["quest"]["finish"], false);
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    // Set back an hour, so that any write shows.
    std::filesystem::last_write_time(docPath(), std::filesystem::last_write_time(docPath()) - std::chrono::hours(1));
    const auto marked = std::filesystem::last_write_time(docPath());
    ASSERT_NE(openQuests(), nullptr);
    EXPECT_EQ(std::filesystem::last_write_time(docPath()), marked) << "written again over the same quests";

    // A quest played to its end while away: the next opening finds it finished and writes it.
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    auto& held = doc()->getDailyQuests();
    play(keys[2], held[keys[2]]->target);
    ASSERT_NE(openQuests(), nullptr);
    EXPECT_NE(std::filesystem::last_write_time(docPath()), marked);
    EXPECT_EQ(savedFile()["data"]["quest"]["finish"], false);
}

TEST_F(QuestDialogTest, ClaimingCreditsOnceStampsTheSealAndShakesTheScreen) {
    const std::vector<int> keys = drawAndPlay();
    DailyQuestDialog* dialog = openQuests();
    ASSERT_NE(dialog, nullptr);
    QuestPanel* panel = dialog->getPanel(0);
    const QuestDoc* quest = doc()->getDailyQuests()[keys[0]];
    std::unique_ptr<int[]> rewards(quests()->getRewards(quest->reward));
    ASSERT_NE(rewards, nullptr);
    int coins = 0, crystals = 0;
    for (int i = 0; i < 3; ++i) {
        if (rewards[i] == QuestModel::REWARD_ITEM_COIN) coins += rewards[3 + i];
        if (rewards[i] == QuestModel::REWARD_ITEM_CRYSTAL) crystals += rewards[3 + i];
    }
    const int coinsBefore = doc()->getCoin(), crystalsBefore = doc()->getCrystal();

    const eng::Vec2 claim = centreOf(panel->getClaimButton());
    app->tap(claim);
    EXPECT_EQ(doc()->getCoin(), coinsBefore + coins);
    EXPECT_EQ(doc()->getCrystal(), crystalsBefore + crystals);
    EXPECT_TRUE(quest->taked);
    EXPECT_FALSE(panel->getClaimButton()->isVisible());
    EXPECT_EQ(savedFile()["data"]["quest"]["daily"].dump().find("\"taked\":true") != std::string::npos, true);

    // The seal falls from the middle at ten times its size onto the panel.
    eng::Sprite* seal = panel->getTakeSeal();
    ASSERT_EQ(seal->getParent(), dialog->getPanelBackground());
    EXPECT_EQ(seal->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(seal->getScale(), 10.f);
    app->stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(seal->getScale(), 1.f);
    EXPECT_EQ(seal->getOpacity(), 255);
    EXPECT_NEAR(seal->getBoundingBox().getMidX(), panel->getBoundingBox().getMidX(), 1e-3f);
    EXPECT_GT(dialog->getShakeContainer()->getAmplitude(), 0.f);

    // A second tap is nothing: no credit and no save.
    std::filesystem::remove(docPath());
    app->tap(claim);
    panel->onTakeCallback();
    EXPECT_EQ(doc()->getCoin(), coinsBefore + coins);
    EXPECT_FALSE(std::filesystem::exists(docPath()));

    // Reopened, the taken quest shows its seal and no button.
    app->stepSeconds(1.f);
    dialog = openQuests();
    EXPECT_TRUE(dialog->getPanel(0)->getSeal()->isVisible());
    EXPECT_FALSE(dialog->getPanel(0)->getClaimButton()->isVisible());
    EXPECT_TRUE(dialog->getPanel(1)->getClaimButton()->isVisible());
}

TEST_F(QuestDialogTest, TheCountdownReachesZeroAndTheNextOpeningDrawsNewQuests) {
    const std::vector<int> keys = drawAndPlay();
    const long long drawn = doc()->getDailyQuestUpdateTime();
    DailyQuestDialog* dialog = openQuests();
    ASSERT_NE(dialog, nullptr);
    const int left = quests()->getQuestRefreshLeftDuration();
    ASSERT_GT(left, 1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    EXPECT_EQ(dialog->getCountdown()->getString(), expected);

    eng::Clock::advanceMillis((long long)(left - 1) * 1000);
    app->step();
    EXPECT_EQ(dialog->getCountdown()->getString(), "00:00:01");
    eng::Clock::advanceMillis(5000);
    app->step();
    EXPECT_EQ(dialog->getCountdown()->getString(), "00:00:00");
    // The open screen keeps its quests.
    EXPECT_EQ(doc()->getDailyQuestUpdateTime(), drawn);

    dialog = openQuests();
    EXPECT_EQ(doc()->getDailyQuestUpdateTime(), drawn + 86400);
    for (int i = 0; i < DailyQuestDialog::PANELS; ++i) {
        QuestPanel* panel = dialog->getPanel(i);
        EXPECT_FALSE(panel->getClaimButton()->isVisible()) << i;
        EXPECT_TRUE(panel->getProgressBackground()->isVisible()) << i;
        EXPECT_EQ(panel->getProgressBar()->getContentSize().width, 0.f) << i;
    }
    EXPECT_NE(dialog->getCountdown()->getString(), "00:00:00");
}

TEST_F(QuestDialogTest, BackAndTheBackKeyGoHome) {
    drawAndPlay();
    DailyQuestDialog* dialog = openQuests();
    ASSERT_NE(dialog, nullptr);
    app->tap(centreOf(dialog->getBackButton()));
    settle();
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);

    ASSERT_NE(openQuests(), nullptr);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    settle();
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);
}

// Opened, claimed (seal and shake under way) and left, the screen leaves the
// texture cache and the dispatcher's listeners as they were.
TEST_F(QuestDialogTest, OpeningAndClosingLeavesNothingBehind) {
    drawAndPlay();
    // A first visit loads the bitmap font's atlas, which stays cached for
    // the process like every font's.
    ASSERT_NE(openQuests(), nullptr);
    leaveScreen();
    const screens_test::HeldCounts before;
    for (int round = 0; round < 2; ++round) {
        DailyQuestDialog* dialog = openQuests();
        ASSERT_NE(dialog, nullptr);
        if (round == 0) {
            app->tap(centreOf(dialog->getPanel(1)->getClaimButton()));
            app->stepSeconds(0.2f);
        }
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before)) << "round " << round;
        EXPECT_EQ(screens_test::shownLayer()->getChildrenCount(), 0u);
    }
}

}  // namespace
