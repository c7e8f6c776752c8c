#pragma once
// The "new" mark and the unlock announcement of one map, equipment or skill
// in the older tutorial document: 0 pending, 1 done, -1 not known.

struct NewItemStatus {
    int newStatus = -1;
    int unlockStatus = -1;
};
