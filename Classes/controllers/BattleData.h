#pragma once
// The result of one battle as the result popup reads it.
#include <map>

class BattleData {
public:
    virtual ~BattleData() = default;

    int getBonus() const { return _bonus; }
    int getCrystal() const { return _crystal; }
    int getLiftPercent() const { return _liftPercent; }
    int getMonsterKills() const { return _monsterKills; }
    int getTotalMaterialCount() const { return _totalMaterialCount; }
    int getStars() const { return _stars; }
    int getLevelOrg() const { return _levelOrg; }
    int getExpOrg() const { return _expOrg; }
    int getExpAdd() const { return _expAdd; }
    int getUseCrystal() const { return _useCrystal; }
    int getThewType() const { return _thewType; }
    int getThewCount() const { return _thewCount; }
    bool getBattleWin() const { return _battleWin; }
    int getCups() const { return _cups; }
    // Item id -> count drawn from the reward lists.
    const std::map<int, int>& getMaterials() const { return _materials; }

protected:
    int _bonus = 0;        // coins granted by the result
    int _crystal = 0;      // crystals granted by the result
    int _liftPercent = 0;  // wall hit points left, percent
    int _monsterKills = 0;
    int _totalMaterialCount = 0;
    int _stars = 0;
    int _levelOrg = 0;
    int _expOrg = 0;
    int _expAdd = 0;
    int _useCrystal = 0;  // mana refills paid with a crystal
    int _thewType = 0;    // stamina given back: kind and count
    int _thewCount = 0;
    bool _battleWin = false;
    int _cups = 0;
    std::map<int, int> _materials;
};
