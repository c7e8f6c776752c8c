#pragma once
// The base of the tests that play a stage of the shipped game headless: a
// new player on the shipped content with empty pools, and the battle left
// (its scene gone, the monster models cleared) after each test.
#include <gtest/gtest.h>

#include "Classes/Model/ModelFixture.h"
#include "common/RecycleManager.h"
#include "engine/testkit/HeadlessApp.h"
#include "sprite/monster/MonsterCenter.h"
#include "support/BattleStage.h"

namespace battle_stage {

class BattleTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(useShippedContent());
        newPlayer();
        RecycleManager::getInstance()->releaseRecycle();
    }
    void TearDown() override {
        leaveBattle(app);
        MonsterCenter::getInstance()->clear();
        ModelTest::TearDown();
    }

    eng::testkit::HeadlessApp app;
};

}  // namespace battle_stage
