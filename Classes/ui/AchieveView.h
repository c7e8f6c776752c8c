#pragma once
// The banner announcing a newly reached achievement stage: icon, name, one
// star per stage reached and a sparkle running across. SceneManager::showHonor
// fades it in and out at the top of the running screen; it takes no touches.
#include "engine/scene/Node.h"

class AchieveView : public eng::Node {
public:
    static AchieveView* create(int achvId);
    using eng::Node::init;
    // False (one log line) for an achievement the save document has no record of.
    virtual bool init(int achvId);

protected:
    AchieveView() = default;
    ~AchieveView() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};
