/*
 * Answers display texts from configuration tables by id. init copies the general texts into a map
 * but keeps only pointers to the name tables, so those tables must outlive their use here. Most
 * getters pass a table and a column getter to lookup, which turns a missing table or row into an
 * empty text. The skill and quest descriptions fetch the row themselves and then put a number into
 * it through replace. Run init first, because until then these lookups find nothing.
 */
#include "common/StringManager.h"

#include "config/AchvNameConfig.h"
#include "config/ItemNameConfig.h"
#include "config/MonsterNameConfig.h"
#include "config/ProjectNameConfig.h"
#include "config/QuestNameConfig.h"
#include "config/ShopItemConfig.h"
#include "config/SkillConfig.h"
#include "config/SkillNameConfig.h"
#include "config/SuperSkillNameConfig.h"
#include "config/TextConfig.h"

namespace {

// The text of the first row of that id, or "" when the table is not taken
// yet or has no such row.
template <class Table, class Getter>
std::string lookup(const Table* table, int id, Getter getter) {
    // The table pointers are null until init, so an early call gives an empty text instead of a
    // crash.
    if (!table) return std::string();
    const auto* row = table->getItemByConfigId(id);
    // The getter is a pointer to a member function of the row type, which lets one template serve
    // tables with different row classes and columns.
    return row ? (row->*getter)() : std::string();
}

}  // namespace

StringManager* StringManager::getInstance() {
    static StringManager instance;
    return &instance;
}

// Calling it again adds only text ids not yet held, while the table pointers are simply taken
// anew.
void StringManager::init() {
    for (const TextConfigItem* row : TextConfig::getConfig()->getItems()) {
        _texts.emplace(row->getConfigId(), row->getTextEn());  // keeps a text already held
    }
    _skillNames = SkillNameConfig::getConfig();
    _equipNames = ProjectNameConfig::getConfig();
    _monsterNames = MonsterNameConfig::getConfig();
    _materialNames = ItemNameConfig::getConfig();
    _achvNames = AchvNameConfig::getConfig();
    _bowSoulNames = SuperSkillNameConfig::getConfig();
    _goods = ShopItemConfig::getConfig();
    _questNames = QuestNameConfig::getConfig();
}

void StringManager::resetForTests() {
    _texts.clear();
    _skillNames = nullptr;
    _equipNames = nullptr;
    _monsterNames = nullptr;
    _materialNames = nullptr;
    _achvNames = nullptr;
    _bowSoulNames = nullptr;
    _goods = nullptr;
    _questNames = nullptr;
}

// Uses find, so asking for an unknown id leaves no empty entry behind that a later init would then
// keep.
std::string StringManager::getString(int textId) const {
    auto it = _texts.find(textId);
    return it == _texts.end() ? std::string() : it->second;
}

std::string StringManager::getEquipName(int formId) const {
    return lookup(_equipNames, formId, &ProjectNameConfigItem::getNameEn);
}

std::string StringManager::getEquipDescription(int formId) const {
    return lookup(_equipNames, formId, &ProjectNameConfigItem::getDesEn);
}

std::string StringManager::getSkillName(int formId) const {
    return lookup(_skillNames, formId, &SkillNameConfigItem::getNameEn);
}

// Another column of the same row that gives the skill name, so both are empty for the same ids.
std::string StringManager::getSkillPrimaryKeyName(int formId) const {
    return lookup(_skillNames, formId, &SkillNameConfigItem::getUpgTitleEn);
}

// Asks the skill table directly instead of a pointer taken by init, so it does not depend on init
// having run.
int StringManager::getShowRate(int formId) {
    // The same rate the skill rules give: the form's "des_show_rate", and
    // 1000 only when the form has no row.
    const SkillConfigItem* row = SkillConfig::getConfig()->getItemByConfigId(formId);
    // A row whose rate is 0 gives 0; the 1000 stands for "unscaled" and applies only without a
    // row.
    return row ? row->getDesShowRate() : 1000;
}

// Multiplies before dividing so that the fraction survives: rate 1500 and value 25 give 37500 /
// 1000 = 37, where dividing first would give 25. A description without '#' comes back unchanged.
std::string StringManager::getSkillDescription(int formId, int value) const {
    if (!_skillNames) return std::string();
    const SkillNameConfigItem* row = _skillNames->getItemByConfigId(formId);
    if (!row) return std::string();
    // 64-bit product: a large rate times a large value must not overflow.
    const long long shown = static_cast<long long>(getShowRate(formId)) * value / 1000;
    return replace(row->getDesEn(), std::to_string(shown), "#", 1);
}

std::string StringManager::getSuperSkillName(int soulKey) const {
    return lookup(_bowSoulNames, soulKey, &SuperSkillNameConfigItem::getNameEn);
}

std::string StringManager::getSuperSkillDes(int soulKey) const {
    return lookup(_bowSoulNames, soulKey, &SuperSkillNameConfigItem::getDesEn);
}

std::string StringManager::getAchvName(int achvId) const {
    return lookup(_achvNames, achvId, &AchvNameConfigItem::getNameEn);
}

std::string StringManager::getAchvDescription(int achvId) const {
    return lookup(_achvNames, achvId, &AchvNameConfigItem::getDesEn);
}

// Reward and unit are columns of the row that also holds the name and description, so an unknown
// id empties all four.
std::string StringManager::getAchvReward(int achvId) const {
    return lookup(_achvNames, achvId, &AchvNameConfigItem::getRewardDesEn);
}

std::string StringManager::getAchvValue(int achvId) const {
    return lookup(_achvNames, achvId, &AchvNameConfigItem::getRewardUnitEn);
}

std::string StringManager::getMaterialName(int materialId) const {
    return lookup(_materialNames, materialId, &ItemNameConfigItem::getNameEn);
}

std::string StringManager::getMaterialDesc(int materialId) const {
    return lookup(_materialNames, materialId, &ItemNameConfigItem::getDesEn);
}

std::string StringManager::getQuestName(int questId) const {
    return lookup(_questNames, questId, &QuestNameConfigItem::getTitle);
}

// Unlike a skill's value, this one goes in unscaled: 30 turns "Defeat # foes" into "Defeat 30
// foes".
std::string StringManager::getQuestDesc(int questId, int value) const {
    if (!_questNames) return std::string();
    const QuestNameConfigItem* row = _questNames->getItemByConfigId(questId);
    if (!row) return std::string();
    return replace(row->getDesNew(), std::to_string(value), "#", 1);
}

std::string StringManager::getGoodsName(int goodsId) const {
    return lookup(_goods, goodsId, &ShopItemConfigItem::getNameEn);
}

// With a positive count the search restarts at the beginning, so inserted text can be matched
// again: "#-#" with "#1" for "#" gives "#11-#" for count 2, but "#1-#1" for count -1. A count of 0
// returns the source as it is.
std::string StringManager::replace(std::string source, std::string replacement, std::string target, int count) {
    if (target.empty()) return source;
    std::string result = std::move(source);
    std::size_t from = 0;
    while (count != 0) {
        const std::size_t at = result.find(target, count < 0 ? from : 0);
        if (at == std::string::npos) break;
        result = result.substr(0, at) + replacement + result.substr(at + target.size());
        from = at + replacement.size();
        // A negative count is never changed, so that loop ends only when no target is left.
        if (count > 0) --count;
    }
    return result;
}
