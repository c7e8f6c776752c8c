/*
 * Checks how BattleModel builds the numbers of one battle from the player's equipment, research,
 * skills, souls and achievements. A test prepares the player first, then calls initBattleInfo to
 * choose the stage and init to compose the attributes, and reads them through getters. The flag on
 * most getters picks the side: false for the player, true for the opponent. Later tests cover
 * stage rows, rewards, scenes and cups, a versus stage that is refused, and what clear leaves
 * behind.
 */
#include "Model/BattleModel.h"

#include <gtest/gtest.h>

#include "Model/BattleRecordModel.h"
#include "Model/PlayerModel.h"
#include "config/StageInfoConfigItem.h"
#include "controllers/SkillController.h"
#include "engine/base/Log.h"
#include "support/BattleFixture.h"
#include "utils/SystemRandom.h"

namespace {

class BattleModelTest : public battle_test::BattleTest {};

TEST_F(BattleModelTest, ComposesTheEquippedPiecesResearchSoulsAndPassives) {
    equipForBattle();
    battle()->initBattleInfo(1, 0, 0);
    ASSERT_TRUE(battle()->init());

    const EquipAttribute* bow = battle()->getEquipAttr(11, false);
    ASSERT_NE(bow, nullptr);
    // 80 of form 112, 30 of the bow research, 20 of the soul.
    EXPECT_EQ(bow->atk, 130);
    // The soul's speed; passive 241 raises the speed rate.
    EXPECT_EQ(bow->agility, 1300 + 10);
    EXPECT_EQ(bow->speed_rate, 150);
    // Skill 222 sets 100; the soul of a wind bow adds 30.
    EXPECT_EQ(bow->fatal, 130);
    // Repel is checked here as part of the composed bow, next to the values that are traced by
    // their sources.
    EXPECT_EQ(bow->repel, 7);
    // Skill 223 at evolution 2 gives 3 arrows per shot.
    EXPECT_EQ(bow->multiple, 3);
    EXPECT_EQ(bow->multipleRate, 500);

    const EquipAttribute* turret = battle()->getEquipAttr(21, false);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->atk, 30 + 40) << "the magic's damage is added to every turret";

    const WallAttribute* wall = battle()->getWallAttr(false);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->hp, 1000);
    EXPECT_EQ(wall->def, 50);
    EXPECT_EQ(wall->hp_rec, 5);
    const MagicAttribute* magic = battle()->getMagicAttr(false);
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->damage, 40);
    EXPECT_EQ(magic->mp, 300);
    EXPECT_EQ(magic->mp_rec, 15);
    EXPECT_EQ(magic->cdReduce, 250);

    // Cool-downs: 250 thousandths off the active skills only.
    EXPECT_FLOAT_EQ(battle()->getSkillAttr(111, false)->cd, 4.5f);
    // A quarter off 8 seconds leaves 6. Passive 241 below keeps its 8 whole, because the reduction
    // is for active skills.
    EXPECT_FLOAT_EQ(battle()->getSkillAttr(113, false)->cd, 6.0f);
    EXPECT_FLOAT_EQ(battle()->getSkillAttr(241, false)->cd, 8.0f);
    // 113 paralyses 4 s at evolution 1; the turret's passive 116 adds half.
    const SkillAttribute* paralysis = battle()->getSkillAttr(113, false);
    EXPECT_TRUE(paralysis->hasDebuff);
    EXPECT_FLOAT_EQ(paralysis->duration, 6.0f);
    // Locked skills and other pieces' skills are not in the battle.
    EXPECT_EQ(battle()->getSkillAttr(112, false), nullptr);
    EXPECT_EQ(battle()->getSkillAttr(121, false), nullptr);
    // The count catches a skill that slipped in without being looked up by id above.
    EXPECT_EQ(battle()->getSkills().size(), 12u);

    // The record holds the set-up.
    const BattleRecordModel* record = battle()->getBattleRecordModel();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getEquippedInfo(1, 0), 11);
    EXPECT_EQ(record->getEquippedInfo(2, 0), 21);
    // Compared as pointers: the player's record hands out the model's own objects, not copies. A
    // change to how long the model keeps them therefore affects the record too.
    EXPECT_EQ(record->getEquipAttribute(11), bow);
    EXPECT_EQ(record->getWallAttr(), wall);
    ASSERT_NE(record->getSkillDoc(223), nullptr);
    EXPECT_EQ(record->getSkillDoc(223)->evo_lv, 2);
}

