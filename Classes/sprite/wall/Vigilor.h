#pragma once
// The player's wall: its hit points, defence and regeneration, and the mana
// that skills spend with its regeneration. It takes the monsters' blows,
// chooses which object in front of it a blow hits, tells monsters where to
// stop, feeds the heads-up display through the battle scene and ends the
// battle when its hit points reach 0. Every hit-point change of the player's
// wall goes into the battle record; the opponent's wall of a versus battle
// changes its hit points only from that record. Hit points and mana are held
// masked in memory.
#include "engine/base/RefContainers.h"
#include "sprite/monster/MonsterTarget.h"
#include "sprite/wall/VigilorObject.h"

class MainGameScene;

class Vigilor : public VigilorObject, public MonsterTarget {
public:
    static Vigilor* create(bool isVirtual);
    ~Vigilor() override;

    using eng::Node::init;
    virtual bool init(bool isVirtual);

    int getHp() const;
    void setHp(int hp);
    int getFullHp() const;
    void setFullHp(int hp);
    int getMp() const;
    void setMp(int mp);
    int getFullMp() const;
    void setFullMp(int mp);
    virtual int getDef() const { return _def; }
    virtual void setDef(int def) { _def = def; }
    virtual bool getExitFlag() const { return _exitFlag; }
    virtual void setExitFlag(bool exit) { _exitFlag = exit; }
    bool getVirtual() const { return _virtual; }

    // Hit points gone or the player left.
    bool isWallCrash() const override;
    // amount < 0 is a loss; fromRecord: the change comes from the
    // opponent's record (the only way the opponent's wall changes).
    void addLife(int amount, bool fromRecord);
    void addMana(int amount);
    // True and spent when there is enough mana, else false and nothing spent.
    bool costMana(int amount);

    void beHit(int damage, float y, float x) override;
    // A monster's blow in the lane; the blow lands on what guards it.
    void hitVigilor(int damage, float laneY, float effectY, float x) override;
    virtual VigilorObject* getHitObj(float laneY);
    PointF getMonsterMoveDest(float laneY) override;
    // What a monster projectile at x (its lane at realY) bursts on, with the
    // wall's own front pushed back by wallOffset; none while it is still in
    // flight.
    VigilorObject* checkMonsterBulletBoom(float x, float realY, int wallOffset);

    void addVigilorObject(VigilorObject* object);
    void removeVigilorObject(VigilorObject* object);
    const eng::RefVector<VigilorObject*>& getVigilorObjects() const { return _objects; }

    void showGameOver();
    void onHpChanged();
    void onMpChanged();

    void update(float dt) override;
    virtual void updateMana(float dt);
    virtual void updateLife(float dt);

protected:
    Vigilor() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    MainGameScene* getScene() const;

    int _hp = 0;
    int _mp = 0;
    int _fullHp = 0;
    int _fullMp = 0;
    int _def = 0;
    float _mpAccumulator = 0.f;
    float _mpPeriod = 0.f;
    float _hpAccumulator = 0.f;
    float _hpPeriod = 0.f;
    bool _virtual = false;
    bool _gameOver = false;
    bool _exitFlag = false;
    eng::RefVector<VigilorObject*> _objects;
};
