#pragma once
// Achievement rules: not written yet. Each call is only recorded in the
// CallJournal.

class AchvController {
public:
    static AchvController* getInstance();

    void record(int id, int amount);
    void addExp(int id, int amount);

private:
    AchvController() = default;
};
