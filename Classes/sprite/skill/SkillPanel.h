#pragma once
// The skill bar at the bottom right of the battle screen. It holds the
// skill buttons, turns a drag that starts on a ready button into an aiming
// shape on the battlefield and casts the skill where the finger is lifted;
// lifting it over the button cancels. The battle scene forwards it the
// touches that begin on the bar; a touch it refuses goes to the bow.
#include "common/PointF.h"
#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"

class AimArrow;
class AimCircle;
class AimFan;
class AimRect;
class AimRow;
class AimWall;
class MainGameScene;
class SkillNode;

class SkillPanel : public eng::Node {
public:
    static constexpr uint8_t SHAPE_OPACITY = 191;
    // The monsters' lane height, and how far a shape may reach past it.
    static constexpr float LANE_HEIGHT = 350.f;
    static constexpr float LANE_MARGIN = 25.f;

    static SkillPanel* create() { return eng::createWithInit<SkillPanel>(); }
    ~SkillPanel() override;
    bool init() override;

    virtual void layout();
    void addSkill(SkillNode* button);
    void clearSkill();
    SkillNode* getSkillNode(int skillId) const;
    const eng::RefVector<SkillNode*>& getSkills() const { return _skills; }

    // Whether the panel takes this touch (it began on a ready button with
    // enough mana); then the moves and the end of that touch.
    bool touchBegan(const PointF& point);
    void touchMove(const PointF& point);
    void touchEnd(const PointF& point);

    void activeSkill();
    void inactiveSkill();
    // The battle's pause: the skill actors, the buttons and the shapes stand
    // still and a drag under way is dropped. Touches do not reach a paused
    // battle; the one drag the skill tutorial passes on to it still casts.
    void pauseGame();
    void resumeGame();
    bool isGamePaused() const { return _gamePaused; }

    int getSelected() const { return _selected; }
    eng::Node* getCurrent() const { return _current; }
    AimCircle* getAimCircle() const { return _circle; }
    AimRect* getAimRect() const { return _rect; }
    AimFan* getAimFan(int i) const { return _fans[i & 1]; }
    AimArrow* getAimArrow() const { return _arrow; }
    AimRow* getAimRow() const { return _row; }
    AimWall* getAimWall() const { return _wall; }

    // Keeps the aim point of the visible shape on the battlefield.
    PointF fixPos(PointF point) const;

protected:
    SkillPanel();
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool skillTouched(int index);
    void showAngleRange(bool tower, float range);
    SkillNode* selectedButton() const;
    MainGameScene* getBattle() const;
    // The button's own rectangle in the panel.
    static eng::Rect buttonRect(const SkillNode* button);
    // The energy glow of the weapon that carries the button's skill: the
    // bow, or an element turret.
    static void gatherEnergy(SkillNode* button, bool gather);
    static void releaseEnergy(SkillNode* button);

    eng::RefVector<SkillNode*> _skills;
    int _selected = -1;
    AimCircle* _circle = nullptr;
    AimRect* _rect = nullptr;
    AimFan* _fans[2] = {nullptr, nullptr};
    AimArrow* _arrow = nullptr;
    AimRow* _row = nullptr;
    AimWall* _wall = nullptr;
    eng::Node* _current = nullptr;
    bool _gamePaused = false;
};
