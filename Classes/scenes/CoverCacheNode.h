#pragma once
// Pre-loads the cover screen's resources.
#include "engine/scene/Node.h"

class CoverCacheNode : public eng::Node {
public:
    static CoverCacheNode* create();

protected:
    CoverCacheNode() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
