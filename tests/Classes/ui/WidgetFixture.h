#pragma once
// The menus' widgets over the shipped game: its tables and the generated
// pack, a new player's save document in a temporary directory, a headless
// app and a plain screen run through the scene manager. The document is set
// up through UserDataManager, as the game does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "Base/LabelEx.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "controllers/UserDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/testkit/HeadlessApp.h"
#include "support/BattleStage.h"

namespace widget_test {

class WidgetTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        app = std::make_unique<eng::testkit::HeadlessApp>(eng::Size(1024.f, 614.f), eng::Size(1024.f, 614.f));
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        StringManager::getInstance()->init();
        screen = eng::Layer::create();
        SceneManager::getInstance()->runWithScene(screen, SceneManager::TRANSITION_NONE);
        app->step();
    }
    void TearDown() override {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
        app.reset();
        ModelTest::TearDown();
    }
    // Adds a widget to the screen at its middle, so that taps reach it.
    template <class T>
    T* show(T* node, const eng::Vec2& at = eng::Vec2(512.f, 307.f)) {
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        node->setPosition(at);
        screen->addChild(node);
        return node;
    }
    // The middle of a node in design (world) coordinates.
    static eng::Vec2 middleOf(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    UserDataManager* user() { return UserDataManager::getInstance(); }
    static std::string text(LabelEx* label) { return label ? label->getString() : std::string("<none>"); }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::Layer* screen = nullptr;
};

// The first node of that kind in the tree below `node`, itself included.
template <class T>
T* findIn(eng::Node* node) {
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (eng::Node* child : node->getChildren())
        if (T* t = findIn<T>(child)) return t;
    return nullptr;
}

}  // namespace widget_test
