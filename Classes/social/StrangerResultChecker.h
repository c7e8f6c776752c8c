#pragma once
// The result checker of the strangers' picture downloads.
#include "social/ResultChecker.h"

class StrangerResultChecker : public ResultChecker {
public:
    static StrangerResultChecker* create();

    void update(float dt) override;
};
