#pragma once
// Every word the player sees: general texts by id and the names and
// descriptions of equipment forms, skills, bow souls, achievements,
// materials, quests and shop goods, all from the configuration tables. Only
// the English columns are shown. Every lookup answers a copy, and the empty
// text when its table has no row with that id.
#include <map>
#include <string>

class AchvNameConfig;
class ItemNameConfig;
class MonsterNameConfig;
class ProjectNameConfig;
class QuestNameConfig;
class ShopItemConfig;
class SkillNameConfig;
class SuperSkillNameConfig;

class StringManager {
public:
    static StringManager* getInstance();
    virtual ~StringManager() = default;

    // Adds the "text" rows whose id is not held yet (so the first row of an
    // id wins, and a second init changes no text already held) and takes the
    // name tables.
    void init();
    // Test support only: the state before the first init (no texts, no
    // tables), which nothing else brings back since init only adds.
    void resetForTests();

    std::string getString(int textId) const;
    std::string getEquipName(int formId) const;
    std::string getEquipDescription(int formId) const;
    std::string getSkillName(int formId) const;
    std::string getSkillPrimaryKeyName(int formId) const;
    // "des_en" with its first '#' replaced by the shown value:
    // show rate x value / 1000, truncated toward zero.
    std::string getSkillDescription(int formId, int value) const;
    std::string getSuperSkillName(int soulKey) const;
    std::string getSuperSkillDes(int soulKey) const;
    std::string getAchvName(int achvId) const;
    std::string getAchvDescription(int achvId) const;
    std::string getAchvReward(int achvId) const;
    std::string getAchvValue(int achvId) const;
    std::string getMaterialName(int materialId) const;
    std::string getMaterialDesc(int materialId) const;
    std::string getQuestName(int questId) const;
    // "des_new" with its first '#' replaced by the value.
    std::string getQuestDesc(int questId, int value) const;
    std::string getGoodsName(int goodsId) const;

    // The source with up to `count` occurrences of `target` replaced, each
    // time the first occurrence from the start. An empty target changes
    // nothing; a negative count replaces every occurrence, searching on after
    // each replacement (so a replacement that holds the target cannot loop).
    static std::string replace(std::string source, std::string replacement, std::string target, int count);

private:
    StringManager() = default;
    // The skill's "des_show_rate", 1000 when the "skill" table has no row.
    static int getShowRate(int formId);

    SkillNameConfig* _skillNames = nullptr;
    ProjectNameConfig* _equipNames = nullptr;
    MonsterNameConfig* _monsterNames = nullptr;
    ItemNameConfig* _materialNames = nullptr;
    AchvNameConfig* _achvNames = nullptr;
    SuperSkillNameConfig* _bowSoulNames = nullptr;
    ShopItemConfig* _goods = nullptr;
    QuestNameConfig* _questNames = nullptr;
    std::map<int, std::string> _texts;
};
