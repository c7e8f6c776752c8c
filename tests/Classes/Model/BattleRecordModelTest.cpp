/*
 * Checks the battle record as JSON text and as a gzip file, from writing to reading it back as the
 * opponent's side. One helper records a fixed versus battle, and the tests use its text as the
 * valid sample. Files go through the service's download path, where BattleModel::parse picks them
 * up and, when its flag is true, removes them. Two tables of spoiled records and broken files then
 * check that each refusal logs one line and leaves no opponent behind.
 */
#include "Model/BattleRecordModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "battle/RandomManager.h"
#include "controllers/SkillController.h"
#include "engine/base/Log.h"
#include "support/BattleFixture.h"

namespace {

using battle_test::json;

class BattleRecordModelTest : public battle_test::BattleTest {
protected:
    // The player's versus battle on map 1 with a few recorded events.
    std::string recordedText() {
        // Equipment comes before init, which composes the attributes and creates the record that
        // the events below go into. The battle stays in the model afterwards, so a test can still
        // call save on it.
        equipForBattle();
        battle()->initBattleInfo(101, 1, 1);
        battle()->init();
        BattleRecordModel* record = battle()->getBattleRecordModel();
        // 2^53 is 9007199254740992, and this seed is one more, the first whole number that a
        // double cannot hold. A trip through a double would change it by one.
        record->recordRandomSeed(9007199254740993LL);  // above 2^53
        record->recordShootArrow(1500, -12.5f);
        record->recordShootArrow(1500, -30.25f);  // the same millisecond
        // Recorded last but earlier than the others, so a reader that keeps the order of recording
        // gives itself away.
        record->recordShootArrow(900, 4.0f);
        record->recordWallHittedRecord(2000, -35);
        record->recordWallHittedRecord(2500, 5);
        record->recordMonSmallDead(3000, 2);
        record->recordMonBossDead(4000, 1);
        record->recordCastSkill(3500, 111, PointF(300.5f, 120.f));
        record->recordChangeBow(1800);
        record->recordUseCrystal(2100);
        record->setBattleTime(61);
        return record->write();
    }
    std::string downloadPath() const { return BattleService::getInstance()->getDownloadPath(); }
};

TEST_F(BattleRecordModelTest, GzipFileRoundTripKeepsEveryEvent) {
    const std::string text = recordedText();
    // Saves the record that recordedText has just left in the model, which is why its text can be
    // compared with the file.
    ASSERT_TRUE(battle()->save());
    const std::string upload = BattleService::getInstance()->getUploadPath();
    EXPECT_EQ(readGzip(upload), text) << "the file is the text, gzip-compressed";

    // The player's own upload plays the opponent's download. copy_file throws if the target
    // exists, so the download path has to be free at this point.
    std::filesystem::copy_file(upload, downloadPath());
    ASSERT_TRUE(battle()->parse(true));
    EXPECT_FALSE(std::filesystem::exists(downloadPath())) << "removed once read";
    const BattleRecordModel* read = battle()->getBattleVirtualModel();
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->isBorrowed());
    EXPECT_EQ(read->getRandomSeed(), 9007199254740993LL);
    EXPECT_EQ(read->getBattleTime(), 61);
    EXPECT_EQ(read->getVersion(), 3);
    EXPECT_EQ(read->getBattleLv(), 1);
    EXPECT_EQ(read->getEquippedInfo(1, 0), 11);
    EXPECT_EQ(read->getEquippedInfo(2, 0), 21);