TEST_F(BattleModelTest, BowResearchSoulAndAchievementsAddToTheBows) {
    equipForBattle();
    data()->unlockSoul(33);
    // The achievements are changed before the battle is set up, because init reads them while it
    // composes the attributes.
    doc()->getAchvs().at(113)->evo_lv = 1;  // reward value 1: +10 damage rate on bows
    doc()->getAchvs().at(114)->evo_lv = 1;  // +10 on every skill
    battle()->initBattleInfo(1, 0, 0);
    battle()->init();
    const EquipAttribute* bow = battle()->getEquipAttr(11, false);
    // Skill 223 gives 3 arrows at evolution 2, and the soul makes it 4.
    EXPECT_EQ(bow->multiple, 4) << "the research soul adds one arrow";
    EXPECT_EQ(bow->damageRate, 10 + 40);
    EXPECT_EQ(battle()->getEquipAttr(21, false)->damageRate, 0) << "113 is for bows only";
    for (const auto& [id, skill] : battle()->getSkills()) EXPECT_EQ(skill->damageRate, 10) << id;
}

TEST_F(BattleModelTest, WithoutResearchSkillsTheDefaultsHold) {
    // The three research pieces are in place but none of their skills is unlocked, so the numbers
    // below are the starting ones: regeneration 10 instead of 15, no defence, and one arrow per
    // shot.
    setEquip(31, 311, 1);
    setEquip(32, 321, 1);
    setEquip(33, 331, 1);
    battle()->initBattleInfo(1, 0, 0);
    battle()->init();
    EXPECT_EQ(battle()->getMagicAttr(false)->mp_rec, 10);
    EXPECT_EQ(battle()->getWallAttr(false)->def, 0);
    const EquipAttribute* bow = battle()->getEquipAttr(11, false);
    ASSERT_NE(bow, nullptr) << "a new player has bow 11 in slot 0";
    EXPECT_EQ(bow->multiple, 1);
    // No turret was equipped here, and an empty slot gives null, not an attribute full of zeros.
    EXPECT_EQ(battle()->getEquipAttr(21, false), nullptr);
}

