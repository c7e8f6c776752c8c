#pragma once
// Skeletal animations of the effects, skills, monster projectiles and the
// cover screen. Each set is three files (FlashData): loading one registers
// its sheet and image under an owner node, so they go when the owner
// releases its resources; the description stays in the engine's animation
// data until the set is released. GL thread only.
#include "common/FlashData.h"

namespace eng {
class Armature;
class Node;
class Program;
}  // namespace eng

class FlashManager {
public:
    // The sheet and image through ResourceManager (counted under the owner),
    // then the description into the animation data.
    static void loadFlash(eng::Node* owner, const FlashData& data);
    // Takes the description out of the animation data; the sheet goes with
    // the owner's resources.
    static void releaseFlash(eng::Node* owner, const FlashData& data);
    // The animation removes itself from its parent (with clean-up) when its
    // movement completes. A looping movement never completes, so it stays.
    static void playCompleteAutoRemove(eng::Armature* animation);
    // Every bone that shows a picture draws it with the program's shared
    // state.
    static void shaderFlash(eng::Armature* animation, eng::Program* program);
};
