#pragma once
// The bow's (and the arrow turret's) projectile: flies straight at a
// constant speed along the shooter's rotation, is swept against the monsters
// every frame, hits the first monster whose weak part its tip enters, hands
// the shooter's attribute to that monster's damage rules and goes back to
// the arrow pool.
#include "sprite/bullet/Bullet.h"

struct EquipAttribute;
class Bow;

enum ArrowStatus { ARROW_FLYING = 0, ARROW_IDLE = 1 };

class Arrow : public Bullet {
public:
    // Seconds between a hit and the arrow leaving the tree.
    static constexpr float DISAPPEAR_DELAY = 0.1f;

    // kind: the arrow attribute id (its picture); rotation in degrees.
    static Arrow* createArrow(int kind, const PointF& start, float rotation);
    ~Arrow() override;

    using Bullet::init;
    // withPicture false keeps the picture an arrow from the pool has.
    virtual bool init(int kind, const PointF& start, float rotation, bool withPicture);
    virtual void moveTo(float speed, Bow* bow);
    virtual int getPower() const { return _power; }
    virtual void setPower(int power) { _power = power; }
    virtual ArrowStatus getArrowStatus() const { return _arrowStatus; }
    virtual void setArrowStatus(ArrowStatus status) { _arrowStatus = status; }
    virtual bool getIsVirtual() const { return _virtual; }
    virtual void setIsVirtual(bool isVirtual) { _virtual = isVirtual; }
    virtual int getArrowID() const { return _arrowId; }
    virtual void setArrowID(int id) { _arrowId = id; }
    virtual int getAttrId() const { return _attrId; }
    virtual void setAttrId(int id) { _attrId = id; }
    virtual EquipAttribute* getEquipAttribute() const { return _equipAttribute; }
    virtual void setEquipAttribute(EquipAttribute* attribute) { _equipAttribute = attribute; }

    PointF getAttackPosition() const override;
    void boom(const PointF& point, Monster* monster) override;
    void disappear() override;
    void update(float dt) override;

    Bow* getOwnerBow() const { return _ownerBow; }
    // A bow that goes before its arrows lets them go.
    void setOwnerBow(Bow* bow) { _ownerBow = bow; }
    const eng::Vec2& getDirection() const { return _direction; }
    float getSpeed() const { return _speed; }

protected:
    Arrow() : Bullet(HIT_SWEEP, MOTION_STRAIGHT) {}
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _power = 0;
    ArrowStatus _arrowStatus = ARROW_IDLE;
    bool _virtual = false;
    int _arrowId = 0;
    int _attrId = 0;
    EquipAttribute* _equipAttribute = nullptr;  // the shooter's
    bool _moving = false;
    float _speed = 0.f;
    eng::Vec2 _direction;
    Bow* _ownerBow = nullptr;  // none for turret arrows
};
