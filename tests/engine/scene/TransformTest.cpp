/*
 * Checks the geometry of nodes and the view with expected values worked out by hand, mostly as
 * tables of rows run through one loop. It starts with a single node's matrix and its inverse, goes
 * on to nested spaces, and then compares the matrices handed to a recording renderer with products
 * computed afresh after each of a series of changes. Opacity and colour cascading follow the same
 * parent-to-child path. The last tests cover how the view fits a design size into a frame. Angles
 * are in degrees, clockwise, with y pointing up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/event/Event.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-3f;

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected, float eps = kEps) {
    // Returns an AssertionResult rather than a bool so that a failing EXPECT_TRUE prints both
    // points.
    if (actual.fuzzyEquals(expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", "
                                         << expected.y << ")";
}

// The anchor point is a fraction of the content size, so a node needs a size before its anchor has
// any effect: (0.5, 0.5) on 100 x 50 is the point (50, 25).
Node* sized(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

class Transform : public ::testing::Test {
protected:
    testkit::HeadlessApp app;
};

}  // namespace

// One row is a complete node setup with a point and its image. The point is taken relative to the
// anchor, scaled, rotated and then moved to the position. In "scale about the anchor", (100, 50)
// lies (50, 25) from the anchor, which scales to (100, 75) and, added to the position (50, 25),
// gives (150, 100).
struct PointCase {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    float rotation;
    Vec2 scale;
    // When set, the position places the bottom-left corner, yet rotation and scale still work
    // about the anchor. Turning 100 x 50 by 180 about (50, 25) therefore sends the corner (0, 0)
    // to (100, 50).
    bool ignoreAnchor;
    Vec2 local;     // point in the node's space (content 100 x 50)
    Vec2 inParent;  // where it lands in the parent's space
};

TEST_F(Transform, NodeToParentTable) {
    const PointCase cases[] = {
        {"identity", {0, 0}, {0, 0}, 0, {1, 1}, false, {10, 5}, {10, 5}},
        {"position places the anchor", {200, 100}, {0.5f, 0.5f}, 0, {1, 1}, false, {50, 25}, {200, 100}},
        {"bottom-left under a centred anchor", {200, 100}, {0.5f, 0.5f}, 0, {1, 1}, false, {0, 0}, {150, 75}},
        {"ignored anchor: position is the corner", {200, 100}, {0.5f, 0.5f}, 0, {1, 1}, true, {0, 0}, {200, 100}},
        {"rotation 90 is clockwise", {0, 0}, {0, 0}, 90, {1, 1}, false, {10, 0}, {0, -10}},
        {"rotation -90 is counter-clockwise", {0, 0}, {0, 0}, -90, {1, 1}, false, {10, 0}, {0, 10}},
        {"rotation 180", {0, 0}, {0, 0}, 180, {1, 1}, false, {10, 5}, {-10, -5}},
        {"rotation 450 equals 90", {0, 0}, {0, 0}, 450, {1, 1}, false, {10, 0}, {0, -10}},
        {"rotation 45 clockwise", {0, 0}, {0, 0}, 45, {1, 1}, false, {10, 0}, {7.0710678f, -7.0710678f}},
        {"rotation about the anchor", {50, 25}, {0.5f, 0.5f}, 90, {1, 1}, false, {100, 25}, {50, -25}},
        {"scale about the anchor", {50, 25}, {0.5f, 0.5f}, 0, {2, 3}, false, {100, 50}, {150, 100}},
        {"scale and rotation", {0, 0}, {0, 0}, 90, {2, 1}, false, {10, 0}, {0, -20}},
        {"ignored anchor still rotates about it", {0, 0}, {0.5f, 0.5f}, 180, {1, 1}, true, {0, 0}, {100, 50}},
    };
    for (const auto& c : cases) {
        Node* n = sized(100, 50);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setRotation(c.rotation);
        n->setScale(c.scale.x, c.scale.y);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        EXPECT_TRUE(near(n->getNodeToParentTransform().apply(c.local), c.inParent)) << c.label;
        // The same row read backwards checks the inverse. This needs a non-zero scale on both
        // axes, as a matrix with a zero scale has no inverse.
        EXPECT_TRUE(near(n->getParentToNodeTransform().apply(c.inParent), c.local)) << c.label;
    }
}

// Compared with ==, not with a tolerance: the float cosine of a rounded quarter turn is a tiny
// non-zero number, which would fail here. Multiples of 90 degrees therefore have to yield exact
// zeros and ones.
TEST_F(Transform, RightAnglesAreExact) {
    Node* n = sized(0, 0);
    for (float r : {90.f, 180.f, 270.f, -90.f, 360.f}) {
        n->setRotation(r);
        AffineTransform t = n->getNodeToParentTransform();
        EXPECT_TRUE(t.a == 0.f || t.a == 1.f || t.a == -1.f) << r;
        EXPECT_TRUE(t.b == 0.f || t.b == 1.f || t.b == -1.f) << r;
    }
}

// The matrix is read after each setter, so one that is kept from an earlier read and not refreshed
// shows up at the very next step. The settings add up as the test goes on.
TEST_F(Transform, TransformFollowsEverySetter) {
    Node* n = sized(10, 10);
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(1, 1)));
    n->setPosition(5, 0);
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(6, 1)));
    n->setScale(2.f);
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(1, 1)), Vec2(7, 2)));
    n->setAnchorPoint(Vec2(1, 0));
    // The anchor is now the point (10, 0) of the 10 x 10 node, so that point lands on the position
    // whatever the scale.
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(10, 0)), Vec2(5, 0)));
    n->setContentSize(Size(20, 10));
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(20, 0)), Vec2(5, 0)));
    n->setRotation(90);
    // The point lies (0, 1) from the anchor at (20, 0). Scale 2 makes that (0, 2), a clockwise
    // quarter turn makes it (2, 0), and the position (5, 0) brings it to (7, 0).
    EXPECT_TRUE(near(n->getNodeToParentTransform().apply(Vec2(20, 1)), Vec2(7, 0)));
}

// The expected box is the upright rectangle around the transformed corners. A clockwise quarter
// turn sends (100, 0) to (0, -100) and (0, 50) to (50, 0), so the box starts at (0, -100) and
// width and height change places.
struct BoxCase {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    float rotation;
    float scale;
    Rect expected;
};

TEST_F(Transform, BoundingBoxInParentSpace) {
    const BoxCase cases[] = {
        {"corner anchor", {10, 20}, {0, 0}, 0, 1, Rect(10, 20, 100, 50)},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, 0, 1, Rect(50, 75, 100, 50)},
        {"scaled", {0, 0}, {0, 0}, 0, 2, Rect(0, 0, 200, 100)},
        {"turned a quarter", {0, 0}, {0, 0}, 90, 1, Rect(0, -100, 50, 100)},
    };
    for (const auto& c : cases) {
        Node* n = sized(100, 50);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setRotation(c.rotation);
        n->setScale(c.scale);
        Rect r = n->getBoundingBox();
        EXPECT_TRUE(near(r.origin, c.expected.origin)) << c.label;
        EXPECT_NEAR(r.size.width, c.expected.size.width, kEps) << c.label;
        EXPECT_NEAR(r.size.height, c.expected.size.height, kEps) << c.label;
    }
}

// Rotation, uneven scale and off-corner anchors are mixed on two levels, so a wrong order of
// multiplication gives a different point instead of cancelling out.
TEST_F(Transform, NestedSpacesRoundTrip) {
    Node* root = sized(400, 300);
    root->setPosition(30, 40);
    Node* mid = sized(100, 100);
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    mid->setPosition(200, 150);
    mid->setRotation(30);
    mid->setScale(1.5f, 0.75f);
    Node* leaf = sized(20, 10);
    leaf->setAnchorPoint(Vec2(0.25f, 1.f));
    leaf->setPosition(10, 90);
    leaf->setRotation(-60);
    leaf->setScale(2.f);
    root->addChild(mid);
    mid->addChild(leaf);

    // Composed by hand: leaf -> mid -> root -> world.
    Vec2 local(3, 7);
    Vec2 expected = root->getNodeToParentTransform().apply(
        mid->getNodeToParentTransform().apply(leaf->getNodeToParentTransform().apply(local)));
    EXPECT_TRUE(near(leaf->convertToWorldSpace(local), expected));

    const Vec2 worldPoints[] = {{0, 0}, {250, 190}, {-40, 500}, {1000, -3}};
    for (const Vec2& w : worldPoints) {
        // The tolerance is wider here because coordinates of up to 1000 go through an inverse and
        // back in float.
        EXPECT_TRUE(near(leaf->convertToWorldSpace(leaf->convertToNodeSpace(w)), w, 1e-2f));
        EXPECT_TRUE(near(mid->convertToWorldSpaceAR(mid->convertToNodeSpaceAR(w)), w, 1e-2f));
    }
    // AR variants measure from the anchor point.
    EXPECT_TRUE(near(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpace(Vec2(5, 10))), Vec2(0, 0)));
    // The origin of the AR space is the anchor, which sits at the node's position (200, 150) in
    // the root; the root's own (30, 40) is added on top.
    EXPECT_TRUE(near(mid->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(230, 190)));

    Touch touch;
    touch.location = leaf->convertToWorldSpace(Vec2(4, 4));
    EXPECT_TRUE(near(leaf->convertTouchToNodeSpace(&touch), Vec2(4, 4)));
    // The leaf's anchor (0.25, 1) of 20 x 10 is the point (5, 10), and (4, 4) measured from there
    // is (-1, -6).
    EXPECT_TRUE(near(leaf->convertTouchToNodeSpaceAR(&touch), Vec2(-1, -6)));
}

namespace {

// Draws itself, so that a visit hands its world transform to the renderer.
class Dot : public Node {
public:
    static Dot* create(const std::string& name, float w, float h) {
        Dot* d = createWithInit<Dot>();
        d->setName(name);
        d->setContentSize(Size(w, h));
        return d;
    }
    void draw(Renderer* renderer, const AffineTransform& world) override { renderer->drawNode(this, world); }
};

class WorldRecorder : public Renderer {
public:
    // Keyed by name, so the drawn nodes need different names. A later draw of the same name
    // overwrites the entry: the map tells whether a node was drawn and with which matrix, not how
    // often.
    void drawNode(Node* node, const AffineTransform& world) override { seen[node->getName()] = world; }
    std::map<std::string, AffineTransform> seen;
};

// What a visit from the root has to arrive at: each node's parent-to-world
// product times its own transform, worked out from scratch.
AffineTransform freshWorld(const Node* n, const AffineTransform& rootParent) {
    // Climbs to the topmost node, where rootParent comes in, and multiplies on the way back down.
    // This grouping matters: float products are not associative, and the results are compared
    // without a tolerance, so multiplying from the leaf upwards could differ in the last bits.
    const AffineTransform parent = n->getParent() ? freshWorld(n->getParent(), rootParent) : rootParent;
    return parent.concat(n->getNodeToParentTransform());
}

// A hidden ancestor hides the whole branch, so the walk covers the node itself and all its
// parents.
bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

::testing::AssertionResult same(const AffineTransform& a, const AffineTransform& b) {
    // Exact equality, unlike near above: a reused matrix has to be the same product, not one that
    // is close to it.
    if (a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "[" << a.a << " " << a.b << " " << a.c << " " << a.d << " " << a.tx << " "
                                         << a.ty << "] != [" << b.a << " " << b.b << " " << b.c << " " << b.d << " "
                                         << b.tx << " " << b.ty << "]";
}

}  // namespace

// Visits keep world transforms between frames and recompute only what moved:
// whatever changed, and whatever asked for a transform in between, every
// drawn node gets exactly the product a fresh walk gives, its descendants
// included.
TEST_F(Transform, DrawnWorldTransformsFollowEveryChange) {
    WorldRecorder recorder;
    Director::getInstance()->setRenderer(&recorder);
    Scene* scene = Scene::create();
    Dot* root = Dot::create("root", 400, 300);
    root->setPosition(30, 40);
    Dot* mid = Dot::create("mid", 100, 100);
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    mid->setPosition(200, 150);
    mid->setRotation(30);
    mid->setScale(1.5f, 0.75f);
    Dot* leaf = Dot::create("leaf", 20, 10);
    leaf->setAnchorPoint(Vec2(0.25f, 1.f));
    leaf->setPosition(10, 90);
    leaf->setRotation(-60);
    // A sibling of the middle node that no change below sets directly. Its matrix may change with
    // the root, but not when the middle or the leaf moves.
    Dot* still = Dot::create("still", 5, 5);
    still->setPosition(1, 2);
    scene->addChild(root);
    root->addChild(mid);
    mid->addChild(leaf);
    root->addChild(still);
    app.runScene(scene);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on each other and their order matters: the translation-only move needs the
    // ignored anchor from the entry before it, and showing the middle again needs it to be hidden.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the leaf moves", [&] { leaf->setPosition(11, 91); }},
        {"the root moves: all below follow", [&] { root->setPosition(-7.5f, 13.25f); }},
        {"the middle turns", [&] { mid->setRotation(77.f); }},
        {"the leaf grows", [&] { leaf->setScale(2.f, 0.5f); }},
        {"the middle's anchor", [&] { mid->setAnchorPoint(Vec2(0.1f, 0.9f)); }},
        {"the middle's size", [&] { mid->setContentSize(Size(60, 30)); }},
        {"the leaf ignores its anchor", [&] { leaf->setIgnoreAnchorPointForPosition(true); }},
        {"and then moves (its translation alone)", [&] { leaf->setPosition(12.5f, 88.f); }},
        {"moved and asked for its box before the frame",
         [&] {
             // The queries after the move can bring matrices up to date before the frame does. The
             // visit must still notice that the middle moved and carry that down to the leaf.
             mid->setPosition(190, 140);
             (void)mid->getBoundingBox();
             (void)leaf->getNodeToWorldTransform();
         }},
        {"turned and moved in one frame",
         [&] {
             root->setRotation(12.f);
             root->setPosition(3, 4);
         }},
        {"the leaf moves to another parent",
         [&] {
             // Removal drops the old parent's reference. The extra one keeps the leaf alive until
             // the new parent has taken it. From here on the leaf hangs below "still", so hiding
             // the middle no longer hides it.
             leaf->retain();
             leaf->removeFromParentAndCleanup(false);
             still->addChild(leaf);
             leaf->release();
         }},
        {"the middle is hidden", [&] { mid->setVisible(false); }},
        {"and shown again after its parent moved",
         [&] {
             // The middle was left out of the previous frame and its parent moves before it is
             // visible again, so the world matrix from its last visit no longer holds.
             root->setPosition(0, 0);
             mid->setVisible(true);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Without this, a node hidden by the change would still have its entry from the frame
        // before and count as drawn.
        recorder.seen.clear();
        app.step(1);
        for (const Dot* d : {root, mid, leaf, still}) {
            if (!shown(d)) {
                EXPECT_EQ(recorder.seen.count(d->getName()), 0u) << d->getName();
                continue;
            }
            // Looking up a missing name with [] would insert a default matrix, so the entry has to
            // be known to exist before the comparison; ASSERT ends the test if it does not.
            ASSERT_EQ(recorder.seen.count(d->getName()), 1u) << d->getName();
            EXPECT_TRUE(same(recorder.seen[d->getName()], freshWorld(d, AffineTransform::IDENTITY))) << d->getName();
        }
    }

    // Visited under another parent transform (a transition slides scenes
    // so), then under the usual one again: nothing cached goes stale.
    for (const AffineTransform& parent : {AffineTransform::translation(25.f, -4.f), AffineTransform::IDENTITY}) {
        // No node changes between these two visits, only the matrix passed in from above, so the
        // nodes must not rely on their own changes alone to decide what to recompute. All four are
        // visible again by now, so no check for hidden ones is needed.
        recorder.seen.clear();
        scene->visit(&recorder, parent);
        for (const Dot* d : {root, mid, leaf, still})
            EXPECT_TRUE(same(recorder.seen[d->getName()], freshWorld(d, parent))) << d->getName();
    }
}

TEST_F(Transform, LayersIgnoreAnchorAndFillTheWindow) {
    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), Size(1024, 614));
    layer->setPosition(10, 20);
    EXPECT_TRUE(near(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20)));
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(1024, 614));
    EXPECT_EQ(scene->getScene(), scene);
    LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 0));
    EXPECT_EQ(mask->getContentSize(), Size(1024, 614));
    mask->setIgnoreAnchorPointForPosition(false);  // as a centred mask does
    // With the anchor in force, the centre of 1024 x 614 goes to (512, 307) and the corner to (0,
    // 0). If the anchor were still ignored, the corner itself would be at (512, 307).
    mask->setPosition(512, 307);
    EXPECT_TRUE(near(mask->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0)));
    LayerColor* small = LayerColor::create(Color4B(10, 20, 30, 40), 50, 60);
    EXPECT_EQ(small->getContentSize(), Size(50, 60));
    EXPECT_EQ(small->getFillColor(), Color4B(10, 20, 30, 40));
    // Opacity and the alpha of the fill are one value: the 40 given at creation is replaced.
    small->setOpacity(200);
    EXPECT_EQ(small->getFillColor().a, 200);
}

// --- opacity and colour -----------------------------------------------------

struct OpacityCase {
    const char* label;
    bool parentCascades;
    bool childCascades;
    uint8_t parent, child, grandchild;
    // Each cascading level multiplies and drops the fraction: 127 x 128 / 255 is 63.7 and shows as
    // 63. The grandchild uses the child's displayed value, and only if the child itself cascades,
    // so a cascading parent alone does not reach it.
    uint8_t childShown, grandchildShown;
};

TEST_F(Transform, CascadingOpacityTable) {
    const OpacityCase cases[] = {
        {"no cascading", false, false, 100, 200, 50, 200, 50},
        {"parent cascades one level", true, false, 127, 255, 255, 127, 255},
        {"two levels multiply", true, true, 127, 255, 128, 127, 63},
        {"child cascades alone", false, true, 0, 128, 128, 128, 64},
        {"zero wins", true, true, 0, 255, 255, 0, 0},
    };
    for (const auto& c : cases) {
        Node* p = Node::create();
        Node* ch = Node::create();
        Node* g = Node::create();
        p->addChild(ch);
        ch->addChild(g);
        // Flags and values are set after the tree is built, so each setter has to pass its effect
        // on to nodes already attached.
        p->setCascadeOpacityEnabled(c.parentCascades);
        ch->setCascadeOpacityEnabled(c.childCascades);
        p->setOpacity(c.parent);
        ch->setOpacity(c.child);
        g->setOpacity(c.grandchild);
        EXPECT_EQ(ch->getDisplayedOpacity(), c.childShown) << c.label;
        EXPECT_EQ(g->getDisplayedOpacity(), c.grandchildShown) << c.label;
        // Cascading changes what is displayed; the value set on the child stays as it was.
        EXPECT_EQ(ch->getOpacity(), c.child) << c.label;
    }
}

TEST_F(Transform, CascadeFollowsChangesAddsAndRemovals) {
    Node* p = Node::create();
    p->setCascadeOpacityEnabled(true);
    p->setOpacity(128);
    Node* ch = Node::create();
    p->addChild(ch);
    EXPECT_EQ(ch->getDisplayedOpacity(), 128);  // picked up on adding
    p->setOpacity(255);
    EXPECT_EQ(ch->getDisplayedOpacity(), 255);  // and on later changes (a fade on the parent)
    // The child's own opacity is 255 throughout, so it shows 51 while the parent cascades and 255
    // as soon as it does not.
    p->setOpacity(51);
    p->setCascadeOpacityEnabled(false);
    EXPECT_EQ(ch->getDisplayedOpacity(), 255);  // switching off frees the child
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(ch->getDisplayedOpacity(), 51);
    // Keeps the child readable after the parent has given up its reference.
    ch->retain();
    p->removeChild(ch);
    EXPECT_EQ(ch->getDisplayedOpacity(), 255);  // no parent, own value
    ch->release();
}

// Colour cascades channel by channel in the same way: 255 x 128, 128 x 255 and 0 x 255, each
// divided by 255, give (128, 128, 0). Before the flag is set the parent's colour has no effect on
// the child.
TEST_F(Transform, CascadingColour) {
    Node* p = Node::create();
    Node* ch = Node::create();
    p->addChild(ch);
    p->setColor(Color3B(255, 128, 0));
    ch->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(ch->getDisplayedColor(), Color3B(128, 255, 255));
    p->setCascadeColorEnabled(true);
    EXPECT_EQ(ch->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(ch->getColor(), Color3B(128, 255, 255));
    p->setCascadeColorEnabled(false);
    EXPECT_EQ(ch->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(Transform, UserObjectIsRetained) {
    Node* n = Node::create();
    Node* payload = Node::create();
    n->setUserObject(payload);
    // One reference from creation and one from the node. Setting null gives back the node's share
    // and leaves the first.
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    n->setUserObject(nullptr);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    int x = 0;
    // User data is a bare address, here of an int on the stack, so it cannot be reference counted
    // and the caller has to keep it alive.
    n->setUserData(&x);
    EXPECT_EQ(n->getUserData(), &x);
}

// --- the view -----------------------------------------------------------------

struct ViewCase {
    const char* label;
    Size frame;
    Size design;
    // The larger of the two frame-to-design ratios, so that the design area covers the whole frame
    // and the excess is cropped evenly on both sides. For 1920 x 1080 the ratios are 1.875 and
    // about 1.759; 1.875 wins, 1080 / 1.875 = 576 of the 614 units stay visible, and the origin is
    // (614 - 576) / 2 = 19.
    float scale;
    Size visible;
    Vec2 origin;
};

TEST(GLViewPolicy, NoBorderTable) {
    const ViewCase cases[] = {
        {"same size", {1024, 614}, {1024, 614}, 1.f, {1024, 614}, {0, 0}},
        {"exact double", {2048, 1228}, {1024, 614}, 2.f, {1024, 614}, {0, 0}},
        {"wider frame crops top and bottom", {1920, 1080}, {1024, 614}, 1920.f / 1024.f, {1024, 1080 / (1920.f / 1024.f)},
         {0, (614 - 1080 / (1920.f / 1024.f)) / 2}},
        {"taller frame crops the sides", {1024, 768}, {1024, 614}, 768.f / 614.f, {1024 / (768.f / 614.f), 614},
         {(1024 - 1024 / (768.f / 614.f)) / 2, 0}},
        {"design matched to the frame", {1920, 1080}, {1091.5635f, 614}, 1080.f / 614.f, {1091.5635f, 614}, {0, 0}},
    };
    for (const auto& c : cases) {
        GLView* v = GLView::create("t", c.frame);
        v->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(v->getScaleX(), c.scale, 1e-4) << c.label;
        EXPECT_EQ(v->getScaleX(), v->getScaleY()) << c.label;
        EXPECT_NEAR(v->getVisibleSize().width, c.visible.width, 1e-2) << c.label;
        EXPECT_NEAR(v->getVisibleSize().height, c.visible.height, 1e-2) << c.label;
        EXPECT_TRUE(near(v->getVisibleOrigin(), c.origin, 1e-2f)) << c.label;
        // The frame's centre is the design area's centre; its top-left pixel
        // is the visible area's top-left corner.
        EXPECT_TRUE(near(v->convertFrameToDesign(Vec2(c.frame.width / 2, c.frame.height / 2)),
                         Vec2(c.design.width / 2, c.design.height / 2), 1e-2f))
            << c.label;
        // Frame coordinates run down from the top and design coordinates run up from the bottom,
        // so frame y 0 maps to the upper edge of the visible area: 19 + 576 = 595 in the wide row.
        EXPECT_TRUE(near(v->convertFrameToDesign(Vec2(0, 0)), Vec2(c.origin.x, c.origin.y + c.visible.height), 1e-2f))
            << c.label;
    }
    // The views come autoreleased and this test builds no app, so it empties the pool itself once
    // the last view has been used.
    AutoreleasePool::getInstance()->clear();
}

TEST(GLViewPolicy, DirectorReportsDesignAndPixelSizes) {
    testkit::HeadlessApp app(Size(1920, 1080), Size(1024, 614));
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), Size(1024, 614));
    EXPECT_EQ(d->getWinSizeInPixels(), Size(1920, 1080));
    // The width ratio 1.875 sets the scale, and 1080 / 1.875 leaves 576 design units of height in
    // view.
    EXPECT_NEAR(d->getVisibleSize().height, 576.f, 1e-3);
    EXPECT_EQ(d->getOpenGLView(), app.view());
}

// A bad size gives null from the factory and leaves the setters without effect. One bad side is
// enough to refuse the pair, as with -1 x 50, and the design size then still equals the frame size
// it started from.
TEST(GLViewPolicy, RefusesNonPositiveSizes) {
    EXPECT_EQ(GLView::create("t", Size(0, 100)), nullptr);
    GLView* v = GLView::create("t", Size(100, 100));
    v->setDesignResolutionSize(-1, 50, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(v->getDesignResolutionSize(), Size(100, 100));
    v->setFrameSize(Size(0, 0));
    EXPECT_EQ(v->getFrameSize(), Size(100, 100));
    AutoreleasePool::getInstance()->clear();
}
