/*
 * Checks the order of calls that a frame makes on a renderer when nodes clip, draw through a grid
 * or scissor. A recording renderer is given to the Director, one frame is stepped, and the list of
 * calls is compared as a whole. The nodes carry names, so the list shows which drawing falls
 * between which begin and end calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/grid/NodeGrid.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/ui/ScrollView.h"

using namespace eng;

namespace {

// Writes down what a frame asks of a renderer that can clip, scissor and
// draw through grids.
class RecordingRenderer : public Renderer, public ClippingRenderer, public GridRenderer, public ScissorRenderer {
public:
    void drawNode(Node* node, const AffineTransform&) override { calls.push_back("draw:" + node->getName()); }
    void beginStencil(ClippingNode*, const AffineTransform&) override { calls.push_back("beginStencil"); }
    void endStencil(ClippingNode*) override { calls.push_back("endStencil"); }
    void endClipping(ClippingNode*) override { calls.push_back("endClipping"); }
    void beginGrid(NodeGrid*, const AffineTransform&) override { calls.push_back("beginGrid"); }
    void endGrid(NodeGrid*) override { calls.push_back("endGrid"); }
    void pushScissor(const Rect& r) override {
        calls.push_back("pushScissor");
        // Only the latest rectangle is kept, which is enough for a scene with one scissoring view.
        lastScissor = r;
    }
    void popScissor() override { calls.push_back("popScissor"); }
    std::vector<std::string> calls;
    Rect lastScissor;
};

// A draw node with one dot in it, named so that its drawing can be recognised in the recorded
// calls.
DrawNode* shape(const std::string& name) {
    DrawNode* d = DrawNode::create();
    d->setName(name);
    d->drawDot(Vec2(0, 0), 3, Color4F(1, 1, 1, 1));
    return d;
}

// A grid action that adds no effect of its own. It is there to make a NodeGrid active for as long
// as it runs.
class NoGridAction : public Grid3DAction {
public:
    static NoGridAction* create(float d) {
        auto* a = new NoGridAction();
        a->initWithDuration(d, Size(2, 2));
        a->autorelease();
        return a;
    }
    // Builds a fresh action from the duration alone, since the grid size is fixed in create.
    NoGridAction* clone() const override { return create(_duration); }
};

}  // namespace

TEST(RenderHooks, ClippingGridAndScissorWrapTheirChildren) {
    testkit::HeadlessApp app;
    RecordingRenderer renderer;
    // The Director is given a pointer to a local object, so the test has to set it back to nullptr
    // before returning.
    Director::getInstance()->setRenderer(&renderer);
    Scene* scene = Scene::create();

    ClippingNode* clip = ClippingNode::create(shape("stencil"));
    clip->addChild(shape("clipped"));
    scene->addChild(clip);
    NodeGrid* grid = NodeGrid::create();
    grid->addChild(shape("gridded"));
    scene->addChild(grid);
    ScrollView* view = ScrollView::create(Size(100, 50));
    view->setPosition(Vec2(10, 20));
    view->getContainer()->addChild(shape("scrolled"));
    scene->addChild(view);
    app.runScene(scene);

    // Drops whatever was recorded while the scene was started, so the list holds exactly one
    // frame.
    renderer.calls.clear();
    app.step(1);
    // The stencil is drawn between its own begin and end, and the clipped child before
    // endClipping. The grid has no action yet, so its child is drawn without beginGrid and
    // endGrid.
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"beginStencil", "draw:stencil", "endStencil", "draw:clipped", "endClipping",
                                        "draw:gridded", "pushScissor", "draw:scrolled", "popScissor"}));
    // The view's position and size, as scene coordinates.
    EXPECT_EQ(renderer.lastScissor, Rect(10, 20, 100, 50));

    // An active grid wraps its children; unclipped views draw plainly.
    grid->runAction(NoGridAction::create(1.f));
    view->setClippingToBounds(false);
    renderer.calls.clear();
    app.step(1);
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"beginStencil", "draw:stencil", "endStencil", "draw:clipped", "endClipping",
                                        "beginGrid", "draw:gridded", "endGrid", "draw:scrolled"}));
    // The renderer was declared after the app and is destroyed before it, so the Director must let
    // go of it first.
    Director::getInstance()->setRenderer(nullptr);
}
