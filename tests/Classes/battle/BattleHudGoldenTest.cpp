// Battle frames drawn as the game draws them. At half the design size: the
// heads-up display over stage 2, the pause panel shown and the resistance
// hint on top. At the design size, where the panel's names can be read: a
// versus battle, the opponent's frame over the player's field and the panel
// with both names and the opponent's bar where its record brought it.
// Catches a layout or picture change in any of them.
#if VIGILOR_WITH_GLES
#include <memory>

#include "Classes/Model/ModelFixture.h"
#include "battle/PausePanel.h"
#include "battle/ResistPopup.h"
#include "common/RecycleManager.h"
#include "common/StringManager.h"
#include "engine/gles/GlesTestSupport.h"
#include "support/BattleStage.h"
#include "support/MesaLeakSuppressions.h"
#include "support/ShippedGolden.h"
#include "support/VersusRecord.h"

namespace {

class BattleHudGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(512, 307);
    }
};

TEST_F(BattleHudGolden, DisplayPausePanelAndResistHint) {
    MainGameScene* scene = battle_stage::startStage(*app, 2, 3000, nullptr, 0, true);
    ASSERT_NE(scene, nullptr);
    ResistPopup* popup = nullptr;
    for (int i = 0; i < 300 && !popup; ++i) {
        app->step();
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* p = dynamic_cast<ResistPopup*>(child)) popup = p;
    }
    ASSERT_NE(popup, nullptr) << "the hint did not open";
    // The panel under the hint, as when the player pauses with it open.
    scene->getPausePanel()->setVisible(true);
    app->step(30);
    eng::gles::test::expectGoldenFrame(surface, "battle_hud");
}

class VersusViewGolden : public BattleHudGolden {
protected:
    // The versus frame: monsters on both fields, a frog of the player's
    // coming out from under the opponent's frame.
    static constexpr int VERSUS_SECONDS = 16;
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
    }
};

TEST_F(VersusViewGolden, OpponentsFrameOverThePlayersFieldWithBothNames) {
    ASSERT_TRUE(battle_stage::placeOpponentRecord("Rival", {{2000, -150}, {6000, -60}}, 120));
    GameDocument::getInstance()->setPlayerName("Ada");
    MainGameScene* scene = battle_stage::startStage(*app, battle_stage::VERSUS_STAGE, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getRemoteFrame(), nullptr);
    app->step(60 * VERSUS_SECONDS);
    eng::gles::test::expectGoldenFrame(surface, "battle_versus");
}

}  // namespace
#endif
