#pragma once
// NodeGrid: a node whose children are drawn through a vertex grid while a
// grid action runs on it (the renderer draws them into a picture and shows
// it over the grid's current vertices). Without an active grid it draws like
// a plain node.
//
// GridAction: the base of actions that distort a NodeGrid. When it starts it
// gives the node a grid of its grid size over a picture the size of the
// window in pixels rounded up to powers of two (Grid3D.h), reusing the
// node's grid when that already has the same sizes (its vertices are put
// back first); when it stops the grid goes inactive. Grid3DAction adds the
// vertex access that distortions use in update(t).
#include "engine/actions/Action.h"
#include "engine/grid/Grid3D.h"
#include "engine/render/GridRenderer.h"
#include "engine/scene/Node.h"

namespace eng {

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    ~NodeGrid() override;

    Grid3D* getGrid() const { return _grid; }
    void setGrid(Grid3D* grid);  // retained
    // The node drawn into the grid; nullptr (the default) means this node's
    // children.
    void setTarget(Node* target) { _target = target; }
    Node* getTarget() const { return _target; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    NodeGrid() = default;

private:
    Grid3D* _grid = nullptr;
    Node* _target = nullptr;
};

class GridAction : public ActionInterval {
public:
    ~GridAction() override;
    bool initWithDuration(float duration, const Size& gridSize);
    const Size& getGridSize() const { return _gridSize; }
    // The grid this action drives; nullptr until started on a NodeGrid.
    Grid3D* getGrid() const { return _grid; }

    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    Size _gridSize;
    Grid3D* _grid = nullptr;  // retained while the action runs
};

class Grid3DAction : public GridAction {
public:
    // (i, j): vertex column 0..width and row 0..height. Without a grid the
    // answers are zero and setVertex does nothing.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);
};

}  // namespace eng
