#pragma once
// Raises a column of stone pieces in front of the wall, top first: each
// piece pushes back the monsters standing in it, the column blocks the lanes
// it spans for a few seconds (a StoneWall registered with the player's
// wall), and the cast heals the wall.
#include "sprite/skill/Skill.h"

class StoneWall;

class StoneWallSkill : public Skill {
public:
    // Pieces stand 30 high in a column at x = 206 (the wall line + 40) and
    // push back whatever reaches x = 226.
    static constexpr float PIECE_HEIGHT = 30.f;
    static constexpr float COLUMN_X = 206.f;
    static constexpr float COLUMN_WIDTH = 40.f;
    static constexpr float PUSH_LINE_X = 226.f;
    static constexpr float PIECE_RISE_INTERVAL = 0.1f;

    static StoneWallSkill* create();
    ~StoneWallSkill() override;

    using eng::Node::init;
    bool init() override;
    void setLevel(int level) override;
    void cast(PointF target) override;

    float getLifetime() const { return _lifetime; }
    // The piece of the latest cast; nullptr before the first.
    StoneWall* getCurrentWall() const { return _current; }
    // Pieces of a column: range / 30 - 1.
    int getPieceCount() const;

protected:
    StoneWallSkill() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // One stone piece at height y, belonging to `wall` (the column of the
    // cast that raised it, so that a later cast's column does not take it).
    virtual void appear(float y, StoneWall* wall);

    StoneWall* _current = nullptr;  // retained
    float _lifetime = 0.f;
};
