// Eases (end points exact, one value in between) and the property actions
// (a value half-way, the exact end value).
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"

using namespace eng;
using actiontest::ActionFixture;
using actiontest::Probe;

namespace {

// One point on a curve: make wraps the given action in the ease, and at time "at" (0 to 1) the
// ease should give "expected".
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float at;
    float expected;
};

// Values worked out by hand: rate 2 gives 0.5 * 0.5 = 0.25 going in and the square root of 0.25 =
// 0.5 going out. The back eases leave the range 0 to 1 on purpose, below 0 going in and above 1
// going out, so results must not be clamped.
const EaseCase kEases[] = {
    {"in, rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.5f, 0.25f},
    {"in, rate 1 (linear)", [](ActionInterval* a) { return EaseIn::create(a, 1.f); }, 0.3f, 0.3f},
    {"out, rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 0.25f, 0.5f},
    {"in-out, rate 2, first half", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 0.25f, 0.125f},
    {"in-out, rate 2, second half", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 0.75f, 0.875f},
    {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 1.f - std::sqrt(0.5f)},
    {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, std::sqrt(0.5f)},
    {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
    {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
    {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, 1.0876975f},
    {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f, 0.03125f},
    {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.5f, 0.96875f},
    {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f},
    {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
};

template <class T>
bool isA(Action* action) {
    // Also false for nullptr. Its signature lets isA<T> be put straight into a table of checks.
    return dynamic_cast<T*>(action) != nullptr;
}

}  // namespace

TEST(ActionEaseTest, EndPointsAreExactAndMidValuesFollowTheCurve) {
    testkit::HeadlessApp app;
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // Records each value it is updated with, which shows what the ease passes on to the action
        // it wraps.
        Probe* probe = Probe::create(1.f);
        ActionEase* ease = c.make(probe);
        ASSERT_NE(ease, nullptr);
        // Compared exactly, unlike the value in between, since an action has to land on its end
        // value without a rounding error.
        EXPECT_EQ(ease->ease(0.f), 0.f);
        EXPECT_EQ(ease->ease(1.f), 1.f);
        EXPECT_NEAR(ease->ease(c.at), c.expected, 1e-5f);
        // The wrapped action gets the eased value.
        ease->update(c.at);
        ease->update(1.f);
        // Stops the test here if an update did not arrive, because the next lines index into the
        // values.
        ASSERT_EQ(probe->values.size(), 2u);
        EXPECT_NEAR(probe->values[0], c.expected, 1e-5f);
        EXPECT_EQ(probe->values[1], 1.f);
        // Clones ease the same way.
        auto* copy = static_cast<ActionEase*>(ease->clone());
        EXPECT_EQ(copy->ease(c.at), ease->ease(c.at));
        // The 1 s comes from the wrapped probe, so the clone must have brought a wrapped action of
        // its own length along.
        EXPECT_EQ(copy->getDuration(), 1.f);
    }
}

// Every curve across the time line, against its formula worked out here in
// double: the end points are exact, the values between follow the curve.
TEST(ActionEaseTest, EveryCurveFollowsItsFormula) {
    testkit::HeadlessApp app;
    const double pi = 3.14159265358979323846;
    const double s = 1.70158;  // the back eases' overshoot
    // Four parabolas that meet at 1, since 7.5625 is 2.75 squared; the low points between them are
    // 0.75, 0.9375 and 0.984375. For t = 0.5 the second one applies: 7.5625 * (0.5 - 0.5454...)^2
    // + 0.75 = 0.765625.
    auto bounce = [](double t) {
        const double k = 7.5625;
        if (t < 1 / 2.75) return k * t * t;
        if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
        if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
        return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
    };
    // Builds the formula for period p. The shift by p / 4 makes the sine -1 at t = 0, so the curve
    // starts at 0. The inner function copies p and pi because it is called after this one has
    // returned.
    auto elastic = [pi](double p) {
        return [pi, p](double t) { return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1; };
    };
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        std::function<double(double)> formula;
    };
    const Case cases[] = {
        {"in, rate 2.5", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](double t) { return std::pow(t, 2.5); }},
        {"out, rate 3", [](ActionInterval* a) { return EaseOut::create(a, 3.f); },
         [](double t) { return std::pow(t, 1 / 3.0); }},
        {"in-out, rate 3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); },
         [](double t) { return t < 0.5 ? 0.5 * std::pow(2 * t, 3.0) : 1 - 0.5 * std::pow(2 - 2 * t, 3.0); }},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [pi](double t) { return 1 - std::cos(t * pi / 2); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [pi](double t) { return std::sin(t * pi / 2); }},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [pi](double t) { return (1 - std::cos(pi * t)) / 2; }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [s](double t) { return t * t * ((s + 1) * t - s); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [s](double t) { return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1; }},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         [](double t) { return std::pow(2.0, 10 * (t - 1)); }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](double t) { return 1 - std::pow(2.0, -10 * t); }},
        {"elastic out, default period", [](ActionInterval* a) { return EaseElasticOut::create(a); }, elastic(0.3)},
        {"elastic out, period 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         elastic(0.45)},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(Probe::create(1.f));
        ASSERT_NE(ease, nullptr);
        // The bare formulas miss some end points: exponential in gives 2^-10, about 0.001, at t =
        // 0, and exponential out falls short of 1 by as much at t = 1. The ease has to return
        // exactly 0 and 1 all the same.
        EXPECT_EQ(ease->ease(0.f), 0.f);
        EXPECT_EQ(ease->ease(1.f), 1.f);
        // Only inner points are compared with the formula, for the reason above. The tolerance
        // covers the float result against the double one.
        for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_NEAR(ease->ease(t), c.formula(t), 1e-5) << "t = " << t;
    }
}

