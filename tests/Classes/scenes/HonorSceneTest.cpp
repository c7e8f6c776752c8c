// The honor screen on the shipped game: the achievement cards after progress
// recorded through the rules, kept current by "dataupdate_honor", reused
// while the list scrolls; a stage reached is gained once; the back key; and
// the achievement banner over the home screen and over a battle.
#include "scenes/HonorScene.h"

#include <set>

#include "Base/LabelEx.h"
#include "Classes/scenes/HomeFixture.h"
#include "Model/EquipDoc.h"
#include "common/Constants.h"
#include "controllers/AchvController.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "battle/MainGameScene.h"
#include "common/TexturesConst.h"
#include "ui/AchieveView.h"
#include "ui/HonorItem.h"
#include "ui/HonorPanel.h"
#include "ui/ProgressBar.h"

namespace {

// Drives the honor screen and the achievement banner through the scene manager and reads back what
// the cards and banners show. Progress is added through the achievement controller, and it lands
// in the same document the cards are drawn from, so a test records kills and then inspects the
// nodes. The fixture makes a new player for each test, so the kill count starts at zero and the
// totals below add up within one test. Nodes are looked up again after a change, and frames must
// be stepped for slides, scrolling and banner times to move on.
constexpr int KILLS = AchvController::MONSTER_KILLED;  // stages at 500, 3000, 10000, 30000, 80000

class HonorTest : public home_test::HomeTest {
protected:
    AchvController* achv() { return AchvController::getInstance(); }
    // Null when another layer is shown after the two frames, so callers assert on the result
    // before using it.
    HonorScene* openHonor() {
        SceneManager::getInstance()->slideToHonorScene(SceneManager::TRANSITION_NONE);
        app->step(2);
        return dynamic_cast<HonorScene*>(screens_test::shownLayer());
    }
    // Searches the loaded cells alone: an achievement scrolled out of view has no cell and gives
    // null, although its record exists. The tests using it look while the list is still at its
    // top.
    static HonorItem* cardOf(HonorScene* honor, int id) {
        for (eng::TableViewCell* cell : honor->getPanel()->getTableView()->getLoadedCells())
            if (auto* item = dynamic_cast<HonorItem*>(cell); item && item->getAchvId() == id) return item;
        return nullptr;
    }
    // Looks at direct children of the scene, not of the layer in it, because a banner is laid over
    // whatever layer is running.
    static std::vector<AchieveView*> banners(eng::Node* scene) {
        std::vector<AchieveView*> found;
        for (eng::Node* child : scene->getChildren())
            if (auto* b = dynamic_cast<AchieveView*>(child)) found.push_back(b);
        return found;
    }
};

TEST_F(HonorTest, CardsShowEachAchievementAndFollowTheRecords) {
    auto& achvs = doc()->getAchvs();
    ASSERT_GE(achvs.size(), 4u);
    HonorScene* honor = openHonor();
    ASSERT_NE(honor, nullptr);
    eng::TableView* table = honor->getPanel()->getTableView();
    EXPECT_EQ(table->getNumberOfCells(), long(achvs.size()));
    // Two columns: the first two cards side by side, 14 apart.
    const eng::Rect first = table->getCellRect(0), second = table->getCellRect(1);
    EXPECT_FLOAT_EQ(first.getMinY(), second.getMinY());
    EXPECT_FLOAT_EQ(second.getMinX() - first.getMaxX(), HonorPanel::GAP);
    EXPECT_FLOAT_EQ(first.size.height, HonorPanel::CELL_HEIGHT);
    // The panel below the top bar, 10 apart.
    EXPECT_NEAR(honor->getTopBar()->getBoundingBox().getMinY() - honor->getPanel()->getBoundingBox().getMaxY(), 10.f,
                1e-3f);

    // Stage 0: dark stars, no current value, the first stage's reward next.
    HonorItem* card = cardOf(honor, KILLS);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getStarCount(), 5);
    EXPECT_EQ(card->getLitStars(), 0);
    EXPECT_EQ(card->getProgressLabel()->getString(), "0/500");
    EXPECT_FALSE(card->getCurrentValue()->isVisible());
    EXPECT_TRUE(card->getNextValue()->isVisible());
    EXPECT_NE(card->getDescLabel()->getString().find("500"), std::string::npos);
    EXPECT_EQ(card->getProgressBar()->getContentSize().width, 0.f);

