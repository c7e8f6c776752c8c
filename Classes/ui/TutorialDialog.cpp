#include "ui/TutorialDialog.h"

TutorialDialog* TutorialDialog::create(int groupId, const std::vector<eng::Node*>& focusNodes) {
    return eng::createWithInit<TutorialDialog>(groupId, focusNodes);
}

bool TutorialDialog::init(int groupId, const std::vector<eng::Node*>& focusNodes) {
    if (!eng::Node::init()) return false;
    _groupId = groupId;
    for (eng::Node* node : focusNodes)
        if (node) _focusNodes.pushBack(node);
    return true;
}
