#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;

TEST(NodeTree, Smoke) {
    testkit::HeadlessApp app;
    Scene* scene = Scene::create();
    app.runScene(scene);
    EXPECT_TRUE(scene->isRunning());
}
