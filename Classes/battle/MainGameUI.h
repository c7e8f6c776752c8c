#pragma once
// The battle's heads-up display, as the battle scene talks to it. This
// version only holds the values it is fed (the wall's bars, the monster
// progress); the controls and read-outs come with the display itself.
#include "engine/scene/Node.h"

class MainGameUI : public eng::Node {
public:
    // isBattleMode: a player-versus-player stage.
    static MainGameUI* create(bool isBattleMode);
    using eng::Node::init;
    virtual bool init(bool isBattleMode);

    void updateHpBar(int hp, int fullHp);
    void updateMpBar(int mp, int fullMp);
    void setMonsterProgress(float progress) { _progress = progress; }
    void updateCoin() {}

    int getHp() const { return _hp; }
    int getFullHp() const { return _fullHp; }
    int getMp() const { return _mp; }
    int getFullMp() const { return _fullMp; }
    float getMonsterProgress() const { return _progress; }
    bool isBattleMode() const { return _battleMode; }

protected:
    MainGameUI() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool _battleMode = false;
    int _hp = 0;
    int _fullHp = 0;
    int _mp = 0;
    int _fullMp = 0;
    float _progress = 0.f;
};
