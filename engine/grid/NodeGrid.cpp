/*
 * Draws a node's children through a vertex grid and lets timed actions switch that grid on and
 * off. An action finds or makes the grid on its target in startWithTarget, moves vertices while it
 * runs, and turns the grid off in stop. visit looks at the active flag to choose between grid and
 * plain drawing. Node and action each hold their own reference to the grid.
 */
#include "engine/grid/NodeGrid.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

NodeGrid* NodeGrid::create() {
    NodeGrid* node = new NodeGrid();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

NodeGrid::~NodeGrid() {
    if (_grid) _grid->release();
}

void NodeGrid::setGrid(Grid3D* grid) {
    if (grid == _grid) return;
    if (grid) grid->retain();
    if (_grid) _grid->release();
    _grid = grid;
}

void NodeGrid::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    auto* gridRenderer = dynamic_cast<GridRenderer*>(renderer);
    // Decided once, so beginGrid and endGrid stay paired even if visiting the children changes the
    // active flag.
    const bool through = gridRenderer && _grid && _grid->isActive() && isVisible();
    if (through) gridRenderer->beginGrid(this, parentTransform.concat(getNodeToParentTransform()));
    Node::visit(renderer, parentTransform);
    if (through) gridRenderer->endGrid(this);
}

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _gridSize = gridSize;
    return true;
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // An action started again without a stop still holds its earlier grid; its reference is
    // dropped here.
    if (_grid) {
        _grid->release();
        _grid = nullptr;
    }
    auto* node = dynamic_cast<NodeGrid*>(target);
    if (!node) {
        log("grid action: the target is not a grid node; nothing is distorted");
        return;
    }
    Size texture = Grid3D::textureSizeForWindow(Director::getInstance()->getWinSizeInPixels());
    Grid3D* grid = node->getGrid();
    if (grid && grid->getGridSize() == _gridSize && grid->getTextureSize() == texture) {
        grid->resetVertices();
    } else {
        grid = Grid3D::create(_gridSize, texture);
        // _grid stays null, so vertex reads answer zero and writes do nothing for this run.
        if (!grid) return;  // refused sizes are logged by the grid
        node->setGrid(grid);
    }
    grid->setActive(true);
    // With its own reference the action can still reach this grid in stop() after setGrid has
    // given the node another.
    grid->retain();
    _grid = grid;
}

void GridAction::stop() {
    if (_grid) {
        // The node keeps the inactive grid, which a later action of the same sizes can take over.
        _grid->setActive(false);
        _grid->release();
        _grid = nullptr;
    }
    ActionInterval::stop();
}

GridAction::~GridAction() {
    if (_grid) _grid->release();
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const { return _grid ? _grid->getVertex(position) : Vec3(); }

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const {
    return _grid ? _grid->getOriginalVertex(position) : Vec3();
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex) {
    if (_grid) _grid->setVertex(position, vertex);
}

}  // namespace eng
