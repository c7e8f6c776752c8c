#include "ui/DailyQuestDialog.h"

DailyQuestDialog* DailyQuestDialog::create() {
    return eng::createWithInit<DailyQuestDialog>();
}