// Each ease reverses to its mirror (a symmetric one to itself) with the same
// rate or period, around the reverse of its action; elastic and bounce have
// no mirror.
TEST(ActionEaseTest, ReversesSwapInAndOut) {
    testkit::HeadlessApp app;
    auto* move = MoveBy::create(1.f, Vec2(10.f, 0.f));
    // Keeps the move that the clones are copied from until the release at the end of the test.
    move->retain();
    struct Case {
        const char* name;
        ActionEase* ease;
        std::function<bool(Action*)> isMirror;  // nullptr: no reverse
    };
    // Gives every ease a move of its own, so none of them shares a wrapped action with another.
    auto clone = [move] { return move->clone(); };
    const Case cases[] = {
        {"in", EaseIn::create(clone(), 2.f), isA<EaseOut>},
        {"out", EaseOut::create(clone(), 2.f), isA<EaseIn>},
        {"in-out", EaseInOut::create(clone(), 2.f), isA<EaseInOut>},
        {"sine in", EaseSineIn::create(clone()), isA<EaseSineOut>},
        {"sine out", EaseSineOut::create(clone()), isA<EaseSineIn>},
        {"sine in-out", EaseSineInOut::create(clone()), isA<EaseSineInOut>},
        {"back in", EaseBackIn::create(clone()), isA<EaseBackOut>},
        {"back out", EaseBackOut::create(clone()), isA<EaseBackIn>},
        {"exponential in", EaseExponentialIn::create(clone()), isA<EaseExponentialOut>},
        {"exponential out", EaseExponentialOut::create(clone()), isA<EaseExponentialIn>},
        {"elastic out", EaseElasticOut::create(clone()), nullptr},
        {"bounce out", EaseBounceOut::create(clone()), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.ease, nullptr);
        auto* back = static_cast<ActionEase*>(c.ease->reverse());
        // An entry made from nullptr is an empty function and tests as false, which marks the
        // eases whose reverse must be nullptr.
        if (!c.isMirror) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(c.isMirror(back));
        // The reverse of an ease wraps the reverse of its action.
        auto* inner = dynamic_cast<MoveBy*>(back->getInnerAction());
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getDuration(), 1.f);
        EXPECT_EQ(inner->reverse()->getDuration(), 1.f);
        // A reversed move goes the other way.
        Node* n = Node::create();
        // Driven by hand without the app: startWithTarget ties the move to a node at the origin,
        // and update(1) takes it to its end, so the 10 to the right becomes -10.
        inner->startWithTarget(n);
        inner->update(1.f);
        EXPECT_EQ(n->getPosition(), Vec2(-10.f, 0.f));
    }
    // The rate is passed on as 3.5 and not as 1 / 3.5, because EaseOut takes the root itself (rate
    // 3 means t to the power 1/3).
    auto* rated = static_cast<EaseRateAction*>(EaseIn::create(clone(), 3.5f)->reverse());
    EXPECT_EQ(rated->getRate(), 3.5f);
    // A rate below 1 is valid; only 0 and negative ones are refused.
    EXPECT_EQ(static_cast<EaseRateAction*>(EaseInOut::create(clone(), 0.5f)->reverse())->getRate(), 0.5f);
    // Checked through a clone because an elastic ease has no reverse to look at.
    EXPECT_EQ(EaseElasticOut::create(clone(), 0.45f)->clone()->getPeriod(), 0.45f);
    // A rate or period that is not above 0 is refused.
    EXPECT_EQ(EaseOut::create(clone(), -1.f), nullptr);
    EXPECT_EQ(EaseElasticOut::create(clone(), 0.f), nullptr);
    move->release();
}

