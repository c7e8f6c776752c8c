#include "Model/QuestModel.h"

#include "common/CallJournal.h"

QuestModel* QuestModel::getInstance() {
    static QuestModel instance;
    return &instance;
}

void QuestModel::checkQuestRefresh() { CallJournal::getInstance()->record("QuestModel::checkQuestRefresh"); }
