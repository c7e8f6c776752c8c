#pragma once
// An active skill the player drags onto the battlefield. Holds what every
// kind shares: its aiming shape (castType: 0 circle, 1 fan, 2 rectangle,
// 3 arrow, 4 row, 5 wall), the battle's attribute record (owned by
// BattleModel), a copy of the skill's document, its extents and its
// evolution stage. A skill button keeps one alive and reuses it for every
// cast; it lives in the battle scene's shake container from its first cast.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/EquipDoc.h"
#include "common/PointF.h"
#include "engine/scene/Node.h"

struct SkillAttribute;
class Bow;
class MainGameScene;
class Monster;
namespace eng {
class Armature;
}

class Skill : public eng::Node {
public:
    static constexpr int CAST_CIRCLE = 0;
    static constexpr int CAST_FAN = 1;
    static constexpr int CAST_RECT = 2;
    static constexpr int CAST_ARROW = 3;
    static constexpr int CAST_ROW = 4;
    static constexpr int CAST_WALL = 5;
    // The region getPosInCircle keeps its points in, and how often it draws
    // before it clamps a point into it.
    static constexpr float POS_MIN_X = 200.f;
    static constexpr float POS_MAX_X = 1024.f;
    static constexpr float POS_MIN_Y = 106.f;
    static constexpr float POS_MAX_Y = 500.f;
    static constexpr int POS_MAX_TRIES = 64;

    ~Skill() override;

    virtual void cast(PointF target);
    virtual void setLevel(int level) { _level = level; }
    virtual void setInfo(const EquipDoc* info);
    virtual int getCastType() const { return _castType; }
    virtual void setCastType(int type) { _castType = type; }
    virtual SkillAttribute* getAttribute() const { return _attribute; }
    virtual void setAttribute(SkillAttribute* attribute) { _attribute = attribute; }
    virtual const EquipDoc* getInfo() const { return _info.get(); }
    virtual float getRange() const { return _range; }
    virtual void setRange(float range) { _range = range; }
    virtual float getWidth() const { return _width; }
    virtual void setWidth(float width) { _width = width; }
    virtual int getLevel() const { return _level; }

    // A random point up to radius from center, inside the region above. The
    // draws come from the battle's skill stream of the given side, so that a
    // replay lands on the same points. After POS_MAX_TRIES misses (a circle
    // wholly outside the region, e.g. aimed near the top edge) the last
    // point drawn is clamped into the region; a radius below 1 gives the
    // centre, clamped.
    static PointF getPosInCircle(PointF center, int radius, bool isVirtual);

    // The battle scene the skill lives in (its parent's parent) once it has
    // been cast; nullptr before.
    MainGameScene* getScene() const;
    // Whether the skill belongs to the opponent's replayed scene.
    bool isVirtualScene() const;

protected:
    Skill();

    // What every kind does the same way. Effects go into the scene's shake
    // container (the skill's parent), drawn by the height they stand at.
    std::vector<Monster*> getLiveMonsters() const;
    void addEffect(eng::Node* effect, float y, bool byHeight = true) const;
    // A skeletal animation by name, anchored, at a point; nullptr (with a log
    // line) when the pack has none of that name. Not yet playing.
    static eng::Armature* createEffect(const std::string& name, PointF anchor, PointF at);
    // The same keeping the animation's own anchor (its origin on the point).
    static eng::Armature* createEffect(const std::string& name, PointF at);
    // Sounds and screen shakes belong to the player's scene only.
    void playSound(const std::string& path) const;
    void shake(int amplitude, bool alsoOnReplay = false) const;
    // A number in [0, n) from the battle's skill stream of this skill's side.
    int nextSkillInt(int n) const;
    // Calls fn after `delay` seconds as an action of the skill node, so that
    // pausing the skill holds it; a delay of 0 runs it at the next step.
    eng::Action* runAfter(float delay, std::function<void()> fn);
    // The scene's bow in hand; nullptr before the first cast.
    Bow* getBow() const;

    int _castType = CAST_CIRCLE;
    SkillAttribute* _attribute = nullptr;
    std::unique_ptr<EquipDoc> _info;
    float _range = 0.f;
    float _width = 0.f;
    int _level = 1;
};
