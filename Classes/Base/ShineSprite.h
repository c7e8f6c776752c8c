#pragma once
// A sprite drawn with the brightening program, whose brightness can pulse.
// The brightness is carried by the x position of an invisible driver child,
// so that ordinary move actions with eases animate it; each frame copies it
// into the program's "brightVar" uniform.
#include <string>

#include "engine/sprite/Sprite.h"

namespace eng {
class Action;
class ProgramState;
}  // namespace eng

class ShineSprite : public eng::Sprite {
public:
    static ShineSprite* create(const std::string& path);
    bool initWithFile(const std::string& path) override;
    using eng::Sprite::initWithFile;

    // Sweeps the brightness from `from` to `to` and back over `duration`
    // seconds (half eased in, half eased out), `times` times (-1: without
    // end). A sweep already running is dropped and the new one starts at
    // `from` at once.
    void startShine(int times, float from, float to, float duration);

    void update(float dt) override;

protected:
    ShineSprite() = default;
    ~ShineSprite() override;

private:
    eng::ProgramState* _brightState = nullptr;  // retained
    eng::Node* _driver = nullptr;
    eng::Action* _shineAction = nullptr;  // retained while set
};
