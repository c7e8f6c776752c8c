/*
 * Tests the loaded configuration tables and monster models against the rules that divisions,
 * paired lists and id lookups depend on, and returns one line of text per problem found. The
 * checks read the shared table objects, so a result describes what is loaded at that moment. A
 * file check loads first and then runs its rules; for the tables, the list group parses the '|'
 * cells and hands the values to the reference groups. The model checks also compare the "monster"
 * rows with the models, so the tables must be loaded before them.
 */
#include "config/ConfigChecker.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "config/AchvConfig.h"
#include "config/BattleConfig.h"
#include "config/BattleCustomConfig.h"
#include "config/BattleInfoConfig.h"
#include "config/ConfigsManager.h"
#include "config/ItemConfig.h"
#include "config/ItemCustomConfig.h"
#include "config/MonsterConfig.h"
#include "config/MonsterFormationConfig.h"
#include "config/ProjectConfig.h"
#include "config/ProjectShowConfig.h"
#include "config/QuestConfig.h"
#include "config/QuestRewardConfig.h"
#include "config/RewardListConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillShowConfig.h"
#include "config/StageCustomConfig.h"
#include "config/StageInfoConfig.h"
#include "config/TutorialResistConfig.h"
#include "Model/MonsterModel.h"
#include "engine/sprite/PropertyList.h"
#include "services/GameCfgService.h"
#include "sprite/monster/MonsterCenter.h"

namespace {

// Gathers the problem lines of one run in the order in which the rules add them; no lines means
// that no rule was broken.
class Report {
public:
    // The format attribute counts the hidden this pointer as argument 1, so the format string is 2
    // and the first value 3; the compiler can then check the values of each call. Text beyond 511
    // characters is cut by vsnprintf, which still terminates the line.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char buf[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf, sizeof(buf), format, args);
        va_end(args);
        lines.emplace_back(buf);
    }
    std::vector<std::string> lines;
};

// The set takes a repeated id once, which suits tables where several rows share an id. It answers
// only whether an id exists, and spares the rules a scan of the table for each reference.
template <class Table>
std::set<int> idsOf(const Table* table) {
    std::set<int> ids;
    for (const auto* row : table->getItems()) ids.insert(row->getConfigId());
    return ids;
}

// A list cell: decimal 32-bit integers with '|' between them. "" is the empty
// list; an empty or non-numeric piece makes the cell malformed.
bool parseList(const std::string& cell, std::vector<long long>& out) {
    out.clear();
    // Without this return the loop would see one empty piece in "" and call the cell malformed.
    if (cell.empty()) return true;
    std::size_t start = 0;
    while (true) {
        std::size_t end = cell.find('|', start);
        // The last piece has no '|' after it and ends with the cell. In "5|" the second piece
        // starts and ends at 2, so the next test refuses it as empty.
        if (end == std::string::npos) end = cell.size();
        std::size_t i = start;
        if (i < end && cell[i] == '-') ++i;
        // Refuses a lone '-' as well as an empty piece. Eleven characters is the length of
        // "-2147483648", so the limit shuts out no int unless it is padded with zeros, and it
        // keeps the conversion below far inside 64 bits.
        if (i == end || end - start > 11) return false;
        for (std::size_t k = i; k < end; ++k) {
            if (cell[k] < '0' || cell[k] > '9') return false;
        }
        // The piece is now known to be digits with an optional '-', so stoll has no reason to
        // throw. 99999999999 passes the length test and is refused by the range test that follows.
        const long long value = std::stoll(cell.substr(start, end - start));
        if (value < -2147483648LL || value > 2147483647LL) return false;  // not an int
        out.push_back(value);
        if (end == cell.size()) return true;
        start = end + 1;
    }
}

// The entries of a list cell; a malformed cell is reported once and counts
// as having no entries.
std::vector<long long> listOf(Report& report, const char* table, int id, const char* key, const std::string& cell) {
    std::vector<long long> values;
    if (!parseList(cell, values)) {
        report.add("\"%s\" row %d: \"%s\" \"%s\" is not a '|'-separated list of integers", table, id, key,
                   cell.c_str());
        // parseList leaves the pieces it read before the bad one: "12|x" leaves 12. Dropping them
        // keeps later rules from judging half a list.
        values.clear();
    }
    return values;
}

