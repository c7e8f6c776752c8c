#pragma once
// The battle clock of a player-versus-player stage: minutes and seconds of
// the battle scene's game time (the clock's parent's parent).
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class LabelEx;

class ClockNode : public eng::Node {
public:
    static ClockNode* create();
    bool init() override;
    void update(float dt) override;

    // "mm:ss" of whole seconds.
    static std::string formatTime(float seconds);
    LabelEx* getTimeLabel() const { return _timeLabel; }

protected:
    ClockNode() = default;
    // Gives back the textures it took.
    ~ClockNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _clockIcon = nullptr;
    LabelEx* _timeLabel = nullptr;
    std::string _text;
};
