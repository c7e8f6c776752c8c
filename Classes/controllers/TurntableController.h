#pragma once
// Turntable rules: not written yet. Each call is only recorded in the
// CallJournal.

class TurntableController {
public:
    static TurntableController* getInstance();

    void init();

private:
    TurntableController() = default;
};