// Whether the ids hold id x 10 + 1 (an id near the int limit has no int first form).
bool hasFirstForm(const std::set<int>& ids, long long first) {
    // The range test has to come before the cast, which could turn a large value into some other
    // id. Id 300000000 gives 3000000001, above the int limit, and counts as not found.
    return first >= INT_MIN && first <= INT_MAX && ids.count(static_cast<int>(first)) != 0;
}

// Expects the skill id without the form digit. The caller divides the "skill" row id by 10, so row
// 1112 asks about 111.
bool isActiveSkill(int skillId) {
    static const std::set<int> active = {111, 112, 113, 121, 122, 123, 131, 132, 133, 141, 142, 143};
    return active.count(skillId) != 0;
}

// 1-6: divisors.
void checkDivisors(Report& r) {
    const auto* projectShows = ProjectShowConfig::getConfig();
    for (const auto* s : StageInfoConfig::getConfig()->getItems()) {
        // Values below 0 are refused along with 0, because a negative divisor would give a
        // negative interval.
        if (s->getSingleCd() <= 0)
            r.add("\"stage_info\" row %d: \"single_cd\" is %d, must be above 0: it divides the single-monster interval",
                  s->getConfigId(), s->getSingleCd());
        if (s->getBossMonCd() <= 0)
            r.add("\"stage_info\" row %d: \"boss_mon_cd\" is %d, must be above 0: it divides the boss-call interval",
                  s->getConfigId(), s->getBossMonCd());
    }
    for (const auto* b : BattleConfig::getConfig()->getItems()) {
        if (b->getSingleCd() <= 0)
            r.add("\"battle\" row %d: \"single_cd\" is %d, must be above 0: it divides the single-monster interval",
                  b->getConfigId(), b->getSingleCd());
    }
    for (const auto* b : BattleInfoConfig::getConfig()->getItems()) {
        if (b->getWinFixParam() <= 0)
            r.add("\"battle_info\" row %d: \"win_fix_param\" is %d, must be above 0: it divides the cups won",
                  b->getConfigId(), b->getWinFixParam());
        if (b->getLoseFixParam() <= 0)
            r.add("\"battle_info\" row %d: \"lose_fix_param\" is %d, must be above 0: it divides the cups lost",
                  b->getConfigId(), b->getLoseFixParam());
    }
    for (const auto* m : MonsterConfig::getConfig()->getItems()) {
        if (m->getAttackSpd() <= 0)
            r.add("\"monster\" row %d: \"attack_spd\" is %d, must be above 0: it divides the attack interval",
                  m->getConfigId(), m->getAttackSpd());
    }
    for (const auto* s : SkillConfig::getConfig()->getItems()) {
        // Rows of skills outside the active set may have a "cd" of 0 and are not reported.
        if (isActiveSkill(s->getConfigId() / 10) && s->getCd() <= 0)
            r.add("\"skill\" row %d: \"cd\" is %d, must be above 0: the cool-down of an active skill divides its progress",
                  s->getConfigId(), s->getCd());
    }
    for (const auto* p : ProjectConfig::getConfig()->getItems()) {
        // Dropping the last digit of a "project" id gives the id of its "project_show" row: 111
        // and 112 both belong to piece 11.
        const auto* piece = projectShows->getItemByConfigId(p->getConfigId() / 10);
        // The speed rule covers positions 1 and 2 alone. A piece without a "project_show" row has
        // no known position and is skipped as well.
        if (!piece || (piece->getPosition() != 1 && piece->getPosition() != 2)) continue;
        // A "max_lv" below 1 is taken as 1, so the speed at level 1 is tested in any case.
        const int maxLevel = p->getMaxLv() < 1 ? 1 : p->getMaxLv();
        // The speed is linear in the level, so the first level that fails (if
        // any) is found directly: the highest level may be anything up to the
        // int limit.
        const long long spd = p->getSpd();
        // Kept in 64 bits because the growth over many levels can pass the int range, and so can
        // -growth when the cell holds the lowest int.
        const long long growth = p->getSpdGrowth();
        // 0 stands for no failing level, as real levels start at 1.
        long long level = 0;
        if (spd <= 0) {
            level = 1;
        } else if (growth < 0 && spd + (maxLevel - 1LL) * growth <= 0) {
            // With "spd" 10, growth -3 and highest level 10, the speed ends at -17, and this gives
            // 1 + 12 / 3 = 5: level 4 still has 1, level 5 has -2. A speed of exactly 0 fails too:
            // "spd" 9 with growth -3 gives level 4.
            level = 1 + (spd + (-growth) - 1) / (-growth);  // 1 + ceil(spd / -growth)
        }
        if (level != 0) {
            const long long speed = spd + (level - 1) * growth;
            r.add("\"project\" row %d: speed at level %lld is %lld (\"spd\" + (level - 1) x \"spd_growth\"), must be "
                  "above 0: it divides the shooting cool-down",
                  p->getConfigId(), level, speed);
        }
    }
}

