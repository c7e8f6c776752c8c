#include "battle/BattleCacheNode.h"

BattleCacheNode* BattleCacheNode::create() {
    auto* node = new BattleCacheNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
