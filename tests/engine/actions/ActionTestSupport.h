#pragma once
// A running scene with one node, stepped frame by frame at 60 fps, and a
// probe action that records the progress values it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testkit/HeadlessApp.h"

namespace actiontest {

constexpr float kFrame = 1.f / 60.f;

// Records every update(t) and the starts and stops it sees.
class Probe : public eng::ActionInterval {
public:
    static Probe* create(float duration) { return eng::createWithInit<Probe>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    Probe* clone() const override { return Probe::create(_duration); }
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    void update(float t) override {
        values.push_back(t);
        frames.push_back(eng::Director::getInstance()->getTotalFrames());
    }

    std::vector<float> values;
    std::vector<uint64_t> frames;  // the director's frame of each update
    int starts = 0;
    int stops = 0;
};

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        app.runScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }

    eng::Director* director() const { return eng::Director::getInstance(); }
    uint64_t frame() const { return director()->getTotalFrames(); }

    // Steps frames until the node has no running action; answers the number
    // of frames that took, or -1 after `limit` frames.
    int framesUntilIdle(eng::Node* n, int limit = 600, float dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            app.step(1, dt);
            if (n->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }

    eng::testkit::HeadlessApp app;
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

}  // namespace actiontest