// The list cells that the reference rules read again, one entry per row in
// table order; a malformed cell has no entries.
struct ParsedLists {
    // Entry i belongs to row i of "stage_info", "battle" or "quest", so these tables must not
    // change between the parsing and the last use of the lists.
    std::vector<std::vector<long long>> stagePools, battlePools, questRewards;
};

// 7-10: list cells.
ParsedLists checkListCells(Report& r) {
    const auto* formations = MonsterFormationConfig::getConfig();
    const auto* quests = QuestConfig::getConfig();
    const auto* achvs = AchvConfig::getConfig();
    ParsedLists lists;
    // An empty pool is not reported at this point; checkPool in the next group does that.
    for (const auto* s : StageInfoConfig::getConfig()->getItems())
        lists.stagePools.push_back(listOf(r, "stage_info", s->getConfigId(), "normal_monster", s->getNormalMonster()));
    for (const auto* b : BattleConfig::getConfig()->getItems())
        lists.battlePools.push_back(listOf(r, "battle", b->getConfigId(), "normal_monster", b->getNormalMonster()));
    // Only sizes are kept here, and they are compared after all the cells are parsed. That puts
    // the lines about malformed lists before the lines about counts.
    std::vector<std::pair<std::size_t, std::size_t>> formationSizes, questSizes;
    std::vector<std::pair<std::size_t, std::size_t>> achvSizes;
    for (const auto* f : formations->getItems()) {
        const auto fix = listOf(r, "monster_formation", f->getConfigId(), "formation_fix", f->getFormationFix());
        const auto time = listOf(r, "monster_formation", f->getConfigId(), "formation_time", f->getFormationTime());
        formationSizes.emplace_back(fix.size(), time.size());
    }
    for (const auto* a : achvs->getItems()) {
        const auto amount = listOf(r, "achv", a->getConfigId(), "amount", a->getAmount());
        const auto reward = listOf(r, "achv", a->getConfigId(), "reward", a->getReward());
        achvSizes.emplace_back(amount.size(), reward.size());
    }
    for (const auto* q : quests->getItems()) {
        const auto num = listOf(r, "quest", q->getConfigId(), "num", q->getNum());
        // The values are stored because checkPieceReferences looks up each reward id later; the
        // pairing rule needs just the count.
        lists.questRewards.push_back(listOf(r, "quest", q->getConfigId(), "reward", q->getReward()));
        questSizes.emplace_back(num.size(), lists.questRewards.back().size());
    }
    for (std::size_t i = 0; i < formationSizes.size(); ++i) {
        const int id = formations->getItem(static_cast<int>(i))->getConfigId();
        const auto [fix, time] = formationSizes[i];
        // A malformed "formation_fix" counts as having no entries, so it gets this line as well as
        // the malformed one. The else keeps an empty list from being reported a second time as an
        // unequal pair.
        if (fix == 0) {
            r.add("\"monster_formation\" row %d: \"formation_fix\" has no waves; the wave counts divide by the number "
                  "of waves",
                  id);
        } else if (fix != time) {
            r.add("\"monster_formation\" row %d: \"formation_fix\" has %zu entries and \"formation_time\" %zu; they "
                  "must pair up",
                  id, fix, time);
        }
    }
    for (std::size_t i = 0; i < questSizes.size(); ++i) {
        const int id = quests->getItem(static_cast<int>(i))->getConfigId();
        const auto [num, reward] = questSizes[i];
        // An empty "num" gives this line alone, whatever "reward" holds. "num" of "10|20" with
        // "reward" of "1" gives the other line, 2 against 1.
        if (num == 0) {
            r.add("\"quest\" row %d: \"num\" has no entries; a quest needs a target", id);
        } else if (num != reward) {
            r.add("\"quest\" row %d: \"num\" has %zu entries and \"reward\" %zu; they must pair up", id, num, reward);
        }
    }
    for (std::size_t i = 0; i < achvSizes.size(); ++i) {
        const auto* a = achvs->getItem(static_cast<int>(i));
        const auto [amount, reward] = achvSizes[i];
        // The row ends here for a "max_lv" of 0 or less: the cast to size_t below would turn -1
        // into a huge count and add two misleading lines.
        if (a->getMaxLv() < 1) {
            r.add("\"achv\" row %d: \"max_lv\" is %d, must be at least 1", a->getConfigId(), a->getMaxLv());
            continue;
        }
        const std::size_t levels = static_cast<std::size_t>(a->getMaxLv());
        // Each list is compared with "max_lv" and not with the other list, so one row can give two
        // lines: a "max_lv" of 3 with two amounts and four rewards does.
        if (amount != levels)
            r.add("\"achv\" row %d: \"amount\" has %zu entries and \"max_lv\" is %d; they must pair up",
                  a->getConfigId(), amount, a->getMaxLv());
        if (reward != levels)
            r.add("\"achv\" row %d: \"reward\" has %zu entries and \"max_lv\" is %d; they must pair up",
                  a->getConfigId(), reward, a->getMaxLv());
    }
    return lists;
}

