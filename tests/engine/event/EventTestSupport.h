/*
 * Gives event tests a running scene and listeners that write down each call they get. SetUp starts
 * the app and the scene; a test then adds nodes, hangs probes on them, dispatches input and
 * compares the recorder's joined text. The probes write into the fixture's recorder through a
 * captured pointer, so they must not be called once the fixture is gone. TearDown ends the app
 * before it clears the autorelease pool.
 */
#pragma once
// A running scene and a recorder shared by the event tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"

namespace evtest {

using eng::EventTouch;
using Code = eng::EventTouch::EventCode;

// Calls in the order they happened, as "name:phase" words.
struct Recorder {
    std::vector<std::string> calls;
    void add(const std::string& who, const std::string& what) { calls.push_back(who + ":" + what); }
    // One string such as "a:began a:ended" lets a test compare calls and order in a single check.
    // Without calls it is empty.
    std::string joined() const {
        std::string out;
        for (const auto& c : calls) {
            if (!out.empty()) out += ' ';
            out += c;
        }
        return out;
    }
    void clear() { calls.clear(); }
};

class EventsTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so tests can rely on a running
    // scene.
    void SetUp() override {
        app = std::make_unique<eng::testkit::HeadlessApp>();
        scene = eng::Scene::create();
        app->runScene(scene);
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override {
        app.reset();
        // Releases autoreleased objects that a test created but never attached, so they do not
        // reach the next test.
        eng::AutoreleasePool::getInstance()->clear();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    eng::Node* addNode(eng::Node* parent, int z, const std::string& name) {
        eng::Node* node = eng::Node::create();
        parent->addChild(node, z, name);
        return node;
    }

    // A one-by-one listener on node (scene graph) that records its calls.
    eng::EventListenerTouchOneByOne* probe(eng::Node* node, const std::string& name, bool claims = true,
                                           bool swallows = true) {
        auto* listener = makeProbe(name, claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // Registers by priority instead of by node. Priority 0 is refused by the dispatcher, and the
    // listener then comes back unregistered.
    eng::EventListenerTouchOneByOne* fixedProbe(int priority, const std::string& name, bool claims = true,
                                                bool swallows = true) {
        auto* listener = makeProbe(name, claims, swallows);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    // Builds the listener without registering it. What onTouchBegan returns decides whether the
    // moved, ended and cancelled callbacks will follow for that touch. Swallowing matters only for
    // a touch that was claimed.
    eng::EventListenerTouchOneByOne* makeProbe(const std::string& name, bool claims, bool swallows) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            rec.add(name, "began");
            return claims;
        };
        listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { rec.add(name, "moved"); };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { rec.add(name, "ended"); };
        listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) { rec.add(name, "cancelled"); };
        return listener;
    }
    // An all-at-once listener recording its calls (with the touch count).
    eng::EventListenerTouchAllAtOnce* allProbe(eng::Node* node, const std::string& name) {
        auto* listener = eng::EventListenerTouchAllAtOnce::create();
        // Makes one callback per phase, with the number of touches appended: two touches starting
        // together are recorded as "began2". The phase is kept as a bare pointer, which is fine
        // for the string literals passed below.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<eng::Touch*>& touches, eng::Event*) {
                rec.add(name, phase + std::to_string(touches.size()));
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A whole touch at one point. Both halves need the same id for the end to find the listener
    // that claimed the beginning. No frame passes between them.
    void tap(int id = 0, eng::Vec2 at = {10, 10}) {
        dispatcher()->dispatchTouch(Code::BEGAN, id, at);
        dispatcher()->dispatchTouch(Code::ENDED, id, at);
    }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    // A plain pointer; the fixture holds no reference of its own to the scene.
    eng::Scene* scene = nullptr;
    Recorder rec;
};

}  // namespace evtest
