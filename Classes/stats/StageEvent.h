/*
 * Carries one stage result from Stats::stage to report. The constructor takes five ints, so only
 * their order tells the stage id, the flags and the play time apart.
 */
#pragma once
#include <string>

#include "stats/Event.h"

// "stage_new": one normal stage played; the flags are 1 or 0.
class StageEvent : public Event {
public:
    StageEvent(int stageId, int passed, int firstPlay, int firstPass, int playTime)
        : _stageId(stageId), _passed(passed), _firstPlay(firstPlay), _firstPass(firstPass), _playTime(playTime) {}
    std::string getMethodName() const override { return "stage_new"; }
    JSONNode getJsonData() const override;

private:
    int _stageId;
    int _passed;
    int _firstPlay;
    int _firstPass;
    int _playTime;
};
