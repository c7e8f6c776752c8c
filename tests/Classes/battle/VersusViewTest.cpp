// The player's view of a versus battle against a downloaded record, on the
// shipped game run headless: the panel names the player after the save
// document and the opponent after its record, the opponent's bar follows
// the opponent's wall as the record moves it, and the opponent's frame is
// drawn over everything on the player's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "battle/BattlePanel.h"
#include "battle/MainGameUI.h"
#include "battle/MonsterCtrl.h"
#include "engine/draw/ProgressTimer.h"
#include "sprite/wall/Vigilor.h"
#include "support/BattleTest.h"
#include "support/VersusRecord.h"

namespace {

class VersusViewTest : public battle_stage::BattleTest {
protected:
    // The opponent "Rival" lost 120, then 80 hit points and healed 30; the
    // player is "Ada" in the save document.
    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(battle_stage::placeOpponentRecord("Rival", {{500, -120}, {1500, -80}, {2500, 30}}, 120));
        GameDocument::getInstance()->setPlayerName("Ada");
        scene = battle_stage::startStage(app, battle_stage::VERSUS_STAGE, 3000, nullptr, 1);
        ASSERT_NE(scene, nullptr);
        opponent = battle_stage::opponent();
        ASSERT_NE(opponent, nullptr);
        panel = scene->getGameUI()->getBattlePanel();
        ASSERT_NE(panel, nullptr);
        app.step();
        ASSERT_TRUE(panel->isInitialised());
    }

    MainGameScene* scene = nullptr;
    MainGameScene* opponent = nullptr;
    BattlePanel* panel = nullptr;
};

TEST_F(VersusViewTest, ThePlayerIsNamedAfterTheSaveDocumentAndTheOpponentAfterItsRecord) {
    EXPECT_EQ(panel->getSide(0).nameLabel->getString(), "Ada");
    EXPECT_EQ(panel->getSide(1).nameLabel->getString(), "Rival");
}

// The bar slides after every recorded change and settles on the wall's
// hit points, never past them; a blow that the record does not hold moves
// neither the opponent's wall nor its bar.
TEST_F(VersusViewTest, TheOpponentsBarFollowsTheOpponentsWall) {
    Vigilor* wall = opponent->getVigilor();
    const BattlePanel::Side& side = panel->getSide(1);
    ASSERT_EQ(wall->getFullHp(), 500);
    EXPECT_EQ(side.nameLabel->getString(), "Rival");
    struct Due {
        float seconds;
        int hp;
    };
    for (const Due& due : {Due{1.f, 380}, Due{2.f, 300}, Due{3.f, 330}}) {
        const int from = side.shownHp;
        int lowest = from, highest = from;
        ASSERT_TRUE(battle_stage::stepUntil(
            app,
            [&] {
                lowest = std::min(lowest, side.shownHp);
                highest = std::max(highest, side.shownHp);
                return opponent->getGameTime() >= due.seconds && side.shownHp == wall->getHp();
            },
            5.f));
        EXPECT_EQ(wall->getHp(), due.hp) << "at " << due.seconds << " s";
        EXPECT_EQ(side.hpLabel->getString(), std::to_string(due.hp) + "/500");
        EXPECT_FLOAT_EQ(side.hpBar->getPercentage(), 100.f * float(due.hp) / 500.f);
        EXPECT_GE(lowest, std::min(from, due.hp)) << "the bar slid past the wall";
        EXPECT_LE(highest, std::max(from, due.hp)) << "the bar slid past the wall";
    }
    // The player's side is untouched by the opponent's changes.
    EXPECT_EQ(panel->getSide(0).shownHp, scene->getVigilor()->getHp());

    wall->beHit(200, 300.f, 166.f);
    app.step(30);
    EXPECT_EQ(wall->getHp(), 330);
    EXPECT_EQ(side.hpLabel->getString(), "330/500");
}

// Whatever walks or flies on the player's field, the opponent's view (its
// clip, then its frame) is drawn after it, at the field's top right.
TEST_F(VersusViewTest, TheOpponentsFrameIsDrawnOverThePlayersField) {
    eng::Node* frame = scene->getRemoteFrame();
    eng::Node* clip = scene->getRemoteClip();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(clip, nullptr);
    ShakeContainer* field = scene->getShakeContainer();
    ASSERT_EQ(frame->getParent(), field);
    const eng::Rect box = frame->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), field->getContentSize().width);
    EXPECT_FLOAT_EQ(box.getMaxY(), field->getContentSize().height);

    int checks = 0;
    size_t mostMonsters = 0;
    for (int second = 0; second < 40; ++second) {
        app.step(60);
        mostMonsters = std::max(mostMonsters, scene->getMonsterCtrl()->getMonsters().size());
        std::vector<eng::Node*> order;
        field->appendInDrawingOrder(order);
        std::vector<eng::Node*> view;
        clip->appendInDrawingOrder(view);
        frame->appendInDrawingOrder(view);
        // The view's nodes close the field's drawing, clip first.
        ASSERT_GE(order.size(), view.size());
        const std::vector<eng::Node*> tail(order.end() - std::ptrdiff_t(view.size()), order.end());
        ASSERT_EQ(tail, view) << "a node of the field is drawn after the opponent's view at " << second << " s";
        ++checks;
        if (scene->isGameOver()) break;
    }
    EXPECT_GT(checks, 5);
    EXPECT_GT(mostMonsters, 3u) << "no monsters came to be drawn under the frame";
}

}  // namespace