// 11-14: ids that must name rows, of the fights: monsters, formations and
// reward lists.
void checkFightReferences(Report& r, const ParsedLists& lists) {
    const auto* stages = StageInfoConfig::getConfig();
    const auto* battles = BattleConfig::getConfig();
    // The id sets are built once for the group, because pool entries and scripted rows ask for the
    // same ids again and again.
    const std::set<int> monsterIds = idsOf(MonsterConfig::getConfig());
    const std::set<int> formationIds = idsOf(MonsterFormationConfig::getConfig());
    const std::set<int> rewardListIds = idsOf(RewardListConfig::getConfig());

    auto checkPool = [&](const char* table, int id, const std::vector<long long>& pool, const std::string& cell) {
        // Tests the text of the cell and not the parsed pool: a malformed cell has an empty pool
        // too, but checkListCells has already reported it.
        if (cell.empty()) {
            r.add("\"%s\" row %d: \"normal_monster\" is empty; a fight needs monsters", table, id);
            return;
        }
        for (long long m : pool) {
            // The cast loses nothing, since parseList lets through only values that fit an int. A
            // monster that is listed twice is also reported twice.
            if (!monsterIds.count(static_cast<int>(m)))
                r.add("\"%s\" row %d: monster %lld of \"normal_monster\" has no \"monster\" row", table, id, m);
        }
    };
    for (std::size_t i = 0; i < lists.stagePools.size(); ++i) {
        const auto* s = stages->getItem(static_cast<int>(i));
        checkPool("stage_info", s->getConfigId(), lists.stagePools[i], s->getNormalMonster());
        // 0 has no special meaning here, so a stage must name a formation row. For "reward_id"
        // below, 0 means that there is no reward list.
        if (!formationIds.count(s->getFormationId()))
            r.add("\"stage_info\" row %d: \"formation_id\" %d has no \"monster_formation\" row", s->getConfigId(),
                  s->getFormationId());
        if (s->getRewardId() != 0 && !rewardListIds.count(s->getRewardId()))
            r.add("\"stage_info\" row %d: \"reward_id\" %d has no \"reward_list\" rows", s->getConfigId(),
                  s->getRewardId());
    }
    for (const auto* c : StageCustomConfig::getConfig()->getItems()) {
        if (!monsterIds.count(c->getMosterid()))
            r.add("\"stage_custom\" row %d: \"mosterid\" %d has no \"monster\" row", c->getConfigId(), c->getMosterid());
    }
    for (const auto* c : BattleCustomConfig::getConfig()->getItems()) {
        if (!monsterIds.count(c->getMosterid()))
            r.add("\"battle_custom\" row %d: \"mosterid\" %d has no \"monster\" row", c->getConfigId(),
                  c->getMosterid());
    }
    for (std::size_t i = 0; i < lists.battlePools.size(); ++i) {
        // battlePools was filled in table order, so position i gives the row that the pool came
        // from.
        const auto* b = battles->getItem(static_cast<int>(i));
        checkPool("battle", b->getConfigId(), lists.battlePools[i], b->getNormalMonster());
        if (b->getRewardId() != 0 && !rewardListIds.count(b->getRewardId()))
            r.add("\"battle\" row %d: \"reward_id\" %d has no \"reward_list\" rows", b->getConfigId(), b->getRewardId());
    }
    for (const auto* t : TutorialResistConfig::getConfig()->getItems()) {
        if (!monsterIds.count(t->getMonster()))
            r.add("\"tutorial_resist\" row %d: \"monster\" %d has no \"monster\" row", t->getConfigId(),
                  t->getMonster());
    }
}

