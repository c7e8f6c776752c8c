#pragma once
// The daily quests screen.
#include "ui/VigilorUI.h"

class DailyQuestDialog : public VigilorUI {
public:
    static DailyQuestDialog* create();

protected:
    DailyQuestDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
