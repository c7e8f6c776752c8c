#pragma once
// One daily quest of the save document (plain values).

struct QuestDoc {
    int id = -1;
    int progress = -1;
    int target = -1;
    int reward = -1;
    bool finished = false;
    bool taked = false;  // the reward was taken
};
