#pragma once
// Daily quests: not written yet. Each call is only recorded in the
// CallJournal.

class QuestModel {
public:
    static QuestModel* getInstance();

    void checkQuestRefresh();

private:
    QuestModel() = default;
};
