#pragma once
// One daily quest of the save document (plain values).

struct QuestDoc {
    int id = -1;
    int progress = -1;
    int target = -1;
    int reward = -1;
    bool finished = false;
    bool taked = false;  // the reward was taken
    bool operator==(const QuestDoc&) const = default;
};

// The record's members in the file, in order, with the values of members
// absent from the text (see Model/DocFieldMacros.h).
#define QUEST_DOC_FIELDS(X)              \
    X("id", id, Int, -1)                 \
    X("progress", progress, Int, -1)     \
    X("target", target, Int, -1)         \
    X("reward", reward, Int, -1)         \
    X("taked", taked, Bool, false)       \
    X("finished", finished, Bool, false)