    // Progress through the rules: the same card shows it without a rebuild,
    // and the stage is gained once however often it is passed.
    int gained = 0;
    // The listener counts gains, not calls: 600 passes the first threshold of 500, while the next
    // 10 make 610, still below 3000, and must send nothing.
    auto* listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Constants::EVENT_HONOR_ACHIEVE, [&](eng::EventCustom*) { ++gained; });
    achv()->addExp(KILLS, 600);
    achv()->addExp(KILLS, 10);
    // Removed before the large addition further down, whose gains are not meant for this count,
    // and before the captured local goes out of scope.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(achvs[KILLS]->evo_lv, 1);
    HonorItem* again = cardOf(honor, KILLS);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getLitStars(), 1);
    EXPECT_EQ(again->getProgressLabel()->getString(), "610/3000");
    EXPECT_TRUE(again->getCurrentValue()->isVisible());
    EXPECT_TRUE(again->getNextValue()->isVisible());
    // The expected text is built as the value template with its "#" replaced by the reward of
    // stage 1, the stage just gained.
    EXPECT_EQ(again->getCurrentValue()->getString(),
              StringManager::replace(StringManager::getInstance()->getAchvValue(KILLS),
                                     std::to_string(achv()->getRewardValue(KILLS, 1)), "#", 1));
    const float full = again->getProgressBackground()->getContentSize().width - 2.f;
    // The bar measures the whole count against the next threshold, not the part since the last
    // stage: 610 of 3000 fills about 20 per cent, where 110 of 2500 would fill about 4.
    EXPECT_NEAR(again->getProgressBar()->getContentSize().width, full * 610.f / 3000.f, 1e-3f);

    // The last stage: every star lit, no next value, a full bar.
    achv()->addExp(KILLS, 1000000);
    HonorItem* last = cardOf(honor, KILLS);
    // The total is now 1000610, past all five thresholds, so one call must climb from stage 1 to
    // stage 5.
    EXPECT_EQ(achvs[KILLS]->evo_lv, 5);
    EXPECT_EQ(last->getLitStars(), 5);
    EXPECT_FALSE(last->getNextValue()->isVisible());
    // The fill is capped: 1000610 against the last threshold of 80000 would be more than twelve
    // times the full width.
    EXPECT_FLOAT_EQ(last->getProgressBar()->getContentSize().width, full);
}

TEST_F(HonorTest, CellsAreReusedWhileTheListScrolls) {
    HonorScene* honor = openHonor();
    ASSERT_NE(honor, nullptr);
    eng::TableView* table = honor->getPanel()->getTableView();
    // The achievements' ids in the order of the document's container, which is the order the table
    // must show them in.
    const std::vector<int> ids = [&] {
        std::vector<int> v;
        for (auto& [id, r] : doc()->getAchvs()) v.push_back(id);
        return v;
    }();
    ASSERT_GT(table->getLoadedCells().size(), 0u);
    // There must be more achievements than loaded cells, otherwise nothing would have to be reused
    // and the test would prove nothing.
    ASSERT_LT(table->getLoadedCells().size(), ids.size());
    std::set<eng::TableViewCell*> seen;
    const eng::Rect view = table->getBoundingBox();
    // The first pass drags upwards to the end of the list, the second back down to its start.
    for (int pass = 0; pass < 2; ++pass) {
        const float dy = pass == 0 ? 60.f : -60.f;
        for (int step = 0; step < 20; ++step) {
            // Each drag is centred on the list: with dy 60 it runs from 120 below the middle to
            // 120 above it, in eight moves of 30.
            const eng::Vec2 from(view.getMidX(), view.getMidY() - dy * 2.f);
            app->touchDown(0, from);
            for (int i = 1; i <= 8; ++i) app->touchMove(0, eng::Vec2(from.x, from.y + dy * 4.f * float(i) / 8.f));
            app->touchUp(0, eng::Vec2(from.x, from.y + dy * 4.f));
            app->step(5);
            for (eng::TableViewCell* cell : table->getLoadedCells()) {
                seen.insert(cell);
                auto* item = dynamic_cast<HonorItem*>(cell);
                ASSERT_NE(item, nullptr);
                // A reused cell must have been refilled for its new index; one that kept its old
                // card would show another id here.
                EXPECT_EQ(item->getAchvId(), ids[size_t(cell->getIdx())]) << "cell " << cell->getIdx();
            }
        }
        if (pass == 0) {
            // A cell exists at an index while it is loaded, so a non-null last cell means the
            // drags got to the end.
            EXPECT_NE(table->cellAtIndex(long(ids.size()) - 1), nullptr) << "the end was not reached";
        }
    }
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    // Fewer cards than achievements were ever made.
    EXPECT_LT(seen.size(), ids.size());
}

