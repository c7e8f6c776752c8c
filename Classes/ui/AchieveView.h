#pragma once
// The banner announcing a newly reached achievement stage.
#include "engine/scene/Node.h"

class AchieveView : public eng::Node {
public:
    static AchieveView* create(int achvId);
    using eng::Node::init;
    virtual bool init(int achvId);

protected:
    AchieveView() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