TEST_F(ActionFixture, EasedMoveOvershootsAndLandsExactly) {
    node->runAction(EaseBackOut::create(MoveTo::create(1.f, Vec2(100.f, 0.f))));
    float highest = 0.f;
    // Steps one frame at a time to catch the peak, which lies inside the run: the curve rises to
    // about 1.1 near t = 0.58, so x passes 110 around frame 35 and then comes back to 100.
    for (int i = 0; i < 60; ++i) {
        app.step(1);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 105.f);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 0.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Half-way (frame 30 of 60) and end values of each property action.
TEST_F(ActionFixture, PropertyActionsPassHalfWayAndLandExactly) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<Action*()> make;
        // Returns a float for every property, so positions, angles, opacity and colours can share
        // one table.
        std::function<float(Node*)> read;
        float half;  // within 1 (byte values) or 1e-3
        float end;   // exact
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    // Makes a setUp function that carries its own copy of the coordinates.
    auto at = [](float px, float py) { return [px, py](Node* n) { n->setPosition(px, py); }; };
    // The angles show how rotate-to works: 350 to 10 goes forward by 20, so it stands at 360
    // half-way, and 10 to 300 goes back by 70 and stands at -25. Values in flight are not wrapped,
    // but the end reads as the angle asked for. The jump with two arcs touches the ground
    // half-way, hence a height of 0 there.
    const Case cases[] = {
        {"move to, x", at(0.1f, 0.1f), [] { return MoveTo::create(1.f, Vec2(0.3f, 0.7f)); }, x, 0.2f, 0.3f},
        {"move to, y", at(0.1f, 0.1f), [] { return MoveTo::create(1.f, Vec2(0.3f, 0.7f)); }, y, 0.4f, 0.7f},
        {"move by", at(5.f, 0.f), [] { return MoveBy::create(1.f, Vec2(-10.f, 0.f)); }, x, 0.f, -5.f},
        {"jump to, height at the top of an arc", at(0.f, 10.f),
         [] { return JumpTo::create(1.f, Vec2(100.f, 10.f), 50.f, 1); }, y, 60.f, 10.f},
        {"jump by, x", at(0.f, 0.f), [] { return JumpBy::create(1.f, Vec2(100.f, 0.f), 50.f, 2); }, x, 50.f, 100.f},
        {"jump by, between two arcs", at(0.f, 0.f), [] { return JumpBy::create(1.f, Vec2(100.f, 0.f), 50.f, 2); },
         y, 0.f, 0.f},
        {"scale to", [](Node* n) { n->setScale(0.6f); }, [] { return ScaleTo::create(1.f, 1.f); },
         [](Node* n) { return n->getScale(); }, 0.8f, 1.f},
        {"scale to, y only", [](Node* n) { n->setScale(1.f); }, [] { return ScaleTo::create(1.f, 1.f, 3.f); },
         [](Node* n) { return n->getScaleY(); }, 2.f, 3.f},
        {"scale by", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1.f, 2.f); },
         [](Node* n) { return n->getScale(); }, 2.25f, 3.f},
        {"rotate to, the short way over 0", [](Node* n) { n->setRotation(350.f); },
         [] { return RotateTo::create(1.f, 10.f); }, [](Node* n) { return n->getRotation(); }, 360.f, 10.f},
        {"rotate to, the short way back", [](Node* n) { n->setRotation(10.f); },
         [] { return RotateTo::create(1.f, 300.f); }, [](Node* n) { return n->getRotation(); }, -25.f, 300.f},
        {"rotate by", [](Node* n) { n->setRotation(10.f); }, [] { return RotateBy::create(1.f, -90.f); },
         [](Node* n) { return n->getRotation(); }, -35.f, -80.f},
        {"fade to", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(1.f, 130); },
         [](Node* n) { return float(n->getOpacity()); }, 65.f, 130.f},
        {"fade in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); },
         [](Node* n) { return float(n->getOpacity()); }, 127.5f, 255.f},
        {"fade out", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1.f); },
         [](Node* n) { return float(n->getOpacity()); }, 100.f, 0.f},
        {"tint to, red", [](Node* n) { n->setColor(Color3B::WHITE); }, [] { return TintTo::create(1.f, 0, 100, 200); },
         [](Node* n) { return float(n->getColor().r); }, 127.5f, 0.f},
        {"tint to, blue", [](Node* n) { n->setColor(Color3B::WHITE); }, [] { return TintTo::create(1.f, 0, 100, 200); },
         [](Node* n) { return float(n->getColor().b); }, 227.5f, 200.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // Sets only the property the case is about; the others keep what earlier cases left, so a
        // new case must set all that it reads.
        c.setUp(node);
        node->runAction(c.make());
        app.step(30);
        // The tolerance goes by size: 1 if either expected number is above 2, otherwise 1e-3.
        // Opacity and colour hold whole numbers, so a half-way value of 127.5 can only read as 127
        // or 128.
        EXPECT_NEAR(c.read(node), c.half, c.end > 2.f || c.half > 2.f ? 1.f : 1e-3f);
        app.step(30);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Exact even for 0.1 to 0.3, where adding up rounded steps could end slightly beside the
        // target.
        EXPECT_EQ(c.read(node), c.end);
    }
}

