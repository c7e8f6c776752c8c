// Headless demo of the engine layer: no window, no GL, no sound. It builds a
// small battle-like scene (a wall on the left, a monster walking in from the
// right), drives it with actions, timers, a touch and a key, slides to a
// second scene, and prints each event with the frame and game time.
#include <cstdio>
#include <string>

#include "ToolCli.h"
#include "engine/actions/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

using namespace eng;

namespace {

// Stamps the line with the Director's own counters, not the wall clock, so the times follow the
// steps that main makes.
void say(const std::string& what) {
    Director* d = Director::getInstance();
    std::printf("[frame %3llu  t=%.3f] %s\n", static_cast<unsigned long long>(d->getTotalFrames()), d->getTotalTime(),
                what.c_str());
}

std::string pos(const Node* n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", n->getPositionX(), n->getPositionY());
    return buf;
}

// A scene that reports its lifecycle.
class DemoScene : public Scene {
public:
    // Sets the name before init, and deletes the object itself if init fails. On success the scene
    // is autoreleased, so the caller must hand it on to something that keeps it, as main does with
    // runWithScene and the transition.
    static DemoScene* create(const std::string& name) {
        auto* s = new DemoScene();
        s->setName(name);
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    // As in the other three overrides, the base class runs first, so the line is printed once the
    // scene's own work for that event is done. Leaving out the base call would cut the scene's
    // children off from the event.
    void onEnter() override {
        Scene::onEnter();
        say(getName() + ": enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        say(getName() + ": entry transition finished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        say(getName() + ": leaving");
    }
    void onExit() override {
        Scene::onExit();
        say(getName() + ": exit");
    }
};

Scene* buildBattle() {
    DemoScene* scene = DemoScene::create("battle");
    // The order values stack the scene: backdrop at -1, wall at 1, monster at 2, so the monster is
    // drawn over the wall.
    scene->addChild(LayerColor::create(Color4B(40, 60, 40, 255)), -1);

    LayerColor* wall = LayerColor::create(Color4B(120, 120, 120, 255), 80, 614);
    wall->setName("wall");
    scene->addChild(wall, 1);

    LayerColor* monster = LayerColor::create(Color4B(200, 30, 30, 255), 40, 60);
    monster->setName("monster");
    // With the anchor in use, the position is the middle of the monster's feet. At x 100 its 40
    // units reach from 80 to 120, so it stops exactly at the edge of the 80-wide wall.
    monster->setIgnoreAnchorPointForPosition(false);
    monster->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    monster->setPosition(1024, 200);
    scene->addChild(monster, 2);

    // Walk to the wall, hop, fade out and leave the scene.
    monster->runAction(Sequence::create(
        MoveTo::create(2.f, Vec2(100, 200)), CallFunc::create([monster] { say("monster reached the wall at " + pos(monster)); }),
        JumpBy::create(0.5f, Vec2(0, 0), 40.f, 2), FadeOut::create(0.5f),
        CallFunc::create([] { say("monster faded out and leaves"); }), RemoveSelf::create()));

    // A timer that reports the monster every half second while it exists.
    scene->schedule(
        [scene](float) {
            // Looks the monster up by name on each tick, because RemoveSelf takes it away while
            // the timer goes on. Once it is gone the timer prints nothing.
            if (Node* m = scene->getChildByName("monster"))
                say("monster at " + pos(m) + ", opacity " + std::to_string(m->getDisplayedOpacity()));
        },
        0.5f, "report");

    // The bow: the first touch that lands left of the wall's edge is taken.
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [wall](Touch* t, Event*) {
        // The wall is a direct child of the scene and its box is in the scene's coordinates, so
        // the test matches the touch point while the scene itself stands at the origin.
        bool onWall = wall->getBoundingBox().containsPoint(t->getLocation());
        say(std::string("touch began at ") + pos(wall) + " wall, point (" + std::to_string(int(t->getLocation().x)) +
            ", " + std::to_string(int(t->getLocation().y)) + ")" + (onWall ? ": on the wall" : ": aiming"));
        // Claims the touch whether or not it hit the wall; onWall only changes the text. Returning
        // false would keep the move and end callbacks from being called for it.
        return true;
    };
    touch->onTouchMoved = [](Touch* t, Event*) { say("aim moved by " + std::to_string(int(t->getDelta().x))); };
    touch->onTouchEnded = [](Touch*, Event*) { say("arrow released"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, wall);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        if (code == KeyCode::KEY_BACK) say("back key released");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::wantsHelp(argc, argv))
        return toolcli::help("usage: vigilor_headless\n"
                             "  runs the headless demo for a few seconds of game time and prints what happens\n"
                             "  --help  this text\n");
    toolcli::Args args("vigilor_headless", argc, argv);
    // The demo takes no arguments besides --help, so whatever else is given ends in the usage
    // error.
    if (args.next()) {
        args.unknown();
        return args.usageError();
    }
    Director* d = Director::getInstance();
    GLView* view = GLView::create("vigilor headless", Size(1920, 1080));
    // 1920 x 1080 is wider in shape than 1024 x 614, so a fit without borders cannot show the
    // whole design. This is why the visible size is printed apart from the design size.
    view->setDesignResolutionSize(1024, 614, ResolutionPolicy::NO_BORDER);
    d->setOpenGLView(view);
    // Lives on main's stack while the Director holds its address, hence the reset at the end of
    // main.
    NullRenderer renderer;
    d->setRenderer(&renderer);
    std::printf("view %gx%g px, design %gx%g, visible %.1fx%.1f\n", d->getWinSizeInPixels().width,
                d->getWinSizeInPixels().height, d->getWinSize().width, d->getWinSize().height,
                d->getVisibleSize().width, d->getVisibleSize().height);

    d->runWithScene(buildBattle());
    // Each step advances by this fixed amount however long it really took, so runs do not depend
    // on the machine's speed.
    const float dt = static_cast<float>(d->getAnimationInterval());
    for (int frame = 1; frame <= 300; ++frame) {
        // Input is queued just before the step of the same frame. Began, moved and ended come on
        // three successive frames with the same touch id, 0, which ties them into one gesture.
        if (frame == 30) d->queueTouchesBegan({{0, Vec2(300, 300)}});
        if (frame == 31) d->queueTouchesMoved({{0, Vec2(340, 310)}});
        if (frame == 32) d->queueTouchesEnded({{0, Vec2(340, 310)}});
        if (frame == 60) d->queueKey(KeyCode::KEY_BACK, false);
        if (frame == 90) {
            say("slowing time to half");
            // Frames 90 to 149 run at half speed. At 1/60 s a frame, frames 1 to 239 add up to 89
            // + 30 + 90 = 209 full frames, about 3.5 s, so the monster's 3 s are over before the
            // slide starts.
            d->getScheduler()->setTimeScale(0.5f);
        }
        if (frame == 150) d->getScheduler()->setTimeScale(1.f);
        if (frame == 240) {
            DemoScene* home = DemoScene::create("home");
            home->addChild(LayerColor::create(Color4B(20, 20, 60, 255)));
            say("sliding to the home scene");
            // At 1/60 s a frame the slide takes about 12 frames, so frame 245 falls inside it and
            // it is finished well before frame 300.
            d->replaceScene(TransitionSlideInR::create(0.2f, home));
        }
        d->step(dt);
        // Read after the step, so the count belongs to the frame just drawn.
        if (frame == 245) say("mid-slide, nodes drawn this frame: " + std::to_string(renderer.getDrawCount()));
    }
    say("done: running scene \"" + d->getRunningScene()->getName() + "\", drawn " +
        std::to_string(renderer.getDrawCount()) + " node(s) in the last frame");
    // The Director shuts down while the renderer still exists, and only then lets go of its
    // address.
    d->end();
    d->setRenderer(nullptr);
    return 0;
}
