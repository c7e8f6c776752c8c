#include "scenes/CoverCacheNode.h"

CoverCacheNode* CoverCacheNode::create() {
    auto* node = new CoverCacheNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
