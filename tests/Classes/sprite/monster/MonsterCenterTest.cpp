// The model file reader and the monster factory.
#include <gtest/gtest.h>

#include "config/ConfigsManager.h"
#include "config/MonsterConfig.h"
#include "support/MonsterFixture.h"
#include "utils/FileHelper.h"

using namespace monster_test;

namespace {

// Clears the shared center first, so model 777 is the only one it holds afterwards. The model goes
// through dump() and loadText(), so each call runs the real text parser. A failed load is only
// recorded here and the lookup still runs, so callers check for null before using the result.
MonsterSpriteProperty* readOne(const json& model) {
    MonsterCenter::getInstance()->clear();
    EXPECT_TRUE(MonsterCenter::getInstance()->loadText(json{{"777", model}}.dump()));
    return MonsterCenter::getInstance()->getSpriteProperty(777);
}

TEST(MonsterCenterTest, ReadsPointsSizesAndFlagsWithTheirDefaults) {
    MonsterSpriteProperty* p = readOne({{"anchor", {{"x", 0.5}, {"y", 0.25}}},
                                        {"shadow", {{"x", 0.4}}},
                                        {"cast", {{"x", 0.1}, {"y", 0.9}}},
                                        {"bodysize", {{"w", 0.6}}},
                                        {"wait_action", true},
                                        {"path", "images/m"},
                                        {"init_img", "m_001.png"}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getAnchorPos(), PointF(0.5f, 0.25f));
    EXPECT_EQ(p->getShadowPos(), PointF(0.4f, 0.f));  // a missing "y" reads as 0
    EXPECT_EQ(p->getBloodPos(), PointF(0.5f, 1.f));   // no "blood": the default
    EXPECT_EQ(p->getAttackPos(), PointF(0.f, 0.f));
    EXPECT_TRUE(p->getHasCast());
    EXPECT_EQ(p->getCastPos(), PointF(0.1f, 0.9f));
    // "bodysize" gives only "w", so the width is 0.6 and the missing "h" reads as 0, as with a
    // point's missing "y".
    EXPECT_FLOAT_EQ(p->getBodySize().width, 0.6f);
    EXPECT_FLOAT_EQ(p->getBodySize().height, 0.f);
    EXPECT_TRUE(p->getIsWaitAction());
    EXPECT_EQ(p->getPath(), "images/m");
    EXPECT_EQ(p->getInitImage(), "m_001.png");
    // The flag depends on "cast" being present: an empty model has none. This call clears the
    // center again, so it comes after the last use of p.
    EXPECT_FALSE(readOne(json::object())->getHasCast());
}

TEST(MonsterCenterTest, AnimationsGiveNumberedFramesAndTheSharedDeathStandsIn) {
    MonsterSpriteProperty* p = readOne({{"animations",
                                         {{"move", {{"name", "walk"}, {"index", 3}, {"count", 4}, {"delay", 0.125}}},
                                          {"hit", {{"name", "hit"}, {"index", 1}, {"count", 2}}},
                                          {"wait", {{"name", "idle"}, {"index", 1}, {"count", 0}}},
                                          {"attack_raise", {{"name", "atk"}, {"index", 1}, {"count", 1}}}}}});
    ASSERT_NE(p, nullptr);
    // Numbering starts at "index" and runs for "count" frames, padded to three digits: index 3 and
    // count 4 give 003 to 006, the last being 3 + 4 - 1.
    EXPECT_EQ(p->getFrames(MONSTER_STATUS_MOVING),
              (std::vector<std::string>{"walk_003.png", "walk_004.png", "walk_005.png", "walk_006.png"}));
    EXPECT_FLOAT_EQ(p->getDelay(MONSTER_STATUS_MOVING), 0.125f);
    // A count of 0 gives an empty list, even though the animation has a name and an index.
    EXPECT_TRUE(p->getFrames(MONSTER_STATUS_IDLE).empty());
    EXPECT_EQ(p->getFrames(MONSTER_STATUS_ATTACK_RAISE), (std::vector<std::string>{"atk_001.png"}));
    // "hit" belongs to no monster status, so its frames must not turn up under another one.
    // rfind("hit", 0) returns 0 only when the name begins with "hit".
    for (int status = 0; status < MonsterSpriteProperty::ANIMATION_COUNT; ++status) {
        for (const std::string& frame : p->getFrames(status)) EXPECT_NE(frame.rfind("hit", 0), 0u) << frame;
    }
    EXPECT_FALSE(p->getOwnDieAnimation());
    // The model has no death animation of its own, so it gets eight shared frames at 0.1 s each.
    // The size is asserted first because front() and back() need a list that isn't empty.
    ASSERT_EQ(p->getFrames(MONSTER_STATUS_DEAD).size(), 8u);
    EXPECT_EQ(p->getFrames(MONSTER_STATUS_DEAD).front(), "die_effect_001.png");
    EXPECT_EQ(p->getFrames(MONSTER_STATUS_DEAD).back(), "die_effect_008.png");
    EXPECT_FLOAT_EQ(p->getDelay(MONSTER_STATUS_DEAD), 0.1f);

    // No "animations" at all: still the shared death.
    MonsterSpriteProperty* bare = readOne(json::object());
    EXPECT_FALSE(bare->getOwnDieAnimation());
    EXPECT_EQ(bare->getFrames(MONSTER_STATUS_DEAD).size(), 8u);
    EXPECT_TRUE(bare->getFrames(99).empty());
}

TEST(MonsterCenterTest, ALaterModelReplacesTheEarlierAndBadFilesChangeNothing) {
    MonsterCenter* center = MonsterCenter::getInstance();
    center->clear();
    // "5" and "005" are different JSON keys but the same model number, so one entry remains, with
    // the path of the later key.
    ASSERT_TRUE(center->loadText(R"({"5": {"path": "a"}, "005": {"path": "b"}})"));
    ASSERT_EQ(center->getProperties().size(), 1u);
    EXPECT_EQ(center->getSpriteProperty(5)->getPath(), "b");
    EXPECT_EQ(center->getSpriteProperty(6), nullptr);
    // The capture must exist before the failing loads so that it collects their messages.
    eng::LogCapture logs;
    EXPECT_FALSE(center->loadText("[1, 2]"));
    EXPECT_FALSE(center->loadText("{\"5\": "));
    EXPECT_FALSE(center->loadData("/no/such/model.cfg"));
    // An array at the top level, cut-off text and a missing path each return false, and the count
    // stays at 1 because a failed load doesn't empty the center.
    EXPECT_EQ(center->getProperties().size(), 1u);
    EXPECT_TRUE(logs.contains("model file"));
}

TEST(MonsterCenterTest, TheShippedModelFileHasAModelForEveryMonsterKind) {
    MonsterCenter* center = MonsterCenter::getInstance();
    // Models left by an earlier test could hide a gap in the shipped file.
    center->clear();
    ASSERT_TRUE(center->loadData(VIGILOR_SOURCE_DIR "/Resources/data/model.cfg"));
    ASSERT_TRUE(ConfigsManager::getInstance()->init()->load(
        FileHelper::read(VIGILOR_SOURCE_DIR "/Resources/data/data.json").c_str()));
    // The lookup uses the row's model id, not its kind, and the message names the kind whose model
    // is missing.
    for (const MonsterConfigItem* row : MonsterConfig::getConfig()->getItems())
        EXPECT_NE(center->getSpriteProperty(row->getModelId()), nullptr) << "kind " << row->getConfigId();
    center->clear();
}

class MonsterFactoryTest : public MonsterFieldTest {};

TEST_F(MonsterFactoryTest, MakesMonstersOfKnownKindsOnly) {
    eng::LogCapture logs;
    EXPECT_EQ(MonsterCenter::getInstance()->createMonster(4242, PointF(), 1, 1), nullptr);  // no row
    EXPECT_EQ(MonsterCenter::getInstance()->createMonster(9031, PointF(), 1, 1), nullptr);  // no model 950
    Monster* m = spawn(9021, PointF(300.f, 100.f), 77, 8);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getModelId(), 902);
    // The monster points at the center's own property object, not at a copy.
    EXPECT_EQ(m->getSpriteProperty(), MonsterCenter::getInstance()->getSpriteProperty(902));
    EXPECT_EQ(m->getHp(), 77);
    EXPECT_EQ(m->getMonsterID(), -1);
    EXPECT_EQ(m->getBossID(), -1);
    EXPECT_EQ(m->getSecondAttackMode(), 1);
    EXPECT_FLOAT_EQ(m->getSprite()->getAnchorPoint().y, 0.1f);
    // Origin at the foot point: the picture sits (anchor - shadow) x its size up.
    EXPECT_FLOAT_EQ(m->getSprite()->getPositionY(), 8.f);

    // This scale is static, so it is set before the spawn and put back to 1 for later tests. An
    // ASSERT between the two assignments could return early and leave it at 2.
    Monster::s_bodySize = 2.f;
    Monster* big = spawn(9011);
    EXPECT_FLOAT_EQ(big->getSprite()->getScale(), 2.f);
    EXPECT_FLOAT_EQ(big->getShadow()->getScale(), 2.f);
    Monster::s_bodySize = 1.f;

    // This takes a model id (901), not a kind (9011), and makes a picture that belongs to no
    // monster.
    MonsterSprite* picture = MonsterCenter::getInstance()->createMonsterSprite(901);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getMonster(), nullptr);
    EXPECT_EQ(MonsterCenter::getInstance()->createMonsterSprite(950), nullptr);
}

TEST_F(MonsterFactoryTest, TutorialRowsOfAStageComeInTableOrder) {
    // The stage 4 row sits between the two stage 3 rows, so the result must skip it and still keep
    // their order.
    config_test::loadFresh({{"tutorial_resist", json::array({{{"stage", 3}, {"monster", 9011}, {"body_rate", 1.5}},
                                                             {{"stage", 4}, {"monster", 9012}, {"body_rate", 1.0}},
                                                             {{"stage", 3}, {"monster", 9021}, {"body_rate", 0.5}}})}});
    const auto rows = MonsterCenter::getInstance()->getTutorialByStageId(3);
    ASSERT_EQ(rows.size(), 2u);
    // Pairs compare exactly, which works here because 1.5 and 0.5 have exact float values.
    EXPECT_EQ(rows[0], std::make_pair(9011, 1.5f));
    EXPECT_EQ(rows[1], std::make_pair(9021, 0.5f));
    EXPECT_TRUE(MonsterCenter::getInstance()->getTutorialByStageId(9).empty());
}

}  // namespace