// 15-20: ids that must name rows, of the equipment, the skills and the
// quests: forms, evolution targets, materials and quest rewards.
void checkPieceReferences(Report& r, const ParsedLists& lists) {
    const auto* projects = ProjectConfig::getConfig();
    const auto* skills = SkillConfig::getConfig();
    const auto* itemCustoms = ItemCustomConfig::getConfig();
    const auto* quests = QuestConfig::getConfig();
    const std::set<int> projectIds = idsOf(projects);
    const std::set<int> skillIds = idsOf(skills);
    const std::set<int> skillShowIds = idsOf(SkillShowConfig::getConfig());
    const std::set<int> itemCustomIds = idsOf(itemCustoms);
    const std::set<int> itemIds = idsOf(ItemConfig::getConfig());
    const std::set<int> questRewardIds = idsOf(QuestRewardConfig::getConfig());
    for (const auto* p : ProjectShowConfig::getConfig()->getItems()) {
        // The first form has the piece id with a 1 put after it: piece 11 needs "project" row 111.
        // The LL makes the product 64-bit, so hasFirstForm can judge its range.
        const long long first = p->getConfigId() * 10LL + 1;
        if (!hasFirstForm(projectIds, first))
            r.add("\"project_show\" row %d: its first form %lld has no \"project\" row", p->getConfigId(), first);
        // The array order matches the key names, so k + 1 is the number in the message. A 0 is an
        // empty slot.
        const int carried[4] = {p->getSkill1(), p->getSkill2(), p->getSkill3(), p->getSkill4()};
        for (int k = 0; k < 4; ++k) {
            if (carried[k] != 0 && !skillShowIds.count(carried[k]))
                r.add("\"project_show\" row %d: \"skill_%d\" %d has no \"skill_show\" row", p->getConfigId(), k + 1,
                      carried[k]);
        }
    }
    for (const auto* p : projects->getItems()) {
        // In the evolution target and both material columns 0 means none; any other value must
        // name a row. The "skill" rows below follow the same rule.
        if (p->getEvoTarget() != 0 && !projectIds.count(p->getEvoTarget()))
            r.add("\"project\" row %d: \"evo_target\" %d has no \"project\" row", p->getConfigId(), p->getEvoTarget());
        if (p->getUpgItem() != 0 && !itemCustomIds.count(p->getUpgItem()))
            r.add("\"project\" row %d: \"upg_item\" %d has no \"item_custom\" row", p->getConfigId(), p->getUpgItem());
        if (p->getEvoItem() != 0 && !itemCustomIds.count(p->getEvoItem()))
            r.add("\"project\" row %d: \"evo_item\" %d has no \"item_custom\" row", p->getConfigId(), p->getEvoItem());
    }
    for (const auto* s : SkillShowConfig::getConfig()->getItems()) {
        const long long first = s->getConfigId() * 10LL + 1;
        if (!hasFirstForm(skillIds, first))
            r.add("\"skill_show\" row %d: its first form %lld has no \"skill\" row", s->getConfigId(), first);
    }
    for (const auto* s : skills->getItems()) {
        if (s->getEvoTarget() != 0 && !skillIds.count(s->getEvoTarget()))
            r.add("\"skill\" row %d: \"evo_target\" %d has no \"skill\" row", s->getConfigId(), s->getEvoTarget());
        if (s->getUpgItem() != 0 && !itemCustomIds.count(s->getUpgItem()))
            r.add("\"skill\" row %d: \"upg_item\" %d has no \"item_custom\" row", s->getConfigId(), s->getUpgItem());
        if (s->getEvoItem() != 0 && !itemCustomIds.count(s->getEvoItem()))
            r.add("\"skill\" row %d: \"evo_item\" %d has no \"item_custom\" row", s->getConfigId(), s->getEvoItem());
    }
    for (const auto* c : itemCustoms->getItems()) {
        // Slots may be left at 0 in any position; a gap between used slots is not reported.
        const int slots[5] = {c->getItem1(), c->getItem2(), c->getItem3(), c->getItem4(), c->getItem5()};
        for (int k = 0; k < 5; ++k) {
            if (slots[k] != 0 && !itemIds.count(slots[k]))
                r.add("\"item_custom\" row %d: \"item_%d\" %d has no \"item\" row", c->getConfigId(), k + 1, slots[k]);
        }
    }
    for (std::size_t i = 0; i < lists.questRewards.size(); ++i) {
        const int id = quests->getItem(static_cast<int>(i))->getConfigId();
        // A malformed "reward" cell has no entries here, so it adds nothing to the line it already
        // has.
        for (long long reward : lists.questRewards[i]) {
            if (!questRewardIds.count(static_cast<int>(reward)))
                r.add("\"quest\" row %d: reward %lld of \"reward\" has no \"quest_reward\" row", id, reward);
        }
    }
}

