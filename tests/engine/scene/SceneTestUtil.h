/*
 * Gives the scene tests nodes and scenes that report what the engine does to them. The hook types
 * append an entry to a journal owned by the test and then hand the call to their base class, so
 * one journal shared by several objects shows their order relative to each other. The update type
 * keeps a count and a sum of dt instead. Two string helpers turn a journal or a list of children
 * into one value to compare.
 */
#pragma once
// Helpers shared by the scene tests.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace scenetest {

using Journal = std::vector<std::string>;

// A node that writes its lifecycle hooks into a journal as "<name>.<hook>".
class HookNode : public eng::Node {
public:
    // The hooks use the journal without a null check, so it must be a real one and must live at
    // least as long as the node can still be exited or cleaned up.
    static HookNode* create(const std::string& name, Journal* journal) {
        auto* n = new HookNode();
        n->setName(name);
        n->_journal = journal;
        n->init();
        n->autorelease();
        return n;
    }
    void onEnter() override {
        // Written before the base call, so whatever that call sets off is journalled after this
        // entry.
        _journal->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _journal->push_back(getName() + ".enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _journal->push_back(getName() + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        _journal->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        _journal->push_back(getName() + ".cleanup");
        Node::cleanup();
    }

private:
    Journal* _journal = nullptr;
};

// The same for scenes.
class HookScene : public eng::Scene {
public:
    static HookScene* create(const std::string& name, Journal* journal) {
        auto* s = new HookScene();
        s->setName(name);
        s->_journal = journal;
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        _journal->push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _journal->push_back(getName() + ".enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _journal->push_back(getName() + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        _journal->push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        _journal->push_back(getName() + ".cleanup");
        Scene::cleanup();
    }

private:
    Journal* _journal = nullptr;
};

// A node that records its per-frame updates.
class UpdateNode : public eng::Node {
public:
    static UpdateNode* create() {
        auto* n = new UpdateNode();
        n->init();
        n->autorelease();
        return n;
    }
    void update(float dt) override {
        ++updates;
        total += dt;
        // The count and sum already include this frame when the callback reads them.
        if (onUpdate) onUpdate(dt);
    }
    int updates = 0;
    double total = 0.0;
    std::function<void(float)> onUpdate;
};

inline std::string join(const Journal& j) {
    std::string out;
    for (const auto& s : j) {
        // Entries "a.enter" and "a.exit" give "a.enter a.exit", with no space at either end.
        if (!out.empty()) out += ' ';
        out += s;
    }
    return out;
}

// Names are run together without a separator, so one-letter names keep the result readable:
// children a, b and c give "abc".
inline std::string childNames(const eng::Node* parent) {
    std::string out;
    for (const eng::Node* c : parent->getChildren()) out += c->getName();
    return out;
}

}  // namespace scenetest