    // Both shots of the same millisecond, sorted by time.
    const auto& shots = read->getShootArrowRecord();
    // ASSERT and not EXPECT, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].time, 900);
    EXPECT_EQ(shots[1].time, 1500);
    EXPECT_EQ(shots[2].time, 1500);
    // The order of two shots within one millisecond is left open, so their sum is compared: -12.5
    // - 30.25 = -42.75.
    EXPECT_FLOAT_EQ(shots[1].angle + shots[2].angle, -42.75f);
    ASSERT_EQ(read->getWallHittedRecord().size(), 2u);
    EXPECT_EQ(read->getWallHittedRecord()[0].value, -35);
    ASSERT_EQ(read->getMonSmallDeadRecord().size(), 1u);
    EXPECT_EQ(read->getMonSmallDeadRecord()[0].value, 2);
    ASSERT_EQ(read->getMonBossDeadRecord().size(), 1u);
    ASSERT_EQ(read->getSkillCastRecord().size(), 1u);
    EXPECT_EQ(read->getSkillCastRecord()[0].skillId, 111);
    EXPECT_EQ(read->getSkillCastRecord()[0].time, 3500);
    EXPECT_FLOAT_EQ(read->getSkillCastRecord()[0].x, 300.5f);
    EXPECT_EQ(read->getChangeBowRecord(), std::vector<int>{1800});
    EXPECT_EQ(read->getUseCrystalRecord(), std::vector<int>{2100});

    // Attributes: the wall and magic, the carried equipment fields, the
    // skill's numbers without its debuff flag.
    EXPECT_EQ(read->getWallAttr()->hp, 1000);
    EXPECT_EQ(read->getMagicAttr()->mp_rec, 15);
    const EquipAttribute* bow = read->getEquipAttribute(11);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->multiple, 3);
    EXPECT_EQ(bow->fatal, 130);
    EXPECT_EQ(bow->element, 1);
    const SkillAttribute* paralysis = read->getSkillAttribute(113);
    ASSERT_NE(paralysis, nullptr);
    EXPECT_EQ(paralysis->debuffType, 4);
    EXPECT_FLOAT_EQ(paralysis->duration, 6.0f);
    EXPECT_FALSE(paralysis->hasDebuff);
    EXPECT_FLOAT_EQ(paralysis->cd, 6.0f);

    // The opponent's side answers from it.
    EXPECT_EQ(battle()->getEquipAttr(11, true), bow);
    EXPECT_EQ(battle()->getMapId(true), 1);
    EXPECT_EQ(battle()->getStageId(true), 101);
    EXPECT_EQ(battle()->getSceneId(true), 0);
    EXPECT_TRUE(SkillController::getInstance()->isUnlocked(111, true));
    EXPECT_FALSE(SkillController::getInstance()->isUnlocked(112, true)) << "the record holds no locked skill";
    // Level 1 and 61 s of battle time.
    EXPECT_EQ(battle()->getCups(true), PlayerModel::getInstance()->getBattleCup(1, 61));
}

TEST_F(BattleRecordModelTest, WrittenTextIsStableThroughAReadRecord) {
    const std::string text = recordedText();
    // A record can be parsed on its own, without BattleModel and without a file, which keeps this
    // test to the text format.
    BattleRecordModel read;
    read.init(false);
    ASSERT_TRUE(read.parse(text));
    // A second write of the read record keeps both members of one name.
    JSONNode written;
    // Read back with JSONNode, which keeps children of the same name apart. An object keyed by
    // name would fold the two shots at 1500 into one.
    ASSERT_TRUE(JSONNode::parse(read.write(), written));
    const JSONNode shoot = *written.find("shoot");
    ASSERT_EQ(shoot.size(), 3u);
    // Child 0 is the shot at 900, since the shots are written in order of time.
    EXPECT_EQ(shoot.at(1).name(), "1500");
    EXPECT_EQ(shoot.at(2).name(), "1500");
    // Compared as text, so a seed rounded to a double would show up as a different last digit.
    EXPECT_EQ((*written.find("random")).as_string(), "9007199254740993");
    // Deaths are now recorded separately for small monsters and bosses, so the older common list
    // is not written.
    EXPECT_EQ(written.find("monster_dead"), written.end());
}

