#pragma once
// The player's bow on the wall: turns toward the touch point, fires arrows
// at the cadence its attribute's agility sets, shows an arrow on the string
// between shots, glows while one of its skills is dragged and flashes when it
// is taken in hand. The opponent's scene has its own (virtual) bows, fired
// by the replay whatever the cool-down.
#include <string>
#include <vector>

#include "common/PointF.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class ProgramState;
class Sprite;
}  // namespace eng
struct EquipAttribute;
class Arrow;
class BowSprite;
class BulletField;

class Bow : public eng::Node {
public:
    static constexpr float BOW_SCALE = 1.2f;
    static constexpr float TURN_TIME = 0.05f;
    static constexpr float GATHER_PERIOD = 0.2f;
    // Used when the attribute's agility (or its bonus) leaves no positive
    // rate to divide by: a damaged table or record.
    static constexpr int FALLBACK_COOL_DOWN_MS = 1000;
    static constexpr const char* BRIGHTEN_PROGRAM = "BrightenEffect";

    // Bow id 0, or a bow without an attribute or a document, gives none.
    static Bow* createBow(int bowId, bool isVirtual);
    ~Bow() override;

    // Milliseconds between shots for an attribute: 1,000,000 / (agility x
    // (1 + speed_rate / 1000)), whole part; FALLBACK_COOL_DOWN_MS (logged)
    // when the agility or that rate is not above 0.
    static int calcCoolDown(const EquipAttribute& attribute);

    // The bow picture's inner sprite (the one with the bow's shader state).
    virtual eng::Sprite* getSprite() const;
    virtual void beginShoot() { _shooting = true; }
    virtual void stopShoot() { _shooting = false; }
    // Fires a volley when cooled down (a virtual bow always).
    virtual void shootTask();
    // Turns toward the point; with shoot, fires when the turn ends.
    virtual void aimAt(const PointF& point, bool shoot);
    // An arrow leaving the battle.
    virtual void removeArrow(Arrow* arrow);
    virtual void finishAimAt(eng::Node* node);
    virtual void playBrightenEffect(float dt);
    virtual float getShootSpeed() const { return _shootSpeed; }
    virtual void setShootSpeed(float speed) { _shootSpeed = speed; }
    virtual float getShootRate() const { return _shootRate; }
    virtual void setShootRate(float rate) { _shootRate = rate; }
    virtual EquipAttribute* getAttribute() const { return _attribute; }
    virtual void setAttribute(EquipAttribute* attribute) { _attribute = attribute; }
    virtual PointF getAimPosition() const { return _aimPosition; }
    // A copy; each element retained for the copy's holder to release.
    virtual std::vector<Arrow*> getArrows() const;
    virtual int getBowID() const { return _bowId; }
    using eng::Node::init;
    virtual bool initBow(int bowId, bool isVirtual);
    virtual void initVariables();
    virtual bool initBowSprite();
    virtual void initDisplayArrow();
    virtual bool hasCooledDown() const;
    virtual void initBowPosition();
    virtual float getAimRadiansRotation(const PointF& point) const;
    virtual float getEngineRotationDegree(float radians) const { return -radians * 57.29578f; }
    virtual void shootArrow(float rotation);

    void update(float dt) override;

    void removeArrows(const std::vector<Arrow*>& arrows);
    void startBrightenEffect();
    void gatherEnergy();
    void stopGatherEnergy();
    void releaseEnergy();
    void recoil(float distance);

    // For the battle and its tests.
    int getCoolDown() const { return _coolDown; }
    float getLastShotTime() const { return _lastShotTime; }
    bool isShooting() const { return _shooting; }
    bool isTurning() const { return _turning; }
    bool isGathering() const { return _gathering; }
    bool isBrightening() const { return _brightening; }
    float getBrightenValue() const { return _brightenValue; }
    bool getVirtual() const { return _virtual; }
    eng::Sprite* getDisplayArrow() const { return _displayArrow; }
    BowSprite* getBowPicture() const { return _bowSprite; }
    const PointF& getHomePosition() const { return _homePosition; }
    size_t getArrowCount() const { return _arrows.size(); }

protected:
    Bow() = default;
    // The battle scene holding the bow's container, when there is one.
    BulletField* getField() const;
    float gameTime() const;
    void generateEnergy();
    void setBrightVar(float value);

    float _shootSpeed = 0.f;
    float _shootRate = 0.f;
    EquipAttribute* _attribute = nullptr;  // BattleModel's
    PointF _aimPosition;
    std::vector<Arrow*> _arrows;  // each retained
    int _bowId = 0;
    PointF _homePosition;
    std::string _bowImagePath;
    eng::Sprite* _displayArrow = nullptr;
    BowSprite* _bowSprite = nullptr;
    eng::Sprite* _energyGlow = nullptr;
    float _lastShotTime = 0.f;
    int _coolDown = 0;
    bool _shooting = false;
    bool _gathering = false;
    bool _turning = false;
    float _scale = BOW_SCALE;
    eng::Action* _gatherAction = nullptr;  // retained
    bool _virtual = false;
    float _brightenValue = 1.f;
    float _brightenFloor = 1.f;
    float _brightenSpeed = 0.f;
    eng::ProgramState* _bowShaderState = nullptr;  // retained
    bool _brightening = false;
};
