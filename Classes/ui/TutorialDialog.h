#pragma once
// The tutorial dialog of one tutorial group, focusing the given nodes in
// step order (a reference is kept to each).
#include <functional>
#include <vector>

#include "engine/base/RefContainers.h"
#include "engine/scene/Node.h"

class TutorialDialog : public eng::Node {
public:
    using Callback = std::function<void(TutorialDialog*)>;

    static TutorialDialog* create(int groupId, const std::vector<eng::Node*>& focusNodes);
    using eng::Node::init;
    virtual bool init(int groupId, const std::vector<eng::Node*>& focusNodes);

    // Replaces what the dialog calls after its last step.
    void setCallback(const Callback& callback) { _callback = callback; }
    int getGroupId() const { return _groupId; }
    const eng::RefVector<eng::Node*>& getFocusNodes() const { return _focusNodes; }

protected:
    TutorialDialog() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _groupId = 0;
    eng::RefVector<eng::Node*> _focusNodes;
    Callback _callback;
};