TEST_F(BattleRecordModelTest, OlderRecordsKeepTheirMonsterDeaths) {
    json text = json::parse(recordedText());
    // An older version number is paired with the list that such a record carries; the reader has
    // to accept both.
    text["version"] = 2;
    text["monster_dead"] = {{"700", 5}, {"300", 4}};
    BattleRecordModel read;
    read.init(false);
    ASSERT_TRUE(read.parse(text.dump()));
    EXPECT_EQ(read.getVersion(), 2);
    ASSERT_EQ(read.getMonsterDeadRecord().size(), 2u);
    // The death at 300 comes first although it is listed second here, as events are ordered by
    // time.
    EXPECT_EQ(read.getMonsterDeadRecord()[0].value, 4);
    text.erase("version");
    BattleRecordModel unversioned;
    ASSERT_TRUE(unversioned.parse(text.dump()));
    // A record without a version counts as version 1.
    EXPECT_EQ(unversioned.getVersion(), 1);
}

TEST_F(BattleRecordModelTest, HostileRecordsAreRefusedWithoutHarm) {
    // The valid sample is made once; the cases below spoil copies of it.
    const json good = json::parse(recordedText());
    // Many entries sit just beside a permitted range, such as evolution 0 and 4 or map 0 and 5.
    // Others are so large that turning them into an int, or adding to them, would overflow: 1e12
    // does not fit 32 bits, and 1e39 does not even fit a float. The logged fragment names the
    // field, so a refusal for another reason does not count.
    const struct {
        const char* name;
        std::function<void(json&)> spoil;
        const char* logged;
    } cases[] = {
        {"position 2", [](json& r) { r["equipped"]["2"] = {{"bow", 11}, {"turret", 0}}; }, "names position \"2\""},
        {"skill evolution 0", [](json& r) { r["skills"]["111"]["evo_lv"] = 0; }, "evolution level 0"},
        {"skill evolution 4", [](json& r) { r["skills"]["111"]["evo_lv"] = 4; }, "evolution level 4"},
        {"skill level 0", [](json& r) { r["skills"]["111"]["level"] = 0; }, "has level 0"},
        {"skill level above its form", [](json& r) { r["skills"]["111"]["level"] = 6; }, "has level 6"},
        {"equipment form", [](json& r) { r["equips"]["11"]["evo_id"] = 119; }, "form 119"},
        {"another piece's form", [](json& r) { r["equips"]["11"]["evo_id"] = 211; }, "form 211"},
        {"multiple 0", [](json& r) { r["equips_attr"]["11"]["multiple"] = 0; }, "0 arrows"},
        {"multiple 6", [](json& r) { r["equips_attr"]["11"]["multiple"] = 6; }, "6 arrows"},
        {"multiple missing", [](json& r) { r["equips_attr"]["11"].erase("multiple"); }, "-1 arrows"},
        {"agility 0", [](json& r) { r["equips_attr"]["11"]["agility"] = 0; }, "agility 0"},
        {"negative cool-down", [](json& r) { r["skill_attr"]["111"]["cd"] = -0.5; }, "negative cool-down"},
        {"map 0", [](json& r) { r["map"] = 0; }, "\"map\" is 0"},
        {"map 5", [](json& r) { r["map"] = 5; }, "\"map\" is 5"},
        {"no map", [](json& r) { r.erase("map"); }, "\"map\" is -1"},
        {"no wall", [](json& r) { r.erase("wall"); }, "\"wall\" is missing"},
        {"wall not an object", [](json& r) { r["wall"] = 3; }, "\"wall\" is missing"},
        {"no magic", [](json& r) { r.erase("magic"); }, "\"magic\" is missing"},
        {"an array", [](json& r) { r = json::array({1, 2}); }, "not a JSON object"},
        // Numbers past what the tables give, which the replay would add up,
        // divide by or turn to.
        {"wall hit points", [](json& r) { r["wall"]["hp"] = 2147483647; }, "\"wall\" \"hp\" is 2147483647, not 0 to 100000"},
        {"wall healing", [](json& r) { r["wall"]["hp_rec"] = 2147483000; }, "\"hp_rec\" is 2147483000"},
        {"negative wall healing", [](json& r) { r["wall"]["hp_rec"] = -10; }, "\"hp_rec\" is -10"},
        {"wall defence", [](json& r) { r["wall"]["def"] = 1e12; }, "\"def\" is 1000000000000"},
        {"mana", [](json& r) { r["magic"]["mp"] = 2147483647; }, "\"magic\" \"mp\" is 2147483647"},
        {"mana regeneration", [](json& r) { r["magic"]["mp_rec"] = 2147483647; }, "\"mp_rec\" is 2147483647"},
        {"magic damage", [](json& r) { r["magic"]["damage"] = -2147483647; }, "\"damage\" is -2147483647"},
        {"mana cost", [](json& r) { r["skill_attr"]["111"]["cost"] = -2147483647 - 1; }, "\"cost\" is -2147483648"},
        {"mana cost high", [](json& r) { r["skill_attr"]["111"]["cost"] = 2147483647; }, "\"cost\" is 2147483647"},
        {"huge cool-down", [](json& r) { r["skill_attr"]["111"]["cd"] = 1e300; }, "\"cd\" is 1e+300"},
        {"debuff duration", [](json& r) { r["skill_attr"]["113"]["debuff"]["duration"] = 1e39; }, "\"duration\" is 1e+39"},
        {"debuff type", [](json& r) { r["skill_attr"]["113"]["debuff"]["type"] = 99; }, "\"type\" is 99"},
        {"fatal chance", [](json& r) { r["equips_attr"]["11"]["fatal"] = 1e9; }, "\"fatal\" is 1000000000"},
        {"speed bonus", [](json& r) { r["equips_attr"]["11"]["speed_rate"] = -5000; }, "\"speed_rate\" is -5000"},
        {"battle time", [](json& r) { r["time"] = 2147483647; }, "\"time\" is 2147483647, not 0 to 86400"},
        {"wall change", [](json& r) { r["wall_behit"]["2600"] = -2147483647 - 1; }, "wall's hit points is -2147483648"},
        {"shot angle", [](json& r) { r["shoot"]["950"] = 1e300; }, "shot's angle is 1e+300"},
        {"cast target", [](json& r) { r["skill_cast"]["3500"]["x"] = -1e300; }, "cast's x is -1e+300"},
        {"event time", [](json& r) { r["shoot"]["99999999999"] = 1.0; }, "event at \"99999999999\""},
        {"negative event time", [](json& r) { r["wall_behit"]["-5"] = 3; }, "event at \"-5\""},
        {"bow change time", [](json& r) { r["bow_change"]["1"] = -1; }, "\"bow_change\" is -1"},
        {"crystal time", [](json& r) { r["use_crystal"]["1"] = 1e18; }, "\"use_crystal\" is 1e+18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's damage out of the next.
        json spoiled = good;
        c.spoil(spoiled);
        writeGzip(downloadPath(), spoiled.dump());
        // Gives the opponent a known stage before the read. The sample itself is for stage 101, so
        // finding 303 afterwards shows that the record was checked before any of it was taken
        // over.
        battle()->initRemoteInfo(3, 303, 3);
        eng::LogCapture log;
        EXPECT_FALSE(battle()->parse(true));
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // One line break means one logged line: reading stops at the first fault instead of
        // reporting what follows from it.
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
        EXPECT_EQ(battle()->getBattleVirtualModel(), nullptr);
        EXPECT_EQ(battle()->getStageId(true), 303) << "nothing of a refused record is used";
        // The flag was true, so the file goes even though its content was refused, and it is not
        // read a second time.
        EXPECT_FALSE(std::filesystem::exists(downloadPath()));
    }
}

TEST_F(BattleRecordModelTest, BrokenFilesAreRefused) {
    const std::string text = recordedText();
    // The cases cover the layers in turn: whether it is gzip, whether it inflates completely, what
    // follows the data, and whether the text is JSON. The last one holds spaces, one byte more
    // than MAX_RECORD_TEXT. Spaces compress to very little, so the limit has to be applied to the
    // inflated size and not to the file size.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* logged;
    } cases[] = {
        {"plain text", [&](const std::string& p) { model_test::spit(p, text); }, "is not a gzip file"},
        {"not JSON", [&](const std::string& p) { writeGzip(p, "{\"map\": 1,"); }, "not a JSON document"},
        {"truncated gzip",
         [&](const std::string& p) {
             writeGzip(p, text);
             const std::string whole = model_test::slurp(p);
             // Half the file keeps the gzip header but ends in the middle of the data. The
             // expected log text is just the model's name, so the exact wording is left open for
             // this case.
             model_test::spit(p, whole.substr(0, whole.size() / 2));
         },
         "BattleModel"},
        {"check value and length cut off",
         [&](const std::string& p) {
             writeGzip(p, text);
             const std::string whole = model_test::slurp(p);
             // A gzip file ends with 8 bytes, a 4-byte check value and a 4-byte length. Without
             // them the compressed data is complete, but nothing is left to confirm it.
             model_test::spit(p, whole.substr(0, whole.size() - 8));
         },
         "ends before its compressed data does"},
        {"bytes after the compressed data",
         [&](const std::string& p) {
             writeGzip(p, text);
             // The gzip part is intact here; the extra bytes alone must be enough to refuse the
             // file.
             model_test::spit(p, model_test::slurp(p) + "trailing");
         },
         "has bytes after its compressed data"},
        {"a second gzip member",
         [&](const std::string& p) {
             writeGzip(p, text);
             const std::string whole = model_test::slurp(p);
             // The gzip format allows several members in one file, and common tools join them. A
             // record has to be a single member.
             model_test::spit(p, whole + whole);
         },
         "has bytes after its compressed data"},
        {"a broken check value",
         [&](const std::string& p) {
             writeGzip(p, text);
             std::string whole = model_test::slurp(p);
             // The check value takes the bytes from size - 8 to size - 5, so this changes its
             // third byte. An XOR with a value other than zero is certain to alter the byte.
             whole[whole.size() - 6] = static_cast<char>(whole[whole.size() - 6] ^ 0x55);
             model_test::spit(p, whole);
         },
         "does not inflate"},
        {"empty", [&](const std::string& p) { model_test::spit(p, ""); }, "is not a gzip file"},
        {"a gzip bomb",
         [&](const std::string& p) { writeGzip(p, std::string(BattleModel::MAX_RECORD_TEXT + 1, ' ')); },
         "inflates past"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes to the same path and so replaces the file that the case before left
        // there.
        c.make(downloadPath());
        eng::LogCapture log;
        // The flag is false here, so the file stays even after a refusal; the record test above
        // covers the other setting.
        EXPECT_FALSE(battle()->parse(false));
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
        EXPECT_EQ(battle()->getBattleVirtualModel(), nullptr);
        EXPECT_TRUE(std::filesystem::exists(downloadPath())) << "kept without the remove flag";
    }
    // The last case left its file behind, so it is deleted here to test a path with no file.
    std::filesystem::remove(downloadPath());
    EXPECT_FALSE(battle()->parse(true)) << "no file at all";
}

TEST_F(BattleRecordModelTest, VersusBattleReadsTheOpponentAndItsSeed) {
    const std::string text = recordedText();
    // The opponent's file has to be in place before the new battle is set up, because the set-up
    // itself reads it; parse is not called here.
    writeGzip(downloadPath(), text);
    battle()->initBattleInfo(101, 1, 1);
    battle()->init();
    ASSERT_NE(battle()->getBattleVirtualModel(), nullptr);
    // Without new randomness both sides start from the opponent's seed.
    EXPECT_EQ(battle()->getBattleRecordModel()->getRandomSeed(), 9007199254740993LL);
    // A separate generator with the same seed supplies the first number that both sides should
    // draw.
    Random expected(9007199254740993LL);
    const int first = expected.nextInt(1000);
    EXPECT_EQ(RandomManager::getMissionFormNextInt(1000, false), first);
    // The opponent's side must also give the first number. If both sides shared one generator,
    // this call would already take the second.
    EXPECT_EQ(RandomManager::getMissionFormNextInt(1000, true), first);
}

}  // namespace
