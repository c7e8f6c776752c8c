// The menus' turret picture from the shipped pack: the pedestal under the
// turret, the stone on top, and another form's pictures after loadData.
#include <gtest/gtest.h>

#include "Classes/Model/ModelFixture.h"
#include "common/GameResources.h"
#include "controllers/EquipController.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "sprite/weapon/TurretSprite.h"
#include "support/BattleStage.h"

namespace {

// The headless app is a member, so it is already constructed when SetUp() runs. The shipped
// content is loaded before the new player is made, and a failed load ends SetUp() at that
// assertion.
class TurretSpriteTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
    }
    eng::testkit::HeadlessApp app;
};

TEST_F(TurretSpriteTest, StacksPedestalTurretAndStoneAndLoadsAnotherForm) {
    TurretSprite* sprite = TurretSprite::create();
    ASSERT_NE(sprite, nullptr);
    const float pedestalTop = sprite->getPedestal()->getBoundingBox().getMaxY();
    EXPECT_FLOAT_EQ(sprite->getPedestal()->getBoundingBox().getMinY(), 0.f);
    EXPECT_FLOAT_EQ(sprite->getTurret()->getBoundingBox().getMaxY(), pedestalTop);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height,
                    sprite->getPedestal()->getContentSize().height + sprite->getTurret()->getContentSize().height);

    // An equipment id and a form are joined as id * 10 + form, here 213, before the model is
    // looked up.
    const int model = EquipController::getInstance()->getModelId(21 * 10 + 3);
    eng::SpriteFrame* before = sprite->getTurret()->getSpriteFrame();
    sprite->loadData(21, 3);
    // If the lookup gives the default picture for this form, the frame would rightly stay the
    // same, so the comparison is made just for a different picture.
    if (GameResources::getTurretImg(model) != TurretSprite::DEFAULT_TURRET) {
        EXPECT_NE(sprite->getTurret()->getSpriteFrame(), before);
    }
    // Measured after loadData(), so the stone must have been placed again on the top edge of the
    // newly loaded turret.
    EXPECT_FLOAT_EQ(sprite->getMagicStone()->getBoundingBox().getMinY(),
                    sprite->getTurret()->getBoundingBox().getMaxY());
}

}  // namespace
