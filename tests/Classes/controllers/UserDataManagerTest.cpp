/*
 * Runs the player data facade on a freshly initialised document and checks each operation in up to
 * three places: the document in memory, the events announced and the save file. Single records are
 * edited through scratch copies: getEquipDoc or getSkillDoc fills a record, the caller changes it,
 * and a call such as equipUpgrade or skillEvolve carries chosen fields back. The document keeps
 * some numbers masked with SecurityUtil::doXor, while the facade hands out plain ones. The
 * starting amounts come from the document's init().
 */
#include "controllers/UserDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "controllers/EquipController.h"
#include "controllers/ShopController.h"

using model_test::json;

namespace {

class UserDataManagerTest : public model_test::ModelTest {
protected:
    // The base set-up runs first, then init() fills the document with the defaults the tests count
    // from, such as 500 coins and 5 crystals.
    void SetUp() override {
        ModelTest::SetUp();
        doc()->init();
    }
    UserDataManager* data() { return UserDataManager::getInstance(); }
    // Calls savedFile() each time, so a check sees what the latest operation wrote and not a value
    // kept from before.
    json savedInfo() const { return savedFile()["data"]["info"]; }
};

// Each operation of the facade that announces: exactly one event of its own
// name, whatever reason code the caller gives. Spending coins also credits
// the coin-spending achievement, which announces the honor change.
TEST_F(UserDataManagerTest, EveryUpdateEventIsRaisedOnceWithItsReasonCode) {
    const struct {
        const char* what;
        // Held as a function so that the loop can start its EventCounter before the operation
        // runs.
        std::function<void()> call;
        const char* event;
        // Null for the rows that raise one event, which can then leave this field out.
        const char* alsoEvent = nullptr;
    } cases[] = {
        {"coins spent, reason 0", [this] { data()->updateCoin(-50, 0); }, Constants::DATAUPDATE_ASSET,
         Constants::DATAUPDATE_HONOR},
        {"coins won, reason 3", [this] { data()->updateCoin(50, 3); }, Constants::DATAUPDATE_ASSET},
        {"crystals of a versus win, reason 4", [this] { data()->updateCrystal(2, 4); }, Constants::DATAUPDATE_ASSET},
        {"crystals of a level-up, reason 5", [this] { data()->updateCrystal(1, 5); }, Constants::DATAUPDATE_ASSET},
        {"crystals bought, reason 6", [this] { data()->updateCrystal(10, 6); }, Constants::DATAUPDATE_ASSET},
        {"coins of the turntable, reason 7", [this] { data()->updateCoin(5, 7); }, Constants::DATAUPDATE_ASSET},
        {"weapon", [this] { data()->updateWeapon(11); }, Constants::DATAUPDATE_WEAPON},
        {"skill", [this] { data()->updateSkill(); }, Constants::DATAUPDATE_SKILL},
        {"weapon equipped", [this] { data()->updateWeaponEquipped(2); }, Constants::DATAUPDATE_WEAPON_EQUIPPED},
        {"honor", [this] { data()->updateHonor(); }, Constants::DATAUPDATE_HONOR},
        {"equip status", [this] { data()->updateEquipStatus(); }, Constants::DATAUPDATE_EQUIP_STATUS},
        {"thews", [this] { data()->updateThews(); }, Constants::DATAUPDATE_THEWS},
        {"a soul", [this] { data()->unlockSoul(12); }, Constants::DATAUPDATE_WEAPON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model_test::EventCounter events;
        c.call();
        EXPECT_EQ(events.count(c.event), 1);
        if (c.alsoEvent) {
            EXPECT_EQ(events.count(c.alsoEvent), 1);
        }
        // The total catches extra events of other names, which the counts by name would miss.
        EXPECT_EQ(events.total(), c.alsoEvent ? 2 : 1);
    }
    model_test::EventCounter events;
    data()->updateWeaponEquipped(1);
    // The event carries the number passed in; this guard stops the test before reading data that
    // is not there.
    ASSERT_TRUE(events.hasIntData(Constants::DATAUPDATE_WEAPON_EQUIPPED));
    EXPECT_EQ(events.intData(Constants::DATAUPDATE_WEAPON_EQUIPPED), 1);
}

TEST_F(UserDataManagerTest, CoinsAndCrystalsChangeRecordAndSave) {
    // Spending is a negative amount: 500 - 50 leaves 450, and the achievement is credited with the
    // positive 50.
    data()->updateCoin(-50, 0);
    EXPECT_EQ(doc()->getCoin(), 450);
    EXPECT_EQ(savedInfo()["coin"], 450);
    EXPECT_EQ(doc()->getAchvs().at(101)->exp, 50) << "spending counts toward the coins achievement";
    data()->updateCoin(50, 0);
    EXPECT_EQ(doc()->getCoin(), 500);
    EXPECT_EQ(doc()->getAchvs().at(101)->exp, 50) << "earning records nothing";
    data()->updateCrystal(-2, 0);
    EXPECT_EQ(savedInfo()["gem"], 3);
    // Amounts are held to the int range instead of wrapping round.
    data()->updateCoin(2147483647, 6);
    // 500 coins were held, so the plain sum would pass the largest int; the balance stops at that
    // limit.
    EXPECT_EQ(doc()->getCoin(), 2147483647);

    // The second argument picks the balance: 0 for coins, 1 for crystals. After spending 2 of 5
    // crystals, 3 remain, so 3 is covered and 4 is not. Kind 2 is refused even for -10, which a
    // plain comparison would accept.
    EXPECT_TRUE(data()->hasCoin(3, 1));
    EXPECT_FALSE(data()->hasCoin(4, 1));
    EXPECT_TRUE(data()->hasCoin(2147483647, 0));
    EXPECT_FALSE(data()->hasCoin(10, 2));
    EXPECT_FALSE(data()->hasCoin(-10, 2));
}

TEST_F(UserDataManagerTest, StageProgressUnlocksEquipmentAndRefreshesTheShopAtHundreds) {
    // The shop is refreshed only when the stage passed in is a multiple of 100.
    const struct {
        int stage;
        bool shop;
    } cases[] = {{99, false}, {100, true}, {150, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // The shop's tier before, unlike the one an update would give now.
        const int before = c.stage == 200 ? 0 : 2;
        // Stage 50 puts the shop in tier 0 and stage 250 in tier 2. Starting from a tier that a
        // refresh would change makes a refresh, or its absence, visible.
        doc()->setStageId(before == 0 ? 50 : 250);
        ShopController::getInstance()->update();
        ASSERT_EQ(ShopController::getInstance()->getTier(), before);
        data()->updateStage(c.stage);
        // The document stores the stage after the one passed in: updateStage(99) leaves 100, while
        // the achievement below records 99.
        EXPECT_EQ(doc()->getStageId(), c.stage + 1);
        EXPECT_EQ(savedInfo()["stage"], c.stage + 1);
        EXPECT_EQ(ShopController::getInstance()->getTier(), c.shop ? (c.stage == 100 ? 1 : 2) : before);
        EXPECT_EQ(doc()->getAchvs().at(103)->exp, c.stage) << "the stage achievement holds the stage reached";
    }
}

TEST_F(UserDataManagerTest, UnlockingByStageMarksTheEquipmentInTheSameSave) {
    model_test::EventCounter events;
    data()->updateStage(10);
    // Each level is read straight from the returned pointer, because the next getEquipDoc call
    // reuses the same record.
    EXPECT_EQ(data()->getEquipDoc(12)->level, 1);
    EXPECT_EQ(data()->getEquipDoc(21)->level, 1);
    EXPECT_EQ(data()->getEquipDoc(13)->level, 0);
    NewbieSaver* newbie = doc()->getNewbieSaver();
    EXPECT_TRUE(newbie->hasNewBow());
    EXPECT_TRUE(newbie->hasNewTurret());
    EXPECT_EQ(newbie->getEquipUnlockStatus(12), 0);
    const json saved = savedFile()["data"];
    EXPECT_EQ(saved["equip"][1]["level"], 1);
    // Ids become text keys in the file. Comparing the whole object also shows that no other piece
    // was marked.
    EXPECT_EQ(saved["newbie"]["new"], (json{{"12", 0}, {"21", 0}}));
    EXPECT_EQ(saved["newbie"]["unlock"], (json{{"12", 0}, {"21", 0}}));
    EXPECT_FALSE(EquipController::getInstance()->checkStageEquipUnlock(10)) << "nothing left to unlock";
    data()->unlockEquip(99);  // no such equipment: nothing happens
    // count() looks without inserting, so the check cannot create the entry it tests for.
    EXPECT_EQ(doc()->getEquips().count(99), 0u);
}

TEST_F(UserDataManagerTest, MaterialsArePlainOutsideAndMaskedInside) {
    EXPECT_EQ(data()->getMaterialCount(4711), 0);
    data()->updateMaterial(4711, 3, 0);
    EXPECT_EQ(data()->getMaterialCount(4711), 3);
    // Code that reads this map directly gets the masked number and has to undo the mask itself.
    EXPECT_EQ(doc()->getMaterials().at(4711), SecurityUtil::doXor(3));
    data()->updateMaterial(1001, 5, 2);
    data()->updateMaterial(1001, -2, 0);
    // 5 added and 2 taken leave 3; holding exactly the amount asked for is enough.
    EXPECT_TRUE(data()->hasMaterial(1001, 3));
    EXPECT_FALSE(data()->hasMaterial(1001, 4));
    EXPECT_EQ(savedFile()["data"]["material"].count("4711"), 0u) << "materials do not save by themselves";
}

TEST_F(UserDataManagerTest, ScratchRecordsCarryChangesBack) {
    // Both calls fill the same record, so a pointer is good only until the next getEquipDoc; copy
    // the values to keep them longer.
    EquipDoc* first = data()->getEquipDoc(11);
    EquipDoc* second = data()->getEquipDoc(12);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->id, 12) << "the earlier pointer shows the latest copy";
    EXPECT_EQ(data()->getEquipDoc(404), nullptr);
    EXPECT_EQ(data()->getSkillDoc(404), nullptr);

    // Fetched again because the record last held piece 12. Between this call and equipUpgrade no
    // other piece may be fetched, or the edits would be overwritten.
    EquipDoc* bow = data()->getEquipDoc(11);
    bow->level = 7;
    bow->exp = 30;
    bow->evo_lv = 2;
    data()->equipUpgrade(11);
    EXPECT_EQ(data()->getEquipDoc(11)->level, 7);
    EXPECT_EQ(data()->getEquipDoc(11)->exp, 30);
    EXPECT_EQ(data()->getEquipDoc(11)->evo_lv, 1) << "an upgrade takes level and experience only";
    bow = data()->getEquipDoc(11);
    bow->evo_id = 112;
    bow->evo_lv = 2;
    bow->level = 1;
    // Evolving does carry the form id back, which the document then stores masked.
    data()->equipEvolve(11);
    EXPECT_EQ(data()->getEquipDoc(11)->evo_id, 112);
    EXPECT_EQ(doc()->getEquips().at(11)->evo_id, SecurityUtil::doXor(112));

    EquipDoc* skill = data()->getSkillDoc(111);
    skill->level = 4;
    skill->exp = 9;
    data()->skillUpgrade(111);
    EXPECT_EQ(data()->getSkillDoc(111)->level, 4);
    // Unlike equipUpgrade, skillUpgrade does not take the experience: the 9 set above is gone.
    EXPECT_EQ(data()->getSkillDoc(111)->exp, 0);
    skill = data()->getSkillDoc(111);
    skill->evo_id = 1112;
    skill->evo_lv = 2;
    skill->level = 1;
    data()->skillEvolve(111);
    EXPECT_EQ(data()->getSkillDoc(111)->evo_lv, 2);
    EXPECT_EQ(data()->getSkillDoc(111)->level, 1);

    // Unlocking needs no scratch record: the id is enough, and the call sets level 1 and saves.
    data()->skillUnlock(112);
    EXPECT_EQ(data()->getSkillDoc(112)->level, 1);
    EXPECT_EQ(savedFile()["data"]["skill"][1]["level"], 1);
}

TEST_F(UserDataManagerTest, FourBowSoulsBringTheArrowSoul) {
    // Three of the four bows are not enough to give arrow 33 its soul.
    for (int bow = 11; bow <= 13; ++bow) data()->unlockSoul(bow);
    EXPECT_EQ(doc()->getEquips().at(33)->soul, 0);
    // Created after the first three unlocks, so it counts the fourth alone, which changes both 14
    // and 33.
    model_test::EventCounter events;
    data()->unlockSoul(14);
    EXPECT_EQ(doc()->getEquips().at(33)->soul, 1);
    EXPECT_EQ(events.count(Constants::DATAUPDATE_WEAPON), 1) << "one announcement and one save for the fourth";
    const json equip = savedFile()["data"]["equip"];
    for (const json& e : equip) {
        const int id = e["id"];
        // The conditional binds last: bows 11 to 14 and arrow 33 expect 1, every other piece 0.
        EXPECT_EQ(e["soul"], (id >= 11 && id <= 14) || id == 33 ? 1 : 0) << id;
    }
    // The arrow already has its soul, so there is nothing left to grant.
    EXPECT_FALSE(data()->checkArrowSoul());
}

TEST_F(UserDataManagerTest, PlayerNameAndShopAvailability) {
    doc()->setPlayerName("Local");
    doc()->setFacebookName("Social");
    EXPECT_EQ(data()->getPlayerName(), "Local");
    // The login flag decides which name is shown; setting the social name alone changed nothing.
    doc()->setFacebookLogin(true);
    EXPECT_EQ(data()->getPlayerName(), "Social");

    EXPECT_FALSE(data()->getShopItemAvailable(5));
    data()->setShopItemAvailable(5, true);
    EXPECT_FALSE(data()->getShopItemAvailable(5)) << "only existing entries change";
    // Indexing the map creates the entry, after which the setter can change it and save.
    doc()->getShopItems()[5] = false;
    data()->setShopItemAvailable(5, true);
    EXPECT_TRUE(data()->getShopItemAvailable(5));
    EXPECT_EQ(savedFile()["data"]["shop"]["items"]["5"], true);
}

}  // namespace