TEST_F(ActionFixture, InstantActionsAndPlacement) {
    node->setVisible(true);
    // Instant actions take no time, so a sequence of them is finished within a single step.
    node->runAction(Sequence::create({Hide::create(), Place::create(Vec2(3.f, 4.f))}));
    app.step(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3.f, 4.f));
    // The node is hidden at this point. Show followed by two toggles leaves it visible only if
    // both toggles run; losing one would leave it hidden.
    node->runAction(Sequence::create({Show::create(), ToggleVisibility::create(), ToggleVisibility::create()}));
    app.step(1);
    EXPECT_TRUE(node->isVisible());
    Node* seen = nullptr;
    // This callback receives the node that runs the action, so it needs no captured pointer to it.
    node->runAction(CallFuncN::create([&](Node* n) { seen = n; }));
    app.step(1);
    EXPECT_EQ(seen, node);
}

// Moves add up: two at once, or a move while something else shifts the node.
TEST_F(ActionFixture, MovesAddUp) {
    node->runAction(MoveBy::create(1.f, Vec2(100.f, 0.f)));
    node->runAction(MoveBy::create(0.5f, Vec2(0.f, 50.f)));
    app.step(30);
    // The vertical move has just ended at 50, while the horizontal one has 30 frames left. A move
    // that wrote its start plus its progress would put y back to 0; adding only each frame's share
    // keeps 50 + 5 = 55.
    node->setPositionY(node->getPositionY() + 5.f);  // a shake
    app.step(30);
    // Compared loosely, because the position is the sum of many small rounded steps.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100.f, 55.f), 1e-3f));

    node->setPosition(Vec2::ZERO);
    // With nothing else shifting the node, the end must be exactly 60, so the summing shown above
    // may not leave a rounding error here.
    node->runAction(MoveTo::create(1.f, Vec2(60.f, 0.f)));
    app.step(60);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, 0.f)) << "undisturbed, a move-to lands exactly";
}
