/*
 * Checks the harness that runs the engine without a real window: it installs a view and a manual
 * clock, advances frames on request, finds nodes and sends input. Time moves only when a test
 * steps, so results do not depend on the speed of the machine. The director and the clock are
 * global, so each app has to put them back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testkit/HeadlessApp.h"

using namespace eng;
using testkit::HeadlessApp;

// The inner block ends the app's lifetime before the last three checks, which look at what its
// destructor leaves behind.
TEST(HeadlessApp, SetsViewClockAndRestoresThem) {
    {
        HeadlessApp app(Size(1920, 1080), Size(1024, 614), 5000);
        EXPECT_TRUE(Clock::isManual());
        EXPECT_EQ(Clock::nowMillis(), 5000);
        Director* d = Director::getInstance();
        EXPECT_EQ(d->getOpenGLView(), app.view());
        // The window and the design size have different proportions, yet getWinSize still reports
        // the full design size.
        EXPECT_EQ(d->getWinSizeInPixels(), Size(1920, 1080));
        EXPECT_EQ(d->getWinSize(), Size(1024, 614));
        EXPECT_EQ(app.view()->getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
        d->runWithScene(Scene::create());
        app.step(1);
        EXPECT_NE(d->getRunningScene(), nullptr);
    }
    EXPECT_FALSE(Clock::isManual());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
}

// A frame lasts 16.67 ms and the clock counts whole milliseconds. Adding a rounded 16 per frame
// would give 960 after 60 frames, so the fraction has to be carried over.
TEST(HeadlessApp, StepAdvancesTheClockWithoutDrift) {
    HeadlessApp app;
    app.runScene(Scene::create());
    int64_t start = Clock::nowMillis();
    EXPECT_EQ(app.step(60), 60);
    EXPECT_EQ(Clock::nowMillis() - start, 1000);  // not 60 x 16
    app.step(3, 0.5f);
    // Three more frames of half a second each: 1000 + 1500.
    EXPECT_EQ(Clock::nowMillis() - start, 2500);
    EXPECT_EQ(app.stepSeconds(0.5f), 30);
}

TEST(HeadlessApp, NoFramesWhileAnimationIsStopped) {
    HeadlessApp app;
    app.runScene(Scene::create());
    Director* d = Director::getInstance();
    // Baselines are taken after runScene, so frames and time spent on starting the scene do not
    // count.
    uint64_t frames = d->getTotalFrames();
    int64_t ms = app.elapsedMillis();
    d->stopAnimation();
    // step returns the number of frames that really ran, not the number asked for. 30 steps of a
    // sixtieth of a second still move the clock by 500 ms.
    EXPECT_EQ(app.step(30), 0);
    EXPECT_EQ(d->getTotalFrames(), frames);
    EXPECT_EQ(app.elapsedMillis(), ms + 500);  // wall time still passes
    d->startAnimation();
    EXPECT_EQ(app.step(1), 1);
}

// Both targets share name and tag. "later" sits directly under the scene and "deep" one level
// further down, so finding "deep" first tells a depth-first search from one that goes level by
// level.
TEST(HeadlessApp, FindsNodesByTagAndNameDepthFirst) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    Node* a = Node::create();
    a->setName("a");
    Node* deep = Node::create();
    deep->setName("target");
    deep->setTag(42);
    Node* later = Node::create();
    later->setName("target");
    later->setTag(42);
    a->addChild(deep);
    scene->addChild(a, 0);
    scene->addChild(later, 1);
    app.runScene(scene);
    EXPECT_EQ(app.findByName("target"), deep);  // first in depth-first order
    EXPECT_EQ(app.findByTag(42), deep);
    // The optional second argument is the node where the search starts, and that node is itself a
    // candidate.
    EXPECT_EQ(app.findByName("target", later), later);
    EXPECT_EQ(app.findByName("nothing"), nullptr);
    EXPECT_EQ(app.findByNameAs<Scene>("a"), nullptr);  // wrong type
    EXPECT_EQ(app.findByTag(42, a), deep);

    // During a transition both scenes are searched, the new one first.
    Scene* next = Scene::create();
    Node* fresh = Node::create();
    fresh->setName("target");
    next->addChild(fresh);
    Director::getInstance()->replaceScene(TransitionSlideInR::create(0.2f, next));
    // Two frames take about 33 ms of the 200 ms transition, so the old scene is still there to be
    // searched.
    app.step(2);
    EXPECT_EQ(app.findByName("target"), fresh);
    EXPECT_EQ(app.findByName("a"), a);
}

TEST(HeadlessApp, TouchAndKeyHelpersDeliverInDesignUnits) {
    // The window is twice the design size in both directions, so a position delivered in pixels
    // would show up as doubled or halved numbers.
    HeadlessApp app(Size(2048, 1228), Size(1024, 614));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    app.runScene(scene);
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("down " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        // Returning true claims the touch; without it the later move, end and cancel events would
        // not reach this listener.
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back("move " + std::to_string(int(t->getLocation().x))); };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("up " + std::to_string(t->getId())); };
    l->onTouchCancelled = [&](Touch* t, Event*) { seen.push_back("cancel " + std::to_string(t->getId())); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event*) { seen.push_back("press " + std::to_string(int(c))); };
    k->onKeyReleased = [&](KeyCode c, Event*) { seen.push_back("release " + std::to_string(int(c))); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, layer);

    uint64_t frames = Director::getInstance()->getTotalFrames();
    app.touchDown(4, Vec2(1000, 600));
    app.touchMove(4, Vec2(900, 600));
    app.touchUp(4, Vec2(900, 600));
    app.tap(Vec2(5, 6), 7);
    app.touchDown(8, Vec2(1, 1));
    app.touchCancel(8, Vec2(1, 1));
    app.keyPress(KeyCode::KEY_MENU);
    app.keyRelease(KeyCode::KEY_BACK);
    // Three single touch calls, two frames for tap (down and up), two for the cancelled touch and
    // two for the keys make nine.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 9);  // one frame each
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1000,600", "move 900", "up 4", "down 5,6", "up 7", "down 1,1",
                                              "cancel 8", "press 15", "release 6"}));
}

TEST(HeadlessApp, RendererCountsDrawsOfTheLastFrame) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(1, 1, 1, 255)));
    scene->addChild(LayerColor::create(Color4B(1, 1, 1, 255)));
    app.runScene(scene);
    EXPECT_EQ(app.renderer().getDrawCount(), 2u);
    scene->getChildren().at(0)->setVisible(false);
    // The count belongs to the last frame drawn, so hiding a layer shows up only after another
    // step.
    app.step(1);
    EXPECT_EQ(app.renderer().getDrawCount(), 1u);
}
