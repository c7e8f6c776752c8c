/*
 * Checks how the sections of a player document are read from JSON text and written back, and what
 * a missing section or key leaves behind. A test builds a text with checkedText, passes it to
 * loadByData on the document behind doc(), and then asks the section savers. Saver pointers
 * fetched once are used again after later loads, so a load has to refill the same objects. The
 * later tests turn to NewbieDocument, a singleton with its own file in the test's directory, used
 * alone or as the source of marks for a document without a newbie section.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Model/ModelFixture.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

using model_test::json;
using model_test::slurp;
using model_test::spit;

namespace {

class SaversTest : public model_test::ModelTest {
protected:
    // The file NewbieDocument works on, inside the fixture's directory, so a test can plant a text
    // there or inspect what was written.
    std::string newbiePath() const { return m_dir.file(NewbieDocument::DOC_FILE); }
};

TEST_F(SaversTest, PlayerSectionMissingKeysReadAsTheirAbsentValues) {
    // No "info" at all: an empty name, no currencies, stage and level 1, a new uuid.
    ASSERT_TRUE(doc()->loadByData(checkedText({{"material", json::object()}})));
    EXPECT_EQ(doc()->getPlayerName(), "");
    EXPECT_EQ(doc()->getCoin(), 0);
    EXPECT_EQ(doc()->getCrystal(), 0);
    EXPECT_EQ(doc()->getStageId(), 1);
    EXPECT_EQ(doc()->getLevel(), 1);
    EXPECT_FALSE(doc()->getUuid().empty());
    // Kept to show at the end that a missing uuid is drawn again and not remembered from this
    // load.
    const std::string firstUuid = doc()->getUuid();
    // Nested sections keep their cleared values when "info" lacks them.
    EXPECT_EQ(doc()->getPlayerSaver()->getThewSaver()->getMaxCount(0), 0);
    EXPECT_EQ(doc()->getPositionEquip(0, 1), 0);

    // A present uuid is kept; "rate" 1 reads as true.
    ASSERT_TRUE(doc()->loadByData(checkedText({{"info", {{"uuid", "abc"}, {"rate", 1}, {"rate_time", 99}}}})));
    EXPECT_EQ(doc()->getUuid(), "abc");
    EXPECT_TRUE(doc()->isRated());
    EXPECT_EQ(doc()->getRateShowTime(), 99);
    ASSERT_TRUE(doc()->loadByData(checkedText({{"info", {{"name", "x"}}}})));
    EXPECT_NE(doc()->getUuid(), firstUuid) << "each load without a uuid asks for a new one";
}

TEST_F(SaversTest, StaminaAndEquippedKindsAbsentFromTheTextStayAsTheyWere) {
    // The text holds only thew kind 1, without an update time, and only a turret for position 1.
    // Whatever else is asked for below has to give its absent value.
    ASSERT_TRUE(doc()->loadByData(checkedText(
        {{"info",
          {{"thews", {{"1", {{"count", 2}, {"maxcount", 7}}}}}, {"equipped", {{"1", {{"turret", 22}}}}}}}})));
    PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
    EXPECT_EQ(thews->getCount(1), 2);
    EXPECT_EQ(thews->getMaxCount(1), 7);
    EXPECT_EQ(thews->getUpdateTime(1), 0);
    EXPECT_EQ(thews->getCount(0), 0);
    EXPECT_EQ(thews->getCount(5), 2) << "any non-zero kind is kind 1";
    // The arguments are position and kind. Kind 2 finds the stored turret 22, while kind 1 has no
    // entry at this position and reads 0.
    EXPECT_EQ(doc()->getPositionEquip(1, 2), 22);
    EXPECT_EQ(doc()->getPositionEquip(1, 1), 0);
    PlayerEquippedSaver* equipped = doc()->getPlayerSaver()->getEquippedSaver();
    equipped->setBow(2, 13);  // refused: no such position
    EXPECT_EQ(equipped->getBow(2), 0);
}

TEST_F(SaversTest, AdSectionTakesTheOldSettingOnlyWhenItHasNoFlag) {
    // The old setting lives in UserDefault, outside the document. True differs from the cleared
    // value, so the flag read after the load tells which source was used.
    ASSERT_TRUE(eng::UserDefault::getInstance()->setBoolForKey(AdSaver::SETTINGS_AD_FREE, true));
    ASSERT_TRUE(doc()->loadByData(checkedText({{"ad", json::object()}})));
    EXPECT_TRUE(doc()->isAdFree());
    // An explicit false wins over the stored true: the presence of the key decides, not its value.
    ASSERT_TRUE(doc()->loadByData(checkedText({{"ad", {{"ad_free", false}, {"videoad_force", 12}}}})));
    EXPECT_FALSE(doc()->isAdFree());
    // No "ad" member: the cleared values.
    ASSERT_TRUE(doc()->loadByData(checkedText({{"material", json::object()}})));
    // The whole section is missing here, and the flag reads false although the test set the old
    // setting to true.
    EXPECT_FALSE(doc()->isAdFree());
}

TEST_F(SaversTest, AdVideoTimePassesFromLoadToSaveUnchanged) {
    doc()->init();
    ASSERT_TRUE(doc()->loadByData(checkedText({{"ad", {{"ad_free", true}}}})));
    // Saved sections sit under "data". A text without "videoad_force" comes back with -1 for it,
    // and since the whole section is compared, an extra key would fail as well.
    EXPECT_EQ(json::parse(doc()->save(true))["data"]["ad"], (json{{"videoad_force", -1}, {"ad_free", true}}));
    ASSERT_TRUE(doc()->loadByData(checkedText({{"ad", {{"videoad_force", 1700000000}}}})));
    EXPECT_EQ(json::parse(doc()->save(true))["data"]["ad"]["videoad_force"], 1700000000);
}

TEST_F(SaversTest, NewbieMarksFlagsAndHints) {
    doc()->init();
    NewbieSaver* newbie = doc()->getNewbieSaver();
    // A status of -1 means that nothing was recorded for the id, as opposed to the recorded values
    // 0 and 1.
    EXPECT_EQ(newbie->getEquipNewStatus(12), -1);
    EXPECT_EQ(newbie->getEquipUnlockStatus(12), -1);
    // The setter returns the equipment kind it found for the id: 1 for 12, which goes with the bow
    // flag, and 2 for 21, which goes with the turret flag.
    EXPECT_EQ(newbie->setEquipNewStatus(12, 0), 1);
    EXPECT_EQ(newbie->getEquipNewStatus(12), 0);
    EXPECT_TRUE(newbie->hasNewBow());
    EXPECT_FALSE(newbie->hasNewTurret());
    newbie->seeBow();
    EXPECT_FALSE(newbie->hasNewBow());
    EXPECT_EQ(newbie->getEquipNewStatus(12), 0) << "seeing the bow keeps the mark";
    EXPECT_EQ(newbie->setEquipNewStatus(21, 1), 2);
    EXPECT_FALSE(newbie->hasNewTurret()) << "only a pending mark raises the flag";
    EXPECT_EQ(newbie->setEquipNewStatus(21, 0), 2);
    EXPECT_TRUE(newbie->hasNewTurret());

    // A resist entry read as false still counts as shown.
    ASSERT_TRUE(doc()->loadByData(checkedText(
        {{"newbie", {{"resist", {{"5", false}}}, {"tutorial", {{"2", true}, {"3", false}}}, {"new", {{"11", 1}}}}}})));
    EXPECT_TRUE(newbie->getResistState(5));
    EXPECT_FALSE(newbie->getResistState(6));
    // Tutorial entries keep the value they are stored with, unlike resist entries, where the key
    // alone counts.
    EXPECT_TRUE(newbie->getTutorialState(2));
    EXPECT_FALSE(newbie->getTutorialState(3));
    EXPECT_EQ(newbie->getEquipNewStatus(11), 1);
    EXPECT_EQ(newbie->getEquipNewStatus(12), -1) << "marks are per document";
    // The turret flag raised by hand before the load is down again, as the loaded section carries
    // no such flag.
    EXPECT_FALSE(newbie->hasNewTurret());

    // Tutorial states and hints outlive the document they came from.
    ASSERT_TRUE(doc()->loadByData(checkedText({{"newbie", json::object()}})));
    EXPECT_TRUE(newbie->getTutorialState(2));
    EXPECT_TRUE(newbie->getResistState(5));
}

TEST_F(SaversTest, DocumentWithoutNewbieSectionTakesTheOlderTutorialFile) {
    // The file has to be in place before init, which reads it. Bow 12 has no "unlock" and skill
    // 111 has a full entry, so the checks below can tell a missing half from a group that is left
    // out.
    spit(newbiePath(), R"({"courses":{"bow_new":true,"turret_new":false,"map_new":true,)"
                       R"("maps":{"2":{"new":0,"unlock":1}},"equips":{"12":{"new":0},"21":{"new":1,"unlock":0}},)"
                       R"("skills":{"111":{"new":0,"unlock":0}}},"tutorial":{"1":true,"7":false}})");
    NewbieDocument::getInstance()->init();
    ASSERT_TRUE(doc()->loadByData(checkedText({{"info", {{"coin", 1}}}})));
    NewbieSaver* newbie = doc()->getNewbieSaver();
    EXPECT_TRUE(newbie->hasNewBow());
    EXPECT_FALSE(newbie->hasNewTurret());
    EXPECT_EQ(newbie->getEquipNewStatus(12), 0);
    // Only the "new" half of 12 is in the file, so it arrives as 0 while the unlock half reads -1.
    EXPECT_EQ(newbie->getEquipUnlockStatus(12), -1);
    EXPECT_EQ(newbie->getEquipNewStatus(21), 1);
    EXPECT_EQ(newbie->getEquipUnlockStatus(21), 0);
    EXPECT_EQ(newbie->getEquipNewStatus(111), -1) << "skill statuses are not carried over";
    EXPECT_TRUE(newbie->getTutorialState(1));
    EXPECT_FALSE(newbie->getTutorialState(7));
}

TEST_F(SaversTest, OlderTutorialFileMissingOrDamagedGivesNoMarks) {
    NewbieDocument* old = NewbieDocument::getInstance();
    // No file was written in this test, so init has nothing to read: statuses answer -1, flags and
    // tutorial states false.
    old->init();
    EXPECT_EQ(old->getEquipNewStatus(12), -1);
    EXPECT_EQ(old->getMapUnlockStatus(1), -1);
    EXPECT_EQ(old->getSkillNewStatus(111), -1);
    EXPECT_FALSE(old->getTutorialState(1));
    EXPECT_FALSE(old->hasNewBow() || old->hasNewTurret() || old->hasNewMap());
    ASSERT_TRUE(doc()->loadByData(checkedText({{"info", {{"coin", 1}}}})));
    EXPECT_FALSE(doc()->getNewbieSaver()->hasNewBow());
    EXPECT_EQ(doc()->getNewbieSaver()->getEquipNewStatus(12), -1);

    // The text breaks off inside the object and does not parse. The "bow_new" already seen by then
    // must not get through as a partial result.
    spit(newbiePath(), R"({"courses":{"bow_new":true)");
    old->load();
    EXPECT_FALSE(old->hasNewBow());
    // This parses without error, but the root is a string and not an object, so a successful parse
    // alone is not enough to go on.
    spit(newbiePath(), R"("just text")");
    old->load();
    EXPECT_FALSE(old->hasNewBow());
}

TEST_F(SaversTest, OlderTutorialFileLongerThanTheCapIsNotRead) {
    // Valid JSON padded with white space past the cap: refused before it is read.
    const std::string head = R"({"tutorial":{"1":true}})";
    // The head plus its padding makes MAX_TEXT_SIZE + 1 bytes, one too many. White space after a
    // JSON value is legal, so the length is the only ground for refusing it.
    spit(newbiePath(), head + std::string(NewbieDocument::MAX_TEXT_SIZE + 1 - head.size(), ' '));
    NewbieDocument* old = NewbieDocument::getInstance();
    // The capture has to exist before init, or the message about the length would be missed.
    eng::LogCapture logs;
    old->init();
    EXPECT_FALSE(old->getTutorialState(1));
    EXPECT_TRUE(logs.contains("longer than"));

    // One space fewer gives exactly MAX_TEXT_SIZE bytes. The content is the same, so tutorial 1
    // turning from false to true is due to the length alone.
    spit(newbiePath(), head + std::string(NewbieDocument::MAX_TEXT_SIZE - head.size(), ' '));
    old->init();
    EXPECT_TRUE(old->getTutorialState(1)) << "a file of exactly the cap is read";
}

TEST_F(SaversTest, OlderTutorialFileWithoutSkillsStillGivesMapsAndEquipment) {
    // There is no "skills" group, and map 3 and equipment 13 each have one of their two statuses.
    // What is missing reads -1 and does not stop the rest from loading.
    spit(newbiePath(), R"({"courses":{"maps":{"3":{"unlock":1}},"equips":{"13":{"new":0}}}})");
    NewbieDocument* old = NewbieDocument::getInstance();
    old->init();
    EXPECT_EQ(old->getMapUnlockStatus(3), 1);
    EXPECT_EQ(old->getMapNewStatus(3), -1);
    EXPECT_EQ(old->getEquipNewStatus(13), 0);
    EXPECT_EQ(old->getEquipUnlockStatus(13), -1);
    // Id 13 is present under "equips" only, and a skill lookup must not find it there.
    EXPECT_EQ(old->getSkillNewStatus(13), -1);
}

TEST_F(SaversTest, OlderTutorialFileWritesWhatItReads) {
    NewbieDocument* old = NewbieDocument::getInstance();
    old->init();
    old->setEquipNewStatus(12, 0);  // a bow: raises the bow flag
    old->setEquipUnlockStatus(21, 0);
    old->setMapNewStatus(2, 0);
    old->setSkillUnlockStatus(111, 1);
    old->seeTutorial(4);
    old->seeTurret();
    // No save call comes before this read, so the calls above have to write the file themselves.
    const json file = json::parse(slurp(newbiePath()));
    // Setting one status creates an entry with -1 for the other, as in {"new":0,"unlock":-1} for
    // bow 12. The new status 0 of map 2 has also raised "map_new".
    EXPECT_EQ(file, json::parse(R"({"courses":{"bow_new":true,"turret_new":false,"map_new":true,)"
                                R"("maps":{"2":{"new":0,"unlock":-1}},)"
                                R"("equips":{"12":{"new":0,"unlock":-1},"21":{"new":-1,"unlock":0}},)"
                                R"("skills":{"111":{"new":-1,"unlock":1}}},"tutorial":{"4":true}})"));
    // Emptying the object in memory first makes sure that the values checked next come from the
    // file. It also means that clear must leave the file as it is.
    old->clear();
    old->load();
    EXPECT_TRUE(old->hasNewBow());
    EXPECT_EQ(old->getEquipUnlockStatus(21), 0);
    EXPECT_EQ(old->getSkillUnlockStatus(111), 1);
    EXPECT_TRUE(old->getTutorialState(4));
    old->seeBow();
    old->seeMap();
    // The flag was true in the file before seeBow, so false here shows that seeing the bow is
    // written too.
    EXPECT_EQ(json::parse(slurp(newbiePath()))["courses"]["bow_new"], false);
}

}  // namespace
