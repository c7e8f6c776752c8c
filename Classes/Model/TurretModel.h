#pragma once
// The data side of a turret in battle: which equipment it is, its battle
// attribute, a copy of its equipment document and the parameters of its
// bullets from the tower parameter table. The turret node has this as its
// second base.
#include <memory>

#include "Model/EquipDoc.h"
#include "Model/TurretBulletAttr.h"

struct EquipAttribute;

class TurretModel {
public:
    // Turret kinds with their own bullets.
    static constexpr int TURRET_BOUNCE = 21;
    static constexpr int TURRET_DEBUFF = 22;
    static constexpr int TURRET_VOLLEY = 23;
    static constexpr int TURRET_SPLASH = 24;
    // A bouncing bullet always looks this far for its next monster.
    static constexpr int BOUNCE_RANGE = 400;

    TurretModel();
    virtual ~TurretModel();
    TurretModel(const TurretModel&) = delete;
    TurretModel& operator=(const TurretModel&) = delete;

    // Takes the turret's document (the opponent record's when virtual) and,
    // when there is one, its model and bullets.
    virtual void setTurretId(int turretId, bool isVirtual);
    // False without a document.
    virtual bool initBulletAttr(int turretId);
    virtual EquipAttribute* getAttribute() const { return _attribute; }
    // Owned by the battle set-up.
    virtual void setAttribute(EquipAttribute* attribute) { _attribute = attribute; }
    virtual int getTurretId() const { return _turretId; }
    virtual int getModelId() const { return _modelId; }
    virtual const EquipDoc* getTurretDoc() const { return _turretDoc.get(); }

    const TurretBulletAttr* getBulletAttr() const { return _bulletAttr.get(); }
    bool getVirtual() const { return _virtual; }

private:
    std::unique_ptr<TurretBulletAttr> _bulletAttr;
    EquipAttribute* _attribute = nullptr;
    int _turretId = 0;
    int _modelId = 0;
    std::unique_ptr<EquipDoc> _turretDoc;
    bool _virtual = false;
};