TEST_F(BattleModelTest, NormalStageSetUp) {
    const struct {
        int stage;
        int row;       // the stage row used
        int scene;     // -1: drawn
        int reward;
        bool boss;
    } cases[] = {
        {1, 1, 2, 7, false},
        {21, 21, 1, 7, true},
        {25, 21, 1, 7, false},  // no row: the last one below; its own custom rows decide the boss
        {30, 30, -1, 8, false},
        {9999, 500, 0, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        battle()->initBattleInfo(c.stage, 0, 0);
        // Set between initBattleInfo and init on purpose: the zero expected below shows that init
        // itself drops the extra list.
        battle()->setExtraRewardId(3);
        battle()->init();
        ASSERT_NE(battle()->getNormalStageConfig(), nullptr);
        EXPECT_EQ(battle()->getNormalStageConfig()->getConfigId(), c.row);
        EXPECT_EQ(battle()->getRewardId(), c.reward);
        EXPECT_EQ(battle()->getExtraRewardId(), 0) << "a new battle forgets the extra list";
        EXPECT_EQ(battle()->isBossStage(), c.boss);
        if (c.scene >= 0) {
            EXPECT_EQ(battle()->getSceneId(false), c.scene);
        } else {
            EXPECT_GE(battle()->getSceneId(false), 0);
            // A draw can give 0 to 4, so just the range can be checked here; the exact scene is
            // checked after the loop with a fixed seed.
            EXPECT_LT(battle()->getSceneId(false), 5);
        }
    }
    // A drawn scene follows the non-replayed generator.
    SystemRandom::srand48(77);
    // The expected scene uses up the first draw after seeding with 77. The generator is then
    // seeded again so that setSceneId(0) makes that same draw; any other draw in between would
    // break the match.
    const long expected = SystemRandom::lrand48() % 5;
    SystemRandom::srand48(77);
    battle()->setSceneId(0);
    EXPECT_EQ(battle()->getSceneId(false), expected);
    battle()->setExtraRewardId(6);
    // A zero is ignored and the 6 stays. The list goes back to 0 when a new battle is set up, as
    // the loop above shows.
    battle()->setExtraRewardId(0);
    EXPECT_EQ(battle()->getExtraRewardId(), 6);
}

TEST_F(BattleModelTest, VersusSetUpAndCups) {
    battle()->initBattleInfo(101, 1, 1);
    ASSERT_TRUE(battle()->init());
    EXPECT_EQ(battle()->getSceneId(false), 3);
    EXPECT_EQ(battle()->getRewardId(), 9);
    EXPECT_EQ(battle()->getBattleVirtualModel(), nullptr) << "no downloaded record";
    // The -1 tells a missing opponent apart from one who has earned 0 cups.
    EXPECT_EQ(battle()->getCups(true), -1);
    EXPECT_EQ(battle()->getEquipAttr(11, true), nullptr);
    EXPECT_EQ(battle()->getWallAttr(true), nullptr);
    // Level 1, capacity 40 (the base time): 0 cups.
    EXPECT_EQ(battle()->getCups(false), 0);
    // Each second above the base of 40 is worth a cup: 55 - 40 = 15. The capacity is read when
    // asked for, so no new init is needed.
    doc()->setBattleCapacity(1, 55);
    EXPECT_EQ(battle()->getCups(false), 15);
}

TEST_F(BattleModelTest, AVersusStageWithoutARowIsRefusedAtOnceWithOneLogLine) {
    equipForBattle();
    // A normal stage's id and ids past the versus table.
    for (int stage : {1, 111, 199}) {
        SCOPED_TRACE(stage);
        // Each round first sets up a valid versus battle, so there is something that the refusal
        // has to throw away.
        battle()->initBattleInfo(101, 1, 1);
        ASSERT_TRUE(battle()->init());
        // The capture starts after the valid set-up, because the whole log text is compared below
        // and a second line would fail the test.
        eng::LogCapture log;
        battle()->initBattleInfo(stage, 1, 1);
        EXPECT_FALSE(battle()->init());
        EXPECT_EQ(log.text(), "BattleModel: no \"battle\" row for versus stage " + std::to_string(stage) +
                                  "; the battle is refused\n");
        // Nothing of the battle before it is left to fight with.
        EXPECT_EQ(battle()->getBattleRecordModel(), nullptr);
        EXPECT_EQ(battle()->getEquipAttr(11, false), nullptr);
        EXPECT_EQ(battle()->getWallAttr(false), nullptr);
        EXPECT_EQ(battle()->getRewardId(), 0);
    }
}

TEST_F(BattleModelTest, ClearDropsEverything) {
    equipForBattle();
    // Stage 21 is a boss stage with a row of its own, so the false and the null expected after
    // clear are real changes.
    battle()->initBattleInfo(21, 0, 0);
    battle()->init();
    battle()->clear();
    EXPECT_EQ(battle()->getEquipAttr(11, false), nullptr);
    EXPECT_EQ(battle()->getSkillAttr(111, false), nullptr);
    EXPECT_EQ(battle()->getWallAttr(false), nullptr);
    EXPECT_EQ(battle()->getBattleRecordModel(), nullptr);
    EXPECT_FALSE(battle()->isBossStage());
    EXPECT_EQ(battle()->getNormalStageConfig(), nullptr);
    EXPECT_EQ(battle()->getStageId(false), 21) << "the menus' choice stays";
}

}  // namespace
