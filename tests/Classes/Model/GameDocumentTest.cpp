/*
 * Checks how the saved game document behaves on a fresh start, on a round trip through the disk,
 * with damaged or unreadable files, inside save batches, and when a server copy competes with the
 * local one after login. Most tests call init(), change the document in memory, then judge the
 * text from save(true) or the bytes that save(false) leaves on disk. A current text holds "dv",
 * "data" and "check", where the check is an MD5 over the data as written again plus a salt. Many
 * numbers are XOR-masked in memory and plain in the text, which is why raw fields are set and
 * compared through masked(). The settings, users, writable path and masking key are shared by the
 * whole process, so a test that alters them has to mind what it leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Model/ModelFixture.h"
#include "controllers/UserDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopJniBackend.h"
#include "support/FileFaults.h"
#include "utils/MD5.h"

namespace fs = std::filesystem;
using model_test::json;
using model_test::slurp;
using model_test::spit;

namespace {

// Adds to the common model fixture a check computed apart from the document's own loading code, a
// search for refused files, and a way to empty the directory between the rows of a table test.
class GameDocumentTest : public model_test::ModelTest {
protected:
    // Whether the text's "check" is the MD5 of its data's compact text and
    // the salt, computed again from the parsed text.
    static bool checkVerifies(const std::string& text, const std::string& salt = GameDocument::DEFAULT_CHECK_SALT) {
        // JSONNode is used here, not json, because the hash covers the bytes JSONNode::write()
        // produces. Hashing the text's own bytes would disagree for another spelling of the same
        // data, such as 7.00, which is written again as 7.0.
        JSONNode root;
        if (!JSONNode::parse(text, root)) return false;
        auto data = root.find("data");
        auto check = root.find("check");
        // A text without either member counts as not verified instead of raising an assertion, so
        // callers can put the result straight into an EXPECT_TRUE. The test must come before the
        // iterators are dereferenced.
        if (data == root.end() || check == root.end()) return false;
        return md5((*data).write() + salt) == (*check).as_string();
    }

    // The match is on the start of the name, the file's own name plus the suffix, so several
    // refusals of one file are all found whatever follows the suffix. The same helper serves the
    // document and its temporary file.
    std::vector<std::string> refusedCopies(const std::string& path) const {
        return model_test::filesStartingWith(m_dir.path(),
                                             fs::path(path).filename().string() + GameDocument::REFUSED_SUFFIX);
    }

    // remove_all also takes directories with their contents. The settings singleton is reset
    // together with the files so that one row of a table test does not start from the settings of
    // the row before.
    void removeEverythingInDir() {
        for (const auto& entry : fs::directory_iterator(m_dir.path())) fs::remove_all(entry.path());
        eng::UserDefault::getInstance()->reset();
    }

    // The result depends on the masking key at the moment of the call, so a value computed before
    // a change of key no longer matches one computed after it.
    static int masked(int value) { return SecurityUtil::doXor(value); }
};

// The directory holds no document, so init() has to build the player and write it by itself.
// isNewDoc() stays false even so: it reports a local document replaced after a login, as the login
// test further down shows.
TEST_F(GameDocumentTest, FirstStartWithoutFilesGivesANewPlayerAndSavesIt) {
    doc()->init();
    ASSERT_TRUE(doc()->isLoaded());
    EXPECT_FALSE(doc()->isNewDoc());

    // The 500 coins serve later tests as the mark of a freshly made player. A text refused by
    // loadByData() leaves 0 coins instead, so the two outcomes can be told apart.
    EXPECT_EQ(doc()->getCoin(), 500);
    EXPECT_EQ(doc()->getCrystal(), 5);
    EXPECT_EQ(doc()->getStageId(), 1);
    EXPECT_EQ(doc()->getLevel(), 1);
    EXPECT_EQ(doc()->getExp(), 0);
    EXPECT_EQ(doc()->getPlayerName(), "Player");
    EXPECT_FALSE(doc()->getUuid().empty());

    // Equipment from "project_show": unlocked when its unlock stage is 0.
    auto& equips = doc()->getEquips();
    ASSERT_EQ(equips.size(), 7u);
    EXPECT_EQ(equips[11]->level, masked(1));
    // Level 0 marks equipment that is still locked. It has an entry all the same, with its first
    // form filled in: id 12 gives evo_id 12 * 10 + 1 = 121.
    EXPECT_EQ(equips[12]->level, masked(0));
    EXPECT_EQ(equips[31]->level, masked(1));
    EXPECT_EQ(equips[12]->evo_id, masked(121));
    EXPECT_EQ(equips[12]->evo_lv, masked(1));
    // soul is compared without masked() because it is the one number of an equipment entry that is
    // kept plain in memory.
    EXPECT_EQ(equips[12]->soul, 0);
    // The first argument is the slot and the second the kind of equipment: 1 is the bow and 2 the
    // turret, as the "equipped" object in the next test shows. Nothing equipped reads as 0, and so
    // does kind 3.
    EXPECT_EQ(doc()->getPositionEquip(0, 1), 11);
    EXPECT_EQ(doc()->getPositionEquip(1, 1), 0);
    EXPECT_EQ(doc()->getPositionEquip(0, 2), 0);
    EXPECT_EQ(doc()->getPositionEquip(0, 3), 0);

    auto& skills = doc()->getSkills();
    ASSERT_EQ(skills.size(), 3u);
    for (const auto& [id, skill] : skills) {
        EXPECT_EQ(skill->level, masked(0)) << id;
        // The first form follows the same rule as for equipment: skill 111 starts with evo_id
        // 1111. Evolution level 1 is set although the skill itself is still at level 0.
        EXPECT_EQ(skill->evo_id, masked(id * 10 + 1)) << id;
        EXPECT_EQ(skill->evo_lv, masked(1)) << id;
    }
    // Achievements are never masked; their first form has evolution level 0.
    EXPECT_EQ(doc()->getAchvs().at(103)->evo_lv, 0);
    EXPECT_EQ(doc()->getAchvs().at(103)->evo_id, 1031);

    // Copying into a std::map makes the comparison independent of the container the document uses
    // and of its order. Materials of the table are present with a masked 0 and not absent.
    const std::map<int, int> materials(doc()->getMaterials().begin(), doc()->getMaterials().end());
    EXPECT_EQ(materials, (std::map<int, int>{{1001, masked(0)}, {1002, masked(0)}, {1003, masked(0)}}));

    for (int map = 1; map <= 4; ++map) {
        EXPECT_EQ(doc()->getBattleLv(map), 1);
        EXPECT_EQ(doc()->getBattleCapacity(map), 40);  // the base time of versus level 1
    }
    PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
    for (int kind = 0; kind < 2; ++kind) {
        EXPECT_EQ(thews->getCount(kind), 5);
        EXPECT_EQ(thews->getMaxCount(kind), 5);
        EXPECT_EQ(thews->getUpdateTime(kind), 0);
    }
    EXPECT_EQ(doc()->getGiftpackType(), 3);
    EXPECT_EQ(doc()->getGiftpackLevel(), 1);
    EXPECT_EQ(doc()->getGiftpackCooldown(), 14400);
    EXPECT_TRUE(doc()->isGiftpackVisible());

    // The document was saved.
    const std::string text = slurp(docPath());
    // The file is verified first and then compared with the text of the document in memory, which
    // shows that init() wrote its final state. A temporary file left behind would mean that the
    // save did not finish.
    EXPECT_TRUE(checkVerifies(text));
    EXPECT_EQ(text, doc()->save(true));
    EXPECT_FALSE(fs::exists(tmpPath()));
}

// Works in three stages: give the sections values that differ from the defaults, compare the file
// with them member by member, then load the file and read the values back. Neighbouring values
// differ, such as the rates 11 to 14, so that two swapped fields would show.
TEST_F(GameDocumentTest, EverySectionSurvivesSaveAndLoadPlainOnDiskMaskedInMemory) {
    doc()->init();
    UserDataManager* data = UserDataManager::getInstance();
    // The name mixes a slash, quotes, a backslash, a tab and letters of two and three bytes, so it
    // goes through both the characters JSON must escape and those that may stay as they are.
    const std::string name = "Zoë/Ωmega \"the\" \\ archer\t終";

    doc()->setCoin(1234);
    doc()->setCrystal(56);
    doc()->setStageId(17);
    doc()->setExp(42);
    doc()->setLevel(3);
    doc()->setPlayerName(name);
    doc()->setRated();
    doc()->setRateShowTime(1699999999);
    doc()->setAdFree();
    // The entry is changed through a raw pointer, past any setter, so the test has to mask the
    // values itself. Setters such as setCoin() take the plain number. soul is assigned plain here
    // too.
    EquipDoc* bow = doc()->getEquips().at(12);
    bow->level = masked(4);
    bow->evo_id = masked(122);
    bow->evo_lv = masked(2);
    bow->exp = masked(77);
    bow->soul = 1;
    EquipDoc* skill = doc()->getSkills().at(111);
    skill->level = masked(3);
    skill->evo_id = masked(1112);
    skill->evo_lv = masked(2);
    skill->exp = masked(8);
    doc()->getAchvs().at(101)->level = 2;
    doc()->getAchvs().at(101)->exp = 500;
    data->updateMaterial(1002, 9, 0);
    data->updateMaterial(5005, 1, 0);  // not in the table: kept all the same
    doc()->setDifficultRate(0, 0, 11);
    doc()->setDifficultRate(0, 1, 12);
    doc()->setDifficultRate(1, 0, 13);
    doc()->setDifficultRate(1, 1, 14);
    // The quest is handed to the document's map and not deleted here. Its key in the map, 3, is
    // separate from its own id, 7: the file shows it under "3" with "id" 7 inside.
    auto* quest = new QuestDoc();
    quest->id = 7;
    quest->progress = 2;
    quest->target = 5;
    quest->reward = 30;
    quest->finished = true;
    doc()->getDailyQuests()[3] = quest;
    doc()->setDailyQuestUpdateTime(1700000000);
    doc()->setQuestRefresh(true);
    doc()->setQuestFinish(true);
    doc()->setBattleLv(2, 3);
    doc()->setBattleCapacity(2, 250);
    doc()->setBattleLv(4, 2);
    doc()->setBattleCapacity(4, 120);
    doc()->setGlobalRank(7);
    doc()->setFriendRank(9);
    doc()->setGiftpackType(2);
    doc()->setGiftpackAppearTime(1700000100);
    doc()->setBowpackAppearTime(1700000200);
    doc()->setGiftpackLevel(4);
    doc()->setGiftpackNobuyTimes(2);
    doc()->setGiftpackCooldown(7200);
    doc()->setGiftpackVisible(false);
    doc()->setVideoAdUpdateTime(1700000999);
    doc()->setFacebookId("1234567890");
    doc()->setFacebookName("Åsa");
    doc()->setFacebookLogin(true);
    doc()->getShopItems()[301] = true;
    doc()->getShopItems()[302] = false;
    doc()->setShopItemUpdateTime(1700000300);
    doc()->getDeliveredOrders()[4] = true;
    doc()->setNextOrder(6);
    // This pointer and the one to the thew saver are used again after load(), so loading has to
    // refill these objects in place and not replace them. The equipment pointer gets no such use
    // and is looked up again.
    NewbieSaver* newbie = doc()->getNewbieSaver();
    newbie->setEquipNewStatus(12, 0);
    newbie->setEquipUnlockStatus(12, 1);
    newbie->seeTutorial(4);
    newbie->setResistState(9);
    PlayerThewSaver* thews = doc()->getPlayerSaver()->getThewSaver();
    thews->setCount(0, 3);
    thews->setMaxCount(0, 8);
    thews->setUpdateTime(0, 1700000400);
    thews->setCount(1, 2);
    thews->setMaxCount(1, 6);
    thews->setUpdateTime(1, 1700000500);
    // These two calls come after the other changes because the last of them writes the file, which
    // is read directly below. A change made after it would be in memory only.
    doc()->setPositionEquip(0, 2, 21);
    doc()->setPositionEquip(1, 1, 12);  // saves

    // In memory the masked values are not the real ones.
    EXPECT_NE(bow->level, 4);
    EXPECT_EQ(doc()->getMaterials().at(1002), masked(9));

    // On disk: plain values, in the order of the format.
    const std::string text = slurp(docPath());
    EXPECT_TRUE(checkVerifies(text));
    // The first 9 bytes are Z, o, two for ë, the slash, two for Ω, m and e. The cut falls between
    // characters, and the piece ends before the quotes, which are written escaped.
    EXPECT_NE(text.find(name.substr(0, 9)), std::string::npos) << "'/' and letters are written as they are";
    const json file = json::parse(text);
    // The keys are gathered in the order json yields them, so this json type has to keep the order
    // of the file; sorted names would put "check" first. The order is part of the format because
    // the check is taken over the written text, and reordered members no longer match it.
    std::vector<std::string> rootKeys, dataKeys;
    for (const auto& [k, v] : file.items()) rootKeys.push_back(k);
    for (const auto& [k, v] : file["data"].items()) dataKeys.push_back(k);
    EXPECT_EQ(rootKeys, (std::vector<std::string>{"dv", "data", "check"}));
    EXPECT_EQ(dataKeys, (std::vector<std::string>{"equip", "skill", "achv", "material", "shop", "quest", "battle",
                                                  "difficult", "giftpack", "facebook", "info", "ad", "newbie"}));
    const json& d = file["data"];
    // The arrays are written in id order, so index 1 is equipment 12, after 11, and index 0 of the
    // skills is 111.
    EXPECT_EQ(d["equip"][1], (json{{"id", 12}, {"level", 4}, {"evo_id", 122}, {"evo_lv", 2}, {"exp", 77}, {"soul", 1}}));
    EXPECT_EQ(d["skill"][0], (json{{"id", 111}, {"level", 3}, {"evo_id", 1112}, {"evo_lv", 2}, {"exp", 8}, {"soul", 0}}));
    EXPECT_EQ(d["achv"][0]["level"], 2);
    // Materials are an object keyed by the id as text. 5005 appears beside the three ids of the
    // table, so saving walks what the player holds and not the table.
    EXPECT_EQ(d["material"], (json{{"1001", 0}, {"1002", 9}, {"1003", 0}, {"5005", 1}}));
    EXPECT_EQ(d["shop"], (json{{"items", {{"301", true}, {"302", false}}},
                               {"updatetime", 1700000300},
                               {"orders", {{"4", true}}},
                               {"nextorder", 6}}));
    EXPECT_EQ(d["quest"]["daily"]["3"], (json{{"id", 7}, {"progress", 2}, {"target", 5}, {"reward", 30},
                                               {"taked", false}, {"finished", true}}));
    EXPECT_EQ(d["battle"]["2"], (json{{"battle_lv", 3}, {"battle_capacity", 250}}));
    EXPECT_EQ(d["battle"]["global_rank"], 7);
    EXPECT_EQ(d["difficult"], (json{{"0", {{"0", 11}, {"1", 12}}}, {"1", {{"0", 13}, {"1", 14}}}}));
    // "visible" is written as the number 0 and "rate" below as 1, while "is_login" and "ad_free"
    // are real booleans. A change from one to the other would alter the text and with it the
    // check.
    EXPECT_EQ(d["giftpack"], (json{{"appear", 1700000100}, {"type", 2}, {"bowpack_appear", 1700000200},
                                   {"level", 4}, {"nobuy", 2}, {"cd", 7200}, {"visible", 0}}));
    EXPECT_EQ(d["facebook"], (json{{"id", "1234567890"}, {"name", "Åsa"}, {"is_login", true}}));
    const json& info = d["info"];
    EXPECT_EQ(info["name"], name);
    EXPECT_EQ(info["coin"], 1234);
    EXPECT_EQ(info["gem"], 56);
    EXPECT_EQ(info["rate"], 1);
    EXPECT_EQ(info["thews"]["0"], (json{{"count", 3}, {"maxcount", 8}, {"updatetime", 1700000400}}));
    EXPECT_EQ(info["equipped"], (json{{"0", {{"bow", 11}, {"turret", 21}}}, {"1", {{"bow", 12}, {"turret", 0}}}}));
    EXPECT_EQ(d["ad"]["ad_free"], true);
    EXPECT_EQ(d["newbie"]["new"], (json{{"12", 0}}));
    EXPECT_EQ(d["newbie"]["resist"], (json{{"9", true}}));
    EXPECT_FALSE(d["giftpack"].contains("videoad")) << "the video advert time stays in memory";

    // Loading gives every value back, and writing again gives the same bytes.
    doc()->load();
    // Equal bytes cover the saved fields that have no assertion of their own. The getters below
    // then show that the values also landed in the right places in memory.
    EXPECT_EQ(doc()->save(true), text);
    EXPECT_EQ(doc()->getCoin(), 1234);
    EXPECT_EQ(doc()->getCrystal(), 56);
    EXPECT_EQ(doc()->getStageId(), 17);
    EXPECT_EQ(doc()->getExp(), 42);
    EXPECT_EQ(doc()->getLevel(), 3);
    EXPECT_EQ(doc()->getPlayerName(), name);
    EXPECT_TRUE(doc()->isRated());
    EXPECT_EQ(doc()->getRateShowTime(), 1699999999);
    EXPECT_TRUE(doc()->isAdFree());
    // getEquipDoc() gives the numbers unmasked, so they are compared as they are, while the entry
    // in getEquips() still holds the masked level after loading.
    const EquipDoc* copy = data->getEquipDoc(12);
    EXPECT_EQ(copy->level, 4);
    EXPECT_EQ(copy->evo_id, 122);
    EXPECT_EQ(copy->evo_lv, 2);
    EXPECT_EQ(copy->exp, 77);
    EXPECT_EQ(copy->soul, 1);
    EXPECT_EQ(doc()->getEquips().at(12)->level, masked(4));
    EXPECT_EQ(data->getSkillDoc(111)->evo_id, 1112);
    EXPECT_EQ(doc()->getAchvs().at(101)->exp, 500);
    EXPECT_EQ(data->getMaterialCount(1002), 9);
    EXPECT_EQ(data->getMaterialCount(5005), 1);
    EXPECT_EQ(doc()->getDifficultRate(1, 1), 14);
    ASSERT_EQ(doc()->getDailyQuests().count(3), 1u);
    EXPECT_EQ(doc()->getDailyQuests().at(3)->reward, 30);
    EXPECT_TRUE(doc()->getDailyQuests().at(3)->finished);
    EXPECT_EQ(doc()->getDailyQuestUpdateTime(), 1700000000);
    EXPECT_TRUE(doc()->getQuestRefresh());
    EXPECT_TRUE(doc()->getQuestFinish());
    EXPECT_EQ(doc()->getBattleLv(2), 3);
    EXPECT_EQ(doc()->getBattleCapacity(2), 250);
    EXPECT_EQ(doc()->getBattleLv(4), 2);
    // Map 1 was never changed, so it brings back the 40 of a new player from the file. A map
    // missing from the file would read 50.
    EXPECT_EQ(doc()->getBattleCapacity(1), 40);
    EXPECT_EQ(doc()->getFriendRank(), 9);
    EXPECT_EQ(doc()->getGiftpackType(), 2);
    EXPECT_EQ(doc()->getGiftpackAppearTime(), 1700000100);
    EXPECT_EQ(doc()->getBowpackAppearTime(), 1700000200);
    EXPECT_EQ(doc()->getGiftpackNobuyTimes(), 2);
    EXPECT_EQ(doc()->getGiftpackCooldown(), 7200);
    EXPECT_FALSE(doc()->isGiftpackVisible());
    // The time set before the save is gone, as it has no member in the text: loading puts it back
    // to 0.
    EXPECT_EQ(doc()->getVideoAdupdateTime(), 0);
    EXPECT_EQ(doc()->getFacebookName(), "Åsa");
    EXPECT_TRUE(doc()->isFacebookLogin());
    // Item 302 is in the map with the value false, and item 301 with true. Availability follows
    // the stored value, not the mere presence of an entry.
    EXPECT_FALSE(data->getShopItemAvailable(302));
    EXPECT_TRUE(data->getShopItemAvailable(301));
    EXPECT_EQ(doc()->getShopItemUpdateTime(), 1700000300);
    EXPECT_EQ(newbie->getEquipNewStatus(12), 0);
    EXPECT_EQ(newbie->getEquipUnlockStatus(12), 1);
    // The only stored "new" status is 0 for equipment 12, and hasNewBow() still answers true. A 0
    // there must not be read as nothing new.
    EXPECT_TRUE(newbie->hasNewBow());
    EXPECT_TRUE(newbie->getTutorialState(4));
    EXPECT_TRUE(newbie->getResistState(9));
    EXPECT_EQ(thews->getMaxCount(0), 8);
    EXPECT_EQ(thews->getUpdateTime(1), 1700000500);
    EXPECT_EQ(doc()->getPositionEquip(1, 1), 12);
    EXPECT_EQ(doc()->getPositionEquip(0, 2), 21);
}

// The arrays' texts are kept between saves: every change to any field of
// any entry, and entries added or removed, must still reach the text.
TEST_F(GameDocumentTest, EveryChangeToAnArrayReachesTheNextSave) {
    // The saves before the loop make sure that there are kept texts to go stale. Without them the
    // first change would be written from scratch and prove nothing.
    doc()->init();
    doc()->save(true);
    // The rows refer to the document's own maps, so the edits below reach it without any setter
    // that could announce the change. Achievements are the array whose numbers are not masked.
    const struct {
        const char* key;
        std::map<int, EquipDoc*>& map;
        bool masked;
    } arrays[] = {{"equip", doc()->getEquips(), true}, {"skill", doc()->getSkills(), true}, {"achv", doc()->getAchvs(), false}};
    int step = 0;
    for (const auto& a : arrays) {
        // The entry with the highest id is written last, which is why the checks read it with
        // back().
        EquipDoc* entry = a.map.rbegin()->second;
        // Pointers to members let one loop change a single field at a time. Both lists must keep
        // the same order, with soul last, since the test f < 4 below relies on index 4 being the
        // unmasked field.
        int EquipDoc::*fields[] = {&EquipDoc::level, &EquipDoc::evo_id, &EquipDoc::evo_lv, &EquipDoc::exp, &EquipDoc::soul};
        const char* names[] = {"level", "evo_id", "evo_lv", "exp", "soul"};
        for (int f = 0; f < 5; ++f) {
            SCOPED_TRACE(std::string(a.key) + "." + names[f]);
            // The counter runs on over the three arrays, giving 701 to 715. No value comes twice,
            // so a stale text cannot match by chance.
            const int value = 700 + ++step;
            const bool isMasked = a.masked && f < 4;
            entry->*fields[f] = isMasked ? masked(value) : value;
            const json saved = json::parse(doc()->save(true));
            EXPECT_EQ(saved["data"][a.key].back()[names[f]], value);
        }
        SCOPED_TRACE(a.key);
        // The copy differs from the last entry in nothing but its id, so a kept text looked up by
        // the other fields alone would be wrong here.
        auto* added = new EquipDoc(*entry);
        added->id = 9999;
        a.map[9999] = added;
        EXPECT_EQ(json::parse(doc()->save(true))["data"][a.key].back()["id"], 9999);
        // The map holds raw pointers and erase() does not free them, so the entry is deleted by
        // hand. No save may run between these two lines, as it would read the deleted entry.
        delete added;
        a.map.erase(9999);
        EXPECT_EQ(json::parse(doc()->save(true))["data"][a.key].back()["id"], a.map.rbegin()->first);

        // Each entry's text is kept too: entries added before, between and
        // removed from among kept ones, and a change to the first, must leave
        // the array as the entries are now, in id order.
        const auto idsNow = [&] {
            // Reads the ids from the live map in its own order, which is the order the saved array
            // must have. A plain list of ids also shows a missing or doubled entry.
            std::vector<int> ids;
            for (const auto& [id, doc] : a.map) ids.push_back(id);
            return ids;
        };
        const auto idsSaved = [&] {
            std::vector<int> ids;
            const json saved = json::parse(doc()->save(true));
            for (const json& element : saved["data"][a.key]) ids.push_back(element["id"]);
            return ids;
        };
        const int front = a.map.begin()->first;
        // front - 1 doubles as the sign that no gap was found, since it cannot lie between two
        // entries. Ids 11, 12 and 31, for example, would pass over 11 and 12 and give 13, with 10
        // as the id in front.
        int between = front - 1;  // the first id missing between two entries
        for (auto it = a.map.begin(); std::next(it) != a.map.end(); ++it) {
            if (std::next(it)->first > it->first + 1) {
                between = it->first + 1;
                break;
            }
        }
        ASSERT_NE(between, front - 1) << "the table has a gap between ids";
        // Both copies now belong to the map. The one in front is deleted and erased below, while
        // the one in the gap stays and takes part in the load at the end of the test.
        for (int id : {front - 1, between}) {
            auto* inserted = new EquipDoc(*entry);
            inserted->id = id;
            a.map[id] = inserted;
        }
        EXPECT_EQ(idsSaved(), idsNow());
        delete a.map[front - 1];
        a.map.erase(front - 1);
        // The original first entry is at the front again. Changing it while its neighbours stay
        // the same shows that one kept text can be renewed without disturbing the others.
        a.map.begin()->second->soul = 4242;
        EXPECT_EQ(idsSaved(), idsNow());
        EXPECT_EQ(json::parse(doc()->save(true))["data"][a.key][0]["soul"], 4242);
    }
    const std::string text = doc()->save(true);
    EXPECT_TRUE(checkVerifies(text));
    // The arrays now hold an id that is not in the table for each of the three kinds. Loading and
    // writing again must keep them and give the same bytes.
    ASSERT_TRUE(doc()->loadByData(text));
    EXPECT_EQ(doc()->save(true), text);
}

// Every member's text is kept between saves too, and the check's state in
// front of it: a change anywhere, in any order, must reach the next save and
// its check.
TEST_F(GameDocumentTest, EveryChangeToASectionReachesTheNextSave) {
    doc()->init();
    // The quest is added before the first save so that its text is already kept when its row
    // changes it. The row writes through this pointer, which stays good because no row loads the
    // document again.
    auto* quest = new QuestDoc();
    quest->id = 40;
    doc()->getDailyQuests()[3] = quest;
    doc()->save(true);
    const int material = doc()->getMaterials().begin()->first;
    const std::string materialKey = std::to_string(material);
    // A row names a place under "data", makes one change and gives the plain value expected there.
    // The rows jump between sections: "newbie" is the last member and "equip" the first, so the
    // check has to be resumed from late in the text as well as from its start. Coins go from 321
    // to 322 at the end, a change that leaves the length of the text alone.
    const struct {
        std::string pointer;
        std::function<void()> change;
        json value;
    } changes[] = {
        {"/info/coin", [&] { doc()->setCoin(321); }, 321},
        {"/newbie/tutorial/25", [&] { doc()->getNewbieSaver()->seeTutorial(25); }, true},
        {"/material/" + materialKey, [&] { doc()->getMaterials()[material] = masked(42); }, 42},
        {"/info/name", [&] { doc()->setPlayerName("Zoë"); }, "Zoë"},
        {"/shop/items/77", [&] { doc()->getShopItems()[77] = true; }, true},
        {"/shop/updatetime", [&] { doc()->setShopItemUpdateTime(5); }, 5},
        {"/shop/orders/9", [&] { doc()->getDeliveredOrders()[9] = true; }, true},
        {"/shop/nextorder", [&] { doc()->setNextOrder(10); }, 10},
        {"/quest/daily/3/progress", [&] { quest->progress = 6; }, 6},
        {"/quest/refresh", [&] { doc()->setQuestRefresh(true); }, true},
        {"/battle/2/battle_lv", [&] { doc()->setBattleLv(2, 9); }, 9},
        {"/battle/global_rank", [&] { doc()->setGlobalRank(3); }, 3},
        {"/difficult/1/0", [&] { doc()->setDifficultRate(1, 0, 7); }, 7},
        {"/giftpack/nobuy", [&] { doc()->setGiftpackNobuyTimes(4); }, 4},
        {"/giftpack/visible", [&] { doc()->setGiftpackVisible(false); }, 0},
        {"/facebook/name", [&] { doc()->setFacebookName("N"); }, "N"},
        {"/info/thews/1/count", [&] { doc()->getPlayerSaver()->getThewSaver()->setCount(1, 2); }, 2},
        {"/info/equipped/1/bow", [&] { doc()->getPlayerSaver()->getEquippedSaver()->setBow(1, 12); }, 12},
        {"/ad/ad_free", [&] { doc()->setAdFree(); }, true},
        {"/newbie/unlock/12", [&] { doc()->getNewbieSaver()->setEquipUnlockStatus(12, 1); }, 1},
        {"/newbie/new/12", [&] { doc()->getNewbieSaver()->setEquipNewStatus(12, 1); }, 1},
        {"/equip/0/exp", [&] { doc()->getEquips().begin()->second->exp = masked(55); }, 55},
        {"/info/coin", [&] { doc()->setCoin(322); }, 322},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.pointer);
        c.change();
        const std::string text = doc()->save(true);
        // at() throws when the place does not exist, so a member that was never written fails the
        // test instead of comparing as null.
        EXPECT_EQ(json::parse(text)["data"].at(json::json_pointer(c.pointer)), c.value);
        EXPECT_TRUE(checkVerifies(text));
        EXPECT_EQ(doc()->save(true), text) << "nothing changed, nothing written differently";
        doc()->save(false);  // written from the kept pieces as they are
        EXPECT_EQ(slurp(docPath()), text);
    }
    // A new masking key: the values are masked again under it, and the
    // kept texts must not be taken for the same.
    const std::string before = doc()->save(true);
    // The first call takes the old mask off, the key changes while the values are plain, and the
    // second call puts the new mask on. Changing the key without this pair would make every masked
    // value read back as another number.
    doc()->doXor();
    SecurityUtil::_xorKey ^= 0x0F0F0F0F;
    doc()->doXor();
    EXPECT_EQ(doc()->save(true), before);
    doc()->setCoin(323);
    EXPECT_EQ(json::parse(doc()->save(true))["data"]["info"]["coin"], 323);
    // The key is static and would reach the tests that follow, so the same XOR is applied again to
    // restore it. It has to come after the last save, because the values in memory are still
    // masked under the other key.
    SecurityUtil::_xorKey ^= 0x0F0F0F0F;
}

// Each row: a way the file on disk went wrong. The good copy in the
// temporary file is taken, and the refused file is kept under a new name
// that the next save does not touch.
TEST_F(GameDocumentTest, RefusedFileIsKeptAsideAndTheTemporaryCopyTaken) {
    doc()->init();
    doc()->setCoin(777);
    const std::string good = doc()->save(true);
    json goodData = json::parse(good)["data"];

    // Moves "info" to the front and leaves the contents and the old check alone. The data is the
    // same to a reader, but it is written again in another order and so hashes differently.
    json reordered = json::object();
    reordered["info"] = goodData["info"];
    for (const auto& [k, v] : goodData.items()) {
        if (k != "info") reordered[k] = v;
    }
    json reorderedRoot = json::parse(good);
    reorderedRoot["data"] = reordered;
    std::string changed = good;
    // The piece replaced is exactly 10 characters long, six for the quoted name, one for the colon
    // and three digits. The text keeps its length and its form, and only the check can tell the
    // difference.
    changed.replace(changed.find("\"coin\":777"), 10, "\"coin\":999");

    // The white space row leaves the data and its check untouched, so the added space alone is
    // enough for a refusal. The rows after it do not hold a complete document at all.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a value changed", changed},
        {"checked with another salt", checkedText(goodData, "abcdefghij")},
        {"members reordered", reorderedRoot.dump()},
        {"white space added", "{ " + good.substr(1)},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each row with an empty directory lets the count of exactly one refused copy
        // speak for this row alone.
        removeEverythingInDir();
        spit(docPath(), c.text);
        spit(tmpPath(), good);
        eng::LogCapture logs;
        doc()->load();
        // 777 can only come from the temporary copy: a new player would have 500 coins, and the
        // changed file, if believed, 999.
        EXPECT_EQ(doc()->getCoin(), 777);
        const auto kept = refusedCopies(docPath());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(slurp(kept[0]), c.text);
        EXPECT_TRUE(logs.contains("kept as"));

        // Saving puts the good text back under the document's name. The refused bytes must still
        // be there afterwards, so the save may not reuse or tidy away the kept file.
        doc()->save(false);
        EXPECT_TRUE(doc()->isLastSaveOk());
        EXPECT_EQ(slurp(docPath()), good);
        EXPECT_EQ(slurp(kept[0]), c.text);
    }
}

TEST_F(GameDocumentTest, BothFilesRefusedGiveANewDocumentAndBothAreKept) {
    doc()->init();
    doc()->setCoin(777);
    std::string bad = doc()->save(true);
    bad.replace(bad.find("\"coin\":777"), 10, "\"coin\":778");
    spit(docPath(), bad);
    // This text parses and has its three members, but its check is no MD5, so it is the comparison
    // that refuses it and not the parser.
    spit(tmpPath(), "{\"dv\":1,\"data\":{},\"check\":\"0\"}");
    doc()->init();
    // 500 coins mean that a new player was made. With 778 the altered document would have been
    // believed.
    EXPECT_EQ(doc()->getCoin(), 500);
    ASSERT_EQ(refusedCopies(docPath()).size(), 1u);
    ASSERT_EQ(refusedCopies(tmpPath()).size(), 1u);
    EXPECT_EQ(slurp(refusedCopies(docPath())[0]), bad);
    // A second refusal in the same second gets a name of its own.
    spit(docPath(), bad);
    doc()->load();
    EXPECT_EQ(refusedCopies(docPath()).size(), 2u);
}

// A document file that is there but cannot be read to its end is no
// refusal: it stays byte for byte where it is, the temporary copy is still
// tried, and a new player in its place is never written over it.
TEST_F(GameDocumentTest, UnreadableDocumentIsLeftInPlaceAndNeverOverwritten) {
    doc()->init();
    doc()->setCoin(777);
    doc()->save(false);
    // The bytes on disk, with 777 coins, and the later text with 888 are kept apart, so the coins
    // loaded below tell which of the two was read.
    const std::string good = slurp(docPath());
    doc()->setCoin(888);
    const std::string newer = doc()->save(true);

    // An error number of 0 stands for a read that ends early without reporting an error. That must
    // be treated like a failed read and not as a short, damaged document.
    const struct {
        const char* what;
        int readErrno;
        bool withTmp;
    } cases[] = {
        {"an I/O error part-way, no temporary copy", EIO, false},
        {"cut short, no temporary copy", 0, false},
        {"an I/O error part-way, temporary copy taken", EIO, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeEverythingInDir();
        spit(docPath(), good);
        if (c.withTmp) spit(tmpPath(), newer);
        {
            // The faults and the log capture last until the end of this block, so the load after
            // it reads normally. The fault is set for the document's path alone, which lets the
            // temporary copy be read in full.
            eng::testkit::FileFaults faults;
            faults.readBudget = 100;
            faults.readErrno = c.readErrno;
            faults.readFaultOf = fs::canonical(docPath()).string();
            eng::LogCapture logs;
            doc()->init();
            EXPECT_TRUE(logs.contains("left in place"));
            EXPECT_TRUE(refusedCopies(docPath()).empty());
            if (c.withTmp) {
                EXPECT_EQ(doc()->getCoin(), 888) << "the temporary copy is tried";
                EXPECT_TRUE(doc()->isLastSaveOk());
                // The first save moves the unread file aside, byte for byte.
                doc()->save(false);
                EXPECT_TRUE(doc()->isLastSaveOk());
                std::vector<fs::path> aside;
                for (const auto& e : fs::directory_iterator(fs::path(docPath()).parent_path()))
                    if (e.path().filename().string().rfind("gamedoc.json.unreadable-", 0) == 0) aside.push_back(e.path());
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(slurp(aside[0].string()), good);
                // Leaves the row here, since the file now holds the temporary copy's 888 coins and
                // the resume step below expects the original 777.
                continue;
            }
            EXPECT_EQ(doc()->getCoin(), 500) << "a new player in memory";
            // The save that ends the start-up is already held back, so the failure shows right
            // after init() and not at the player's next action.
            EXPECT_FALSE(doc()->isLastSaveOk());
            EXPECT_TRUE(logs.contains("not overwritten"));
            UserDataManager::getInstance()->updateCoin(5, 0);
            EXPECT_FALSE(doc()->isLastSaveOk());
            EXPECT_EQ(slurp(docPath()), good);
            EXPECT_FALSE(fs::exists(tmpPath()));
        }
        // Once the file reads again, it is taken and saving resumes.
        doc()->load();
        // The original 777 coins are back, so the new player made in between has left no trace,
        // and the block on saving is lifted by a successful load.
        EXPECT_EQ(doc()->getCoin(), 777);
        doc()->save(false);
        EXPECT_TRUE(doc()->isLastSaveOk());
    }
}

// The check is over the data as the JSON layer writes it again; texts whose
// bytes are another spelling of the same data, or that carry more than the
// three members, must be judged by that rule and not by their own bytes.
TEST_F(GameDocumentTest, CheckIsOverTheDataAsWrittenAgainWhateverTheFileSpells) {
    // Builds a text whose check is taken over bytes chosen apart from those it contains. data goes
    // into the text, hashed goes into the MD5, and more is put between the data and the check.
    const auto text = [](const std::string& data, const std::string& hashed, const std::string& more = "") {
        return "{\"dv\":1,\"data\":" + data + more + ",\"check\":\"" +
               md5(hashed + GameDocument::DEFAULT_CHECK_SALT) + "\"}";
    };
    const std::string plain = R"({"info":{"coin":7,"name":"A"}})";
    const std::string longFloat = R"({"info":{"coin":7.00,"name":"A"}})";  // written again: 7.0
    const std::string escaped = R"({"info":{"coin":7,"name":"\u0041"}})";  // written again: "A"
    const std::string minusZero = R"({"info":{"coin":-0,"name":"A"}})";
    // Each spelling comes with a check over its own bytes, which fails, and most also with one
    // over the rewritten form, which passes. Further members are tolerated beside the data but are
    // not part of what is hashed, so a check that includes them is wrong.
    const struct {
        const char* what;
        std::string text;
        bool accepted;
    } cases[] = {
        {"as written", text(plain, plain), true},
        {"a float that is written again the same", text(R"({"info":{"coin":7.0}})", R"({"info":{"coin":7.0}})"), true},
        {"a float over its own bytes", text(longFloat, longFloat), false},
        {"a float over the data as written", text(longFloat, R"({"info":{"coin":7.0,"name":"A"}})"), true},
        {"an escape over its own bytes", text(escaped, escaped), false},
        {"an escape over the data as written", text(escaped, plain), true},
        {"-0 over its own bytes", text(minusZero, minusZero), false},
        {"a fourth member inside the hashed bytes", text(plain, plain + R"(,"x":1)", R"(,"x":1)"), false},
        {"a fourth member beside the data", text(plain, plain, R"(,"x":1)"), true},
        {"a second data inside the hashed bytes", text(plain, plain + R"(,"data":{})", R"(,"data":{})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(doc()->loadByData(c.text), c.accepted);
        // A refused text leaves 0 coins: not the 7 of an accepted row before it, and not the 500
        // of a new player, which loadByData() does not make. The accepted spellings 7, 7.0 and
        // 7.00 all load as 7.
        EXPECT_EQ(doc()->getCoin(), c.accepted ? 7 : 0);
    }
}

TEST_F(GameDocumentTest, CheckSaltComesFromTheSettings) {
    doc()->init();
    doc()->setCoin(321);
    doc()->save(false);
    const std::string builtIn = slurp(docPath());
    EXPECT_TRUE(checkVerifies(builtIn, GameDocument::DEFAULT_CHECK_SALT));

    // Another salt in the settings: the old file no longer verifies.
    auto* settings = eng::UserDefault::getInstance();
    ASSERT_TRUE(settings->setStringForKey(GameDocument::SETTINGS_CHECK_SALT, "mnbvcxzlkj"));
    // The file is intact but was hashed with the earlier salt, so it is refused and kept aside.
    // The new player that takes its place is saved with the salt from the settings.
    doc()->init();
    EXPECT_EQ(doc()->getCoin(), 500);
    EXPECT_EQ(slurp(refusedCopies(docPath()).at(0)), builtIn);
    EXPECT_TRUE(checkVerifies(slurp(docPath()), "mnbvcxzlkj"));

    // A malformed setting falls back to the built-in salt.
    ASSERT_TRUE(settings->setStringForKey(GameDocument::SETTINGS_CHECK_SALT, "Short1"));
    eng::LogCapture logs;
    // There is no init() between the change of the setting and this call, so getCheck() has to
    // notice the new setting by itself. The log must name the key that was passed over.
    EXPECT_EQ(doc()->getCheck("x"), md5(std::string("x") + GameDocument::DEFAULT_CHECK_SALT));
    EXPECT_TRUE(logs.contains(GameDocument::SETTINGS_CHECK_SALT));
}

TEST_F(GameDocumentTest, OlderFormWithoutVersionIsReadWithoutCheck) {
    // In this form the sections stand at the root, without "dv", "data" or "check", so there is
    // nothing to verify. Missing members get defaults, and the file is not treated as refused.
    spit(docPath(), R"({"info":{"coin":321,"stage":4,"name":"old"},"battle":{"2":{"battle_lv":2}}})");
    doc()->load();
    EXPECT_EQ(doc()->getCoin(), 321);
    EXPECT_EQ(doc()->getStageId(), 4);
    EXPECT_EQ(doc()->getPlayerName(), "old");
    // The text carries no uuid, so a fresh one is made while loading.
    EXPECT_FALSE(doc()->getUuid().empty());
    EXPECT_EQ(doc()->getBattleLv(2), 2);
    EXPECT_EQ(doc()->getBattleCapacity(2), 30);  // a map entry without capacity
    EXPECT_EQ(doc()->getBattleCapacity(3), 50);  // no entry: the cleared value
    EXPECT_TRUE(refusedCopies(docPath()).empty());
}

TEST_F(GameDocumentTest, TextsUpToTheSizeLimitAreExaminedAndLongerOnesRefused) {
    const std::string head = R"({"info":{"coin":5,"name":")";
    const std::string tail = "\"}}";
    // The filler takes up what head and tail leave, so the text is exactly as long as the limit.
    // It is in the older form, which needs no check and leaves the length as the only thing
    // tested.
    std::string text = head + std::string(GameDocument::MAX_TEXT_SIZE - head.size() - tail.size(), 'n') + tail;
    ASSERT_EQ(text.size(), GameDocument::MAX_TEXT_SIZE);
    EXPECT_TRUE(doc()->loadByData(text));
    EXPECT_EQ(doc()->getCoin(), 5);

    // One more byte gives 33554433, one above the limit of 33554432. The text is otherwise still
    // well formed, so its size is the sole reason for the refusal.
    text.insert(head.size(), "n");
    eng::LogCapture logs;
    EXPECT_FALSE(doc()->loadByData(text));
    EXPECT_EQ(doc()->getCoin(), 0);
    EXPECT_TRUE(logs.contains("33554433 bytes"));
}

TEST_F(GameDocumentTest, BattleWithOnlyRanksLeavesTheMapsAtTheirDefaults) {
    EXPECT_TRUE(doc()->loadByData(checkedText({{"battle", {{"global_rank", 3}, {"friend_rank", 4}}}})));
    for (int map = 1; map <= 4; ++map) {
        EXPECT_EQ(doc()->getBattleLv(map), 1);
        // 50 is the cleared value for a map without an entry. It differs from the 30 for an entry
        // that lacks its capacity and from the 40 that init() gives a new player.
        EXPECT_EQ(doc()->getBattleCapacity(map), 50);
    }
    EXPECT_EQ(doc()->getGlobalRank(), 3);
    EXPECT_EQ(doc()->getFriendRank(), 4);
}

TEST_F(GameDocumentTest, DamagedMembersAreSkippedNotMisread) {
    // Two elements are skipped: one without an id and one that is not an object. Id 12 updates the
    // entry made from the table, and id 77, unknown to the table, gets an entry of its own with
    // the first form 771.
    EXPECT_TRUE(doc()->loadByData(checkedText({
        {"equip", json::array({{{"level", 9}}, 5, {{"id", 12}, {"level", 3}}, {{"id", 77}, {"exp", 4}}})},
        {"material", {{"1001", 4}, {"10x", 7}, {"", 1}}},
    })));
    UserDataManager* data = UserDataManager::getInstance();
    EXPECT_EQ(doc()->getEquips().size(), 8u);  // the seven of the table and 77
    EXPECT_EQ(data->getEquipDoc(12)->level, 3);
    EXPECT_EQ(data->getEquipDoc(77)->evo_id, 771);
    EXPECT_EQ(data->getEquipDoc(77)->exp, 4);
    EXPECT_EQ(data->getMaterialCount(1001), 4);
    // A lenient conversion would read the key "10x" as 10 and store 7 there. The count of 0 and
    // the size of 3 show that such a key is dropped whole, as is the empty one.
    EXPECT_EQ(data->getMaterialCount(10), 0);
    EXPECT_EQ(doc()->getMaterials().size(), 3u);
}

TEST_F(GameDocumentTest, IdsWhoseFirstFormIsNoIntAreSkipped) {
    eng::LogCapture logs;
    // A first form is id * 10 + 1, which for the largest and the smallest int does not fit an int.
    // The smallest is written as a subtraction because 2147483648 is itself no int literal.
    EXPECT_TRUE(doc()->loadByData(checkedText({
        {"equip", json::array({{{"id", 2147483647}, {"level", 2}}, {{"id", 77}, {"level", 1}}})},
        {"skill", json::array({{{"id", -2147483647 - 1}}})},
    })));
    EXPECT_EQ(doc()->getEquips().count(2147483647), 0u);
    EXPECT_EQ(doc()->getSkills().count(-2147483647 - 1), 0u);
    // The entry after the skipped one is still read, so one unusable id does not end the array.
    EXPECT_EQ(UserDataManager::getInstance()->getEquipDoc(77)->evo_id, 771);
    EXPECT_TRUE(logs.contains("id 2147483647 has no first form"));
}

TEST_F(GameDocumentTest, SaveDuringTheStartUpLoadDoesNothing) {
    // A document without a uuid asks the device for one while it loads; the
    // device's answer tries to save from inside the load.
    const std::string original = checkedText({{"info", {{"coin", 10}, {"stage", 3}}}});
    spit(docPath(), original);
    auto* backend = eng::DesktopJniBackend::getDefault();
    std::vector<std::string> answers;
    std::string fileDuringLoad;
    backend->defineStaticMethod(eng::DesktopJniBackend::DEVICE_ID_HELPER, "getNewUuid", "()Ljava/lang/String;",
                                [&](const std::vector<eng::JavaValue>&) -> eng::JavaValue {
                                    // Both kinds of save are tried while the document is half
                                    // loaded. A write at this moment could replace the good file
                                    // with one that still lacks sections.
                                    answers.push_back(doc()->save(true));
                                    answers.push_back(doc()->save(false));
                                    fileDuringLoad = slurp(docPath());
                                    return std::string("uuid-from-device");
                                });
    // The stub above holds references to this test's local variables, so it must run within the
    // test and be replaced before the test returns.
    doc()->init();
    // Back to a device that makes fresh ids (this one outlives the test).
    backend->defineStaticMethod(eng::DesktopJniBackend::DEVICE_ID_HELPER, "getNewUuid", "()Ljava/lang/String;",
                                [next = std::make_shared<int>(0)](const std::vector<eng::JavaValue>&) -> eng::JavaValue {
                                    // The counter is behind a shared pointer so that a lambda that
                                    // is not mutable can advance it and copies of the function go
                                    // on counting together: uuid-1, uuid-2 and so on.
                                    return "uuid-" + std::to_string(++*next);
                                });

    // Exactly two empty answers also show that the device was asked just once during the load.
    EXPECT_EQ(answers, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(fileDuringLoad, original);
    // The fresh uuid is written by the save that ends the start-up.
    EXPECT_EQ(doc()->getUuid(), "uuid-from-device");
    EXPECT_EQ(savedFile()["data"]["info"]["uuid"], "uuid-from-device");
    EXPECT_EQ(doc()->getCoin(), 10);
}

TEST_F(GameDocumentTest, SaveBeforeTheFirstLoadDoesNothing) {
    ASSERT_FALSE(doc()->isLoaded());
    // With nothing loaded there is no player to write, so both calls give an empty text and no
    // file appears. Writing here could put an empty document over a real one.
    EXPECT_EQ(doc()->save(true), "");
    EXPECT_EQ(doc()->save(false), "");
    EXPECT_FALSE(fs::exists(docPath()));
}

// A batch defers the saves asked inside it to one save when the outermost
// batch closes, however its scope is left; with none asked, nothing is written.
TEST_F(GameDocumentTest, SaveBatchWritesOnceWhenTheOutermostBatchCloses) {
    doc()->init();
    const std::string start = slurp(docPath());
    // Reads the file again on each call, so it shows what has been written and not what is in
    // memory.
    const auto coinOnDisk = [&] { return savedFile()["data"]["info"]["coin"].get<int>(); };
    {
        // The batch is tied to this scope, and its destructor closes it. The save asked for inside
        // is only noted, which isSaveDue() reports.
        GameDocument::SaveBatch outer;
        doc()->setCoin(600);
        doc()->save(false);
        EXPECT_EQ(slurp(docPath()), start) << "deferred";
        EXPECT_TRUE(doc()->isSaveDue());
        EXPECT_NE(doc()->save(true).find("\"coin\":600"), std::string::npos) << "the text is not deferred";
        {
            GameDocument::SaveBatch inner;
            doc()->setCrystal(77);
            doc()->save(false);
        }
        EXPECT_EQ(slurp(docPath()), start) << "an inner batch leaves the save to the outer one";
        EXPECT_TRUE(doc()->isSaveBatchOpen());
    }
    EXPECT_FALSE(doc()->isSaveBatchOpen());
    EXPECT_FALSE(doc()->isSaveDue());
    // Coins from the outer batch and crystals from the inner one arrive together, written when the
    // outer scope ended.
    EXPECT_EQ(coinOnDisk(), 600);
    EXPECT_EQ(savedFile()["data"]["info"][PlayerSaver::KEY_CRYSTAL], 77);
    EXPECT_TRUE(doc()->isLastSaveOk());

    // An early way out of the scope still saves.
    const auto deliver = [&](bool stopHalfway) {
        GameDocument::SaveBatch batch;
        doc()->setCoin(700);
        doc()->save(false);
        // The return runs the batch's destructor, so the save asked for before it is carried out
        // and 700 reaches the disk. The full run asks twice and leaves the later value, 800.
        if (stopHalfway) return;
        doc()->setCoin(800);
        doc()->save(false);
    };
    deliver(true);
    EXPECT_EQ(coinOnDisk(), 700);
    deliver(false);
    EXPECT_EQ(coinOnDisk(), 800);

    // No save asked: the file is not touched, not even written again alike.
    const auto written = fs::last_write_time(docPath());
    const std::string now = slurp(docPath());
    { GameDocument::SaveBatch idle; }
    EXPECT_EQ(slurp(docPath()), now);
    EXPECT_EQ(fs::last_write_time(docPath()), written);
}

// The batch's count and its due save are shared under the document's lock:
// saves asked on other threads while the game thread holds a batch open wait
// for its end like its own, and the end writes once.
TEST_F(GameDocumentTest, SaveBatchesFromSeveralThreads) {
    doc()->init();
    const std::string start = slurp(docPath());
    {
        GameDocument::SaveBatch game;
        // The value is set before the threads start, and they change nothing in the document. They
        // merely open batches and ask for saves, which is the part that several threads may do at
        // once.
        doc()->setCoin(4321);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    GameDocument::SaveBatch batch;
                    // The empty answer is the normal one here, since the save is deferred. With
                    // the game thread's batch still open, closing a thread's own batch must not
                    // write either.
                    EXPECT_EQ(doc()->save(false), "");
                    EXPECT_TRUE(doc()->isSaveBatchOpen());
                }
            });
        }
        // The threads are joined inside the scope, so their batches have all ended before the
        // outer one closes. That makes its end the single moment at which the file may change.
        for (auto& thread : threads) thread.join();
        EXPECT_TRUE(doc()->isSaveDue());
        EXPECT_EQ(slurp(docPath()), start);
    }
    EXPECT_FALSE(doc()->isSaveBatchOpen());
    EXPECT_FALSE(doc()->isSaveDue());
    EXPECT_EQ(savedFile()["data"]["info"]["coin"], 4321);
    EXPECT_TRUE(checkVerifies(slurp(docPath())));
}

TEST_F(GameDocumentTest, FailedWriteKeepsThePreviousDocumentAndIsReported) {
    doc()->init();
    doc()->setCoin(600);
    doc()->save(false);
    const std::string before = slurp(docPath());

    // The temporary file cannot be made: a directory stands in its place.
    fs::create_directory(tmpPath());
    doc()->setCoin(900);
    eng::LogCapture logs;
    // The document is written to the temporary file first, so when that fails the file under its
    // real name has not been touched yet and still holds 600 coins.
    EXPECT_EQ(doc()->save(false), "");
    EXPECT_FALSE(doc()->isLastSaveOk());
    EXPECT_TRUE(logs.contains("not saved"));
    EXPECT_EQ(slurp(docPath()), before);
    EXPECT_EQ(doc()->getCoin(), 900) << "the document in memory goes on";

    // Loading now takes the intact file; the directory is not kept aside.
    doc()->load();
    // Loading goes back to the last saved state: the 900 coins that existed in memory alone are
    // gone.
    EXPECT_EQ(doc()->getCoin(), 600);
    EXPECT_TRUE(refusedCopies(tmpPath()).empty());

    // The directory is empty, so a plain remove is enough. The next save must then succeed without
    // any other reset, so a failed save may not block later ones.
    fs::remove(tmpPath());
    doc()->setCoin(901);
    doc()->save(false);
    EXPECT_TRUE(doc()->isLastSaveOk());
    EXPECT_EQ(savedFile()["data"]["info"]["coin"], 901);
}

TEST_F(GameDocumentTest, UnwritableDirectoryIsReportedOnEverySave) {
    // The writable directory lies under a regular file: nothing can be made there.
    spit(m_dir.file("plain"), "x");
    eng::FileUtils::getInstance()->setWritablePath(m_dir.file("plain") + "/sub/");
    doc()->init();
    EXPECT_FALSE(doc()->isLastSaveOk());
    EXPECT_EQ(doc()->getCoin(), 500);
    // The game goes on with the player in memory and changes it. The failure has to be reported
    // again here and not just once at the start.
    UserDataManager::getInstance()->updateCoin(5, 0);
    EXPECT_FALSE(doc()->isLastSaveOk());
    // The writable path belongs to a singleton, so it is put back for whatever runs afterwards in
    // the same process.
    eng::FileUtils::getInstance()->setWritablePath(m_dir.path());
}

// The choice between the local document and the server's copy after a
// Facebook login. The local document holds stage 5, coins 50 and the Facebook
// id of the row; the server copies hold coins 4242.
TEST_F(GameDocumentTest, LocalOrServerCopyAfterLogin) {
    // Checked and OldForm are the usable copies. NoInfo parses and passes its check but has no
    // stage, so it cannot be further on than the local document. The others are empty, broken or
    // wrongly hashed.
    enum class Server { None, Invalid, Checked, OldForm, BadCheck, NoInfo };
    const struct {
        const char* localId;
        const char* userId;
        Server server;
        // Compared with the local stage 5. For the same player 9 replaces the local document,
        // while 5 and 3 do not, so an equal stage keeps the local one.
        int serverStage;
        bool replaced;
        int stage;  // afterwards
        // A verified copy without "info" replaces another account's document with 0 coins and not
        // 500: it is a loaded document that lacks the member, and no new player is made.
        int coins;  // afterwards: 50 local, 4242 server, 500 new player
        // The file in which the replaced local document is kept, or null when it stays in use. The
        // name carries the old Facebook id, or "device" when there was none.
        const char* kept;
    } cases[] = {
        // The same player (or a device document bound to no account): the
        // server copy only when it is further on.
        {"", "u1", Server::None, 0, false, 5, 50, nullptr},
        {"", "u1", Server::Checked, 9, true, 9, 4242, "gamedoc_device.json"},
        {"", "u1", Server::Checked, 5, false, 5, 50, nullptr},
        {"u1", "u1", Server::Checked, 3, false, 5, 50, nullptr},
        {"u1", "u1", Server::OldForm, 9, true, 9, 4242, "gamedoc_u1.json"},
        {"u1", "u1", Server::BadCheck, 9, false, 5, 50, nullptr},
        {"u1", "u1", Server::Invalid, 0, false, 5, 50, nullptr},
        {"u1", "u1", Server::NoInfo, 0, false, 5, 50, nullptr},
        // Another account's document: always replaced, by a new player when
        // the server has no usable copy.
        {"u1", "u2", Server::None, 0, true, 1, 500, "gamedoc_u1.json"},
        {"u1", "u2", Server::Checked, 2, true, 2, 4242, "gamedoc_u1.json"},
        {"u1", "u2", Server::Invalid, 0, true, 1, 500, "gamedoc_u1.json"},
        {"u1", "u2", Server::BadCheck, 9, true, 1, 500, "gamedoc_u1.json"},
        {"u1", "u2", Server::NoInfo, 0, true, 1, 0, "gamedoc_u1.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.localId) + " -> " + c.userId + " server stage " + std::to_string(c.serverStage) +
                     " kind " + std::to_string(static_cast<int>(c.server)));
        removeEverythingInDir();
        doc()->init();
        doc()->setStageId(5);
        doc()->setCoin(50);
        doc()->setFacebookId(c.localId);
        doc()->save(false);
        // Taken before the server's answer arrives, with the old Facebook id still inside. The
        // kept copy must match these bytes and not the document after the switch.
        const std::string local = doc()->save(true);
        // The user has to be set before the server's data is handed over, because the document
        // takes the id and the name it ends up with from there.
        UsersManager::getInstance()->setUser(c.userId, "Name of " + std::string(c.userId), "");

        const json serverData = {{"info", {{"stage", c.serverStage}, {"coin", 4242}}}};
        std::string text;
        switch (c.server) {
            case Server::None: text = ""; break;
            case Server::Invalid: text = "{\"dv\":1,"; break;
            case Server::Checked: text = checkedText(serverData); break;
            case Server::OldForm: text = serverData.dump(); break;
            case Server::BadCheck: text = checkedText(serverData, "zzzzzzzzzz"); break;
            case Server::NoInfo: text = checkedText({{"material", {{"1001", 3}}}}); break;
        }
        // True is the answer in every row, even for an unusable server copy: the return value
        // tells that the outcome was saved, not that the copy was taken.
        EXPECT_TRUE(doc()->onServerDataLoaded(text));

        EXPECT_EQ(doc()->isNewDoc(), c.replaced);
        EXPECT_EQ(doc()->getStageId(), c.stage);
        EXPECT_EQ(doc()->getCoin(), c.coins);
        // The logged-in user's id is stored whichever document was chosen, so a device document
        // that stays in use is bound to the account from now on.
        EXPECT_EQ(doc()->getFacebookId(), c.userId);
        EXPECT_EQ(doc()->getFacebookName(), "Name of " + std::string(c.userId));
        EXPECT_TRUE(doc()->isFacebookLogin());
        const json saved = savedFile();
        EXPECT_EQ(saved["data"]["facebook"]["id"], c.userId);
        EXPECT_EQ(saved["data"]["info"]["stage"], c.stage);

        const auto copies = model_test::filesStartingWith(m_dir.path(), GameDocument::ACCOUNT_COPY_PREFIX);
        if (c.kept) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(copies[0], m_dir.file(c.kept));
            EXPECT_EQ(slurp(copies[0]), local);
            EXPECT_TRUE(checkVerifies(slurp(copies[0])));
        } else {
            EXPECT_TRUE(copies.empty());
        }
    }
}

TEST_F(GameDocumentTest, AccountCopyNameNeverLeavesTheDirectory) {
    doc()->init();
    // This id would lead out of the directory if it were put into a file name. The copy is named
    // by the MD5 of the id instead, which holds nothing but hexadecimal digits.
    doc()->setFacebookId("../../etc/x");
    doc()->save(false);
    UsersManager::getInstance()->setUser("u2", "", "");
    EXPECT_TRUE(doc()->onServerDataLoaded(""));
    EXPECT_TRUE(fs::exists(m_dir.file(std::string("gamedoc_") + md5("../../etc/x") + ".json")));
}

TEST_F(GameDocumentTest, ReplacedDocumentIsNotOverwrittenUntilItsCopyIsOnDisk) {
    doc()->init();
    doc()->setStageId(5);
    doc()->setFacebookId("u1");
    doc()->save(false);
    const std::string local = slurp(docPath());
    // The copy's name is taken by a directory: the copy cannot be written.
    fs::create_directory(m_dir.file("gamedoc_u1.json"));
    UsersManager::getInstance()->setUser("u2", "", "");
    // The switch in memory has happened, as stage 1 shows, but the old document's copy could not
    // be written. The call reports this and leaves the old document in place on disk.
    EXPECT_FALSE(doc()->onServerDataLoaded(""));
    EXPECT_EQ(doc()->getStageId(), 1);
    EXPECT_EQ(slurp(docPath()), local);
    // Later changes by the game must not write over the old document either, as it is still the
    // one place where that player is kept.
    UserDataManager::getInstance()->updateCoin(1, 0);
    EXPECT_FALSE(doc()->isLastSaveOk());
    EXPECT_EQ(slurp(docPath()), local);

    fs::remove(m_dir.file("gamedoc_u1.json"));
    // With the name free again, an ordinary save catches up: it writes the copy that was still
    // owed and then the document of the new user.
    doc()->save(false);
    EXPECT_TRUE(doc()->isLastSaveOk());
    EXPECT_EQ(slurp(m_dir.file("gamedoc_u1.json")), local);
    EXPECT_EQ(savedFile()["data"]["facebook"]["id"], "u2");
}

}  // namespace