// 21-24: rows the rules take for granted.
void checkRequiredRows(Report& r) {
    std::set<int> questTypes;
    // The type is the id without its last two digits: 101 and 102 are one type, 201 is another.
    // The set counts each type once.
    for (const auto* q : QuestConfig::getConfig()->getItems()) questTypes.insert(q->getConfigId() / 100);
    if (questTypes.size() < 3)
        r.add("\"quest\": %zu quest types (id / 100); three quests of different types are drawn, so at least three "
              "are needed",
              questTypes.size());
    // Describes a "project_show" row that must exist, the position it must have, and the wording
    // used for it in the message.
    struct Needed {
        int id;
        int position;
        const char* what;
    };
    for (const Needed& n : {Needed{31, 3, "research item"}, Needed{32, 3, "research item"},
                            Needed{33, 3, "research item"}, Needed{11, 1, "starting bow"}}) {
        const auto* piece = ProjectShowConfig::getConfig()->getItemByConfigId(n.id);
        // A missing piece is tested first because the position test below reads through the
        // pointer.
        if (!piece) {
            r.add("\"project_show\": the %s %d is missing", n.what, n.id);
        } else if (piece->getPosition() != n.position) {
            r.add("\"project_show\" row %d: the %s has position %d, must be %d", n.id, n.what, piece->getPosition(),
                  n.position);
        }
    }
    // Starts as false, so an empty "stage_info" table is reported as well.
    bool stageOne = false;
    for (const auto* s : StageInfoConfig::getConfig()->getItems()) stageOne = stageOne || s->getConfigId() <= 1;
    if (!stageOne) r.add("\"stage_info\": no row for stage 1 (an id of 1 or less)");
    const std::set<int> versusLevels = idsOf(BattleInfoConfig::getConfig());
    const std::set<int> battleIds = idsOf(BattleConfig::getConfig());
    if (!versusLevels.count(1)) r.add("\"battle_info\": no row for versus level 1, where every arena starts");
    // Goes over the levels that exist, so a missing level 1 gives the line above and no battle
    // lines. Level 3 needs the battles 103, 203, 303 and 403.
    for (int level : versusLevels) {
        for (int arena = 1; arena <= 4; ++arena) {
            // 64-bit: a versus level near the int limit has no int battle id.
            const long long battleId = arena * 100LL + level;
            if (battleId < INT_MIN || battleId > INT_MAX || !battleIds.count(static_cast<int>(battleId)))
                r.add("\"battle\": no row %lld for arena %d at versus level %d", battleId, arena, level);
        }
    }
}

// The frame names of a sheet; false when it does not read.
bool sheetFrames(const std::string& file, std::set<std::string>& names) {
    // Binary mode passes the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    eng::PlistValue root;
    std::string error;
    if (!eng::PlistValue::parse(text.str(), root, error)) return false;
    const eng::PlistValue* frames = root.find("frames");
    // A sheet without a "frames" dictionary counts as unreadable, like a missing or broken file.
    // names is filled only after this test, so it stays as it was on failure.
    if (!frames || !frames->isDict()) return false;
    for (const auto& entry : frames->entries()) names.insert(entry.first);
    return true;
}

