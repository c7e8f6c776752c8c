#pragma once
// The player's three daily quests: drawn once a day from the "quest" table,
// advanced during and outside battles, finished when their progress reaches
// the target, and paid out from the "quest_reward" table. The quests live in
// the save document (GameDocument::getDailyQuests, keyed by quest type =
// configuration id / 100); this object only holds the counters of the
// running battle. GL thread only.

class QuestModel {
public:
    // Quest types: the key of a quest in the document.
    static constexpr int TYPE_KILL_MONSTER = 1;
    static constexpr int TYPE_WIN_BATTLE = 2;
    static constexpr int TYPE_UPGRADE_WEAPON = 3;
    static constexpr int TYPE_CAST_SPELL = 4;
    static constexpr int TYPE_WIN_NORMAL_STAGE = 5;
    static constexpr int TYPE_CRYSTAL_MANA = 6;

    // Quests held at once, each of a different type.
    static constexpr int QUEST_COUNT = 3;
    // One reward tier per this many stages.
    static constexpr int STAGES_PER_TIER = 50;

    // Reason code of the currency and material changes of quest rewards.
    static constexpr int REWARD_REASON = 2;
    // Reward items: coins, crystals, and the first material id.
    static constexpr int REWARD_ITEM_COIN = 10;
    static constexpr int REWARD_ITEM_CRYSTAL = 20;
    static constexpr int REWARD_ITEM_MATERIAL_MIN = 999;

    static QuestModel* getInstance();
    QuestModel(const QuestModel&) = delete;
    QuestModel& operator=(const QuestModel&) = delete;

    // Battle counters: zeroed when a battle is set up, counted during it.
    void startQuest();
    void addKillMonster(int monsterId);
    void addCastSpell(int skillId);
    void addSpendCrystalRecoverMana();
    // End of a battle: the counters go to the kill, cast and mana quests the
    // player holds, then the finished quests are marked. Does not save.
    void concludeQuest();

    // +1 on the normal-stage or versus quest, +levels on the upgrade quest;
    // then the finished quests are marked. Do not save.
    void addCompleteNormalStage();
    void addCompleteBattleStage();
    void addUpgradeWeapon(int element, int levels);

    // Marks every quest whose progress reached its target as finished (and
    // sets the document's quest-finish flag), then holds every progress at
    // its target.
    void checkQuestFinished();

    // Seconds until the next draw by server time, 0 once it is due.
    int getQuestRefreshLeftDuration() const;
    bool isRefreshFree() const { return getQuestRefreshLeftDuration() == 0; }
    // Draws new quests when they are due.
    void checkQuestRefresh();
    // Replaces the quests by new ones of different types (fewer than three
    // when the table has fewer types), stamps the local midnight of the
    // server time as the update time, clears the flags and saves.
    void refresh();

    // A new array of six ints (free with delete[]): the three item ids, then
    // their three counts, of that "quest_reward" row; none without the row.
    int* getRewards(int rewardId) const;
    // Pays the reward of the quest of that type and marks it taken, then
    // saves. The flags are not looked at: the quest screen decides when a
    // reward may be taken. False, with nothing changed, when the player has
    // no such quest or its reward has no row.
    bool takeReward(int type);

    // Seconds since local midnight of the time t (seconds since the epoch).
    int getRefreshTimeDiff(long long t) const;

private:
    QuestModel() = default;

    // Adds to the progress of the quest of that type, when the player has it.
    void addProgress(int type, int amount);

    int _kills = 0;
    int _casts = 0;
    int _crystalRefills = 0;
};
