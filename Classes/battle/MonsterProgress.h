#pragma once
// The mission's progress in a normal stage: a cursor that runs along the
// track from the right (start) to the left (the mission's end).
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class MonsterProgress : public eng::Node {
public:
    static MonsterProgress* create();
    bool init() override;
    // p: mission time over total mission time; past 1 stays at the end.
    void setPercent(float p);
    eng::Sprite* getCursor() const { return _cursor; }
    eng::Sprite* getTrack() const { return _track; }

protected:
    MonsterProgress() = default;
    // Gives back the textures it took.
    ~MonsterProgress() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _track = nullptr;
    eng::Sprite* _cursor = nullptr;
};
