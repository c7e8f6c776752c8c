#include "scenes/CoverCacheNode.h"

CoverCacheNode* CoverCacheNode::create() {
    return eng::createWithInit<CoverCacheNode>();
}