// Tests the "monster" rows against the models, then each model by itself, and last its frames
// against its sheet. The last step reads one file per model.
void checkModelRules(Report& r, const std::string& sheetRoot) {
    const auto& models = MonsterCenter::getInstance()->getProperties();
    for (const MonsterConfigItem* row : MonsterConfig::getConfig()->getItems()) {
        if (!models.count(row->getModelId()))
            r.add("\"monster\" row %d: \"model_id\" %d is not a model of \"model.cfg\"", row->getConfigId(),
                  row->getModelId());
    }
    // attacks and attackNames are matched by index, so a status added to one needs its name in the
    // other, and the loop limit below has to follow.
    const int attacks[] = {MONSTER_STATUS_ATTACK_RAISE, MONSTER_STATUS_ATTACK_CLOSE};
    const char* const attackNames[] = {"attack_raise", "attack_close"};
    for (const auto& [id, property] : models) {
        const eng::Size& body = property->getBodySize();
        // Written as not above 0 so that a NaN size fails too; a test for 0 or less would let NaN
        // through.
        if (!(body.width > 0.f) || !(body.height > 0.f))
            r.add("\"model.cfg\" model %d: \"bodysize\" %g x %g, both must be above 0", id, body.width, body.height);
        for (int i = 0; i < 2; ++i) {
            if (property->getFrames(attacks[i]).empty())
                r.add("\"model.cfg\" model %d: no \"%s\" frames", id, attackNames[i]);
        }
        // Without a sheet folder the model's files are left alone; the size and attack rules above
        // have already run by then.
        if (sheetRoot.empty()) continue;
        const std::string sheet = property->getPath() + ".plist";
        std::set<std::string> names;
        if (!sheetFrames(sheetRoot + "/" + sheet, names)) {
            r.add("\"model.cfg\" model %d: the sheet %s does not read", id, sheet.c_str());
            // One line is enough for an unreadable sheet; going on would report its frames as
            // absent one by one.
            continue;
        }
        std::vector<std::string> wanted = {property->getInitImage()};
        for (int status = 0; status < MonsterSpriteProperty::ANIMATION_COUNT; ++status) {
            // Death frames are looked up only for a model that has its own die animation; for the
            // others they do not count as wanted.
            if (status == MONSTER_STATUS_DEAD && !property->getOwnDieAnimation()) continue;
            for (const std::string& frame : property->getFrames(status)) wanted.push_back(frame);
        }
        std::set<std::string> reported;
        for (const std::string& frame : wanted) {
            // insert() reports true only the first time, so a frame used by several animations
            // gives one line per model.
            if (!names.count(frame) && reported.insert(frame).second)
                r.add("\"model.cfg\" model %d: frame \"%s\" is not in its sheet %s", id, frame.c_str(), sheet.c_str());
        }
    }
}

}  // namespace

// Works on the models that MonsterCenter holds at the time and loads nothing itself. An empty
// sheetRoot leaves out the sheet rules.
std::vector<std::string> ConfigChecker::checkModels(const std::string& sheetRoot) {
    Report r;
    checkModelRules(r, sheetRoot);
    return r.lines;
}

// True means that the file loaded, not that the models passed, so a caller has to look at problems
// too. MonsterCenter is cleared before the load, and nothing here puts the earlier models back
// when the load fails.
bool ConfigChecker::checkModelFile(const std::string& path, const std::string& sheetRoot,
                                   std::vector<std::string>& problems) {
    problems.clear();
    MonsterCenter::getInstance()->clear();
    if (!MonsterCenter::getInstance()->loadData(path.c_str())) {
        problems.push_back("\"" + path + "\": the model file does not load");
        return false;
    }
    problems = checkModels(sheetRoot);
    return true;
}

std::vector<std::string> ConfigChecker::check() {
    // One group of rules after the other, so the lines come in rule order.
    Report r;
    checkDivisors(r);
    // Has to run before the two reference groups, which take their pools and quest rewards from
    // its result.
    const ParsedLists lists = checkListCells(r);
    checkFightReferences(r, lists);
    checkPieceReferences(r, lists);
    checkRequiredRows(r);
    return r.lines;
}

// check() takes no path and reads the shared tables, so the load must come first. A true result
// says only that the document loaded; the broken rules are in problems, which is emptied at the
// start so that no older lines remain.
bool ConfigChecker::checkFile(const std::string& path, std::vector<std::string>& problems) {
    problems.clear();
    if (!GameCfgService::getInstance()->loadConfigFile(path)) {
        problems.push_back("\"" + path + "\": the configuration document does not load");
        return false;
    }
    problems = check();
    return true;
}
