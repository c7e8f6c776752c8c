#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/grid/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;

namespace {

// A small distortion of the kind the game derives: every vertex moves up by
// t * (i + 1), computed from its original position.
class Lift : public Grid3DAction {
public:
    static Lift* create(float duration, const Size& gridSize) {
        Lift* a = new Lift();
        if (a->initWithDuration(duration, gridSize)) {
            a->autorelease();
            return a;
        }
        delete a;
        return nullptr;
    }
    Lift* clone() const override { return create(_duration, _gridSize); }
    void update(float t) override {
        lastT = t;
        for (int i = 0; i <= int(_gridSize.width); ++i)
            for (int j = 0; j <= int(_gridSize.height); ++j) {
                Vec3 v = getOriginalVertex(Vec2(float(i), float(j)));
                v.y += t * float(i + 1);
                setVertex(Vec2(float(i), float(j)), v);
            }
    }
    float lastT = -1.f;
};

}  // namespace

TEST(NodeGrid, GridActionDistortsFromTheOriginalVertices) {
    // A 1136 x 640 pixel frame: the grid spans 2048 x 1024.
    testkit::HeadlessApp app(Size(1136, 640), Size(1136, 640));
    Scene* scene = Scene::create();
    NodeGrid* grid = NodeGrid::create();
    grid->addChild(Node::create());
    scene->addChild(grid);
    app.runScene(scene);
    EXPECT_EQ(grid->getGrid(), nullptr);

    Lift* lift = Lift::create(1.f, Size(4, 2));
    grid->runAction(lift);
    Grid3D* g = grid->getGrid();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isActive());
    EXPECT_EQ(g->getTextureSize(), Size(2048, 1024));
    EXPECT_EQ(g->getGridSize(), Size(4, 2));
    EXPECT_EQ(g->getOriginalVertex(Vec2(4, 2)), Vec3(2048, 1024, 0));

    app.step(30);
    EXPECT_NEAR(lift->lastT, 0.5f, 1e-5);
    EXPECT_NEAR(g->getVertex(Vec2(3, 1)).y, 512.f + 0.5f * 4.f, 1e-3);
    EXPECT_EQ(g->getOriginalVertex(Vec2(3, 1)).y, 512.f);
    app.step(30);
    EXPECT_FALSE(g->isActive());  // the action ended: drawn plainly again

    // A new action of the same size takes the grid over with its vertices put back.
    grid->runAction(Lift::create(1.f, Size(4, 2)));
    EXPECT_EQ(grid->getGrid(), g);
    EXPECT_TRUE(g->isActive());
    EXPECT_EQ(g->getVertex(Vec2(3, 1)), g->getOriginalVertex(Vec2(3, 1)));
    // Another size gets a grid of its own.
    grid->stopAllActions();
    grid->runAction(RepeatForever::create(Lift::create(0.5f, Size(8, 8))));
    EXPECT_NE(grid->getGrid(), g);
    EXPECT_EQ(grid->getGrid()->getGridSize(), Size(8, 8));
    app.step(90);
    EXPECT_EQ(grid->getGrid()->getGridSize(), Size(8, 8));
}

TEST(NodeGrid, GridActionOnAPlainNodeOrWithABadSizeDistortsNothing) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    Node* plain = Node::create();
    NodeGrid* grid = NodeGrid::create();
    scene->addChild(plain);
    scene->addChild(grid);
    app.runScene(scene);
    LogCapture logs;
    Lift* onPlain = Lift::create(0.2f, Size(4, 4));
    plain->runAction(onPlain);
    EXPECT_TRUE(logs.contains("not a grid node"));
    grid->runAction(Lift::create(0.2f, Size(0, 4)));
    EXPECT_TRUE(logs.contains("refused"));
    EXPECT_EQ(grid->getGrid(), nullptr);
    EXPECT_EQ(onPlain->getGrid(), nullptr);
    app.step(20);  // both run out without touching anything
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