TEST_F(HonorTest, TheBackKeySlidesHomeAndLeavesNothingBehind) {
    // A first visit loads the bitmap font's atlas, which stays cached for
    // the process like every font's.
    ASSERT_NE(openHonor(), nullptr);
    leaveScreen();
    // Counted with the empty layer up, the same state as at the comparison below, so the
    // difference is what one visit left.
    const screens_test::HeldCounts before;
    ASSERT_NE(openHonor(), nullptr);
    leaveScreen();
    EXPECT_TRUE(screens_test::nothingLeftBehind(before));

    ASSERT_NE(openHonor(), nullptr);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    settle();
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);
}

TEST_F(HonorTest, TheBannerShowsOnTheHomeScreenWithItsStarsAndGoes) {
    ASSERT_NE(openHome(), nullptr);
    // 3500 kills pass 500 and 3000 but not 10000, which gives the two lit stars expected below.
    achv()->addExp(KILLS, 3500);  // stage 2 of 5
    SceneManager::getInstance()->showHonor(KILLS);
    SceneManager::getInstance()->showHonor(KILLS);
    eng::Scene* scene = screens_test::shownScene();
    std::vector<AchieveView*> shown = banners(scene);
    ASSERT_EQ(shown.size(), 2u);
    AchieveView* banner = shown[1];
    EXPECT_EQ(banner->getLocalZOrder(), SceneManager::Z_HONOR);
    // Two banners for one achievement are neither merged nor stacked apart: both sit at the same
    // place.
    EXPECT_EQ(shown[0]->getPosition(), banner->getPosition());
    // 5 grooves and 2 stars, the rightmost groove 120 from the right edge.
    ASSERT_EQ(banner->getChildrenCount() >= 1, true);
    eng::Node* bg = banner->getChildren().at(0);
    std::vector<eng::Node*> grooves, stars;
    const std::string groove = TexturesConst::HONOR_STAR_GROOVE, star = TexturesConst::HONOR_STAR;
    for (eng::Node* child : bg->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (!sprite || !sprite->getTexture()) continue;
        const std::string key = eng::TextureCache::getInstance()->getTextureKey(sprite->getTexture());
        // The groove is tested first, so a groove whose key also contained the star's name would
        // not be counted as a star.
        if (key.find(groove) != std::string::npos) grooves.push_back(child);
        else if (key.find(star) != std::string::npos) stars.push_back(child);
    }
    EXPECT_EQ(grooves.size(), 5u);
    EXPECT_EQ(stars.size(), 2u);
    // Bounding boxes are in the background's own space, so the largest right edge can be set
    // against its width.
    float right = 0.f;
    for (eng::Node* g : grooves) right = std::max(right, g->getBoundingBox().getMaxX());
    EXPECT_NEAR(bg->getContentSize().width - right, 120.f, 1e-3f);

    app->stepSeconds(3.f);
    // Still there at 3.0 seconds and gone by 3.2, which pins the banner's time on screen between
    // the two.
    EXPECT_EQ(banners(scene).size(), 2u);
    app->stepSeconds(0.2f);
    EXPECT_TRUE(banners(scene).empty());
}

TEST_F(HonorTest, AStageReachedInABattleShowsItsBannerOverTheBattle) {
    // The home screen is not opened here, so the tutorial is marked as seen by hand.
    doc()->getNewbieSaver()->seeTutorial(home_test::FIRST_TUTORIAL);
    MainGameScene* battle = battle_stage::startStage(*app, 5);
    ASSERT_NE(battle, nullptr);
    // Nothing calls showHonor in this test: the banner has to come from reaching the stage at 500.
    achv()->addExp(KILLS, 600);
    eng::Scene* scene = screens_test::shownScene();
    ASSERT_EQ(banners(scene).size(), 1u);
    app->stepSeconds(3.2f);
    EXPECT_TRUE(banners(scene).empty());
    battle_stage::leaveBattle(*app);
}

}  // namespace
