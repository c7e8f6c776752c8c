#pragma once
// Skill rules: not written yet. Each call is only recorded in the
// CallJournal; checkSkillUnlock answers that nothing was unlocked.

class SkillController {
public:
    static SkillController* getInstance();

    void init();
    bool checkSkillUnlock(int equipId);

private:
    SkillController() = default;
};
