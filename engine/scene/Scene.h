#pragma once
// The root of what the director shows: window-sized, positioned by its
// bottom-left corner.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace eng
