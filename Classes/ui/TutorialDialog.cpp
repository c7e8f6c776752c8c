#include "ui/TutorialDialog.h"

TutorialDialog* TutorialDialog::create(int groupId, const std::vector<eng::Node*>& focusNodes) {
    auto* node = new TutorialDialog();
    if (node->init(groupId, focusNodes)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool TutorialDialog::init(int groupId, const std::vector<eng::Node*>& focusNodes) {
    if (!eng::Node::init()) return false;
    _groupId = groupId;
    for (eng::Node* node : focusNodes)
        if (node) _focusNodes.pushBack(node);
    return true;
}
