#pragma once
// Shared set-up of the screen tests: the pictures the frames and popups
// load (made once per process in a temporary asset root), the game's fonts
// from the build tree, a headless app and a plain screen run through the
// scene manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SceneManager.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/testkit/TempDir.h"
#include "support/ImageFixtures.h"
#include "ui/PopupNode.h"

namespace screens_test {

// Picture sizes the tests lay out against.
constexpr int BG_WIDTH = 1024, BG_HEIGHT = 700, BAR_HEIGHT = 60;
constexpr int CLOSE_BUTTON_SIZE = 40;
// Enough frames for a popup's opening animation (0.2 s), and for its closing
// animation (0.1 s) and its removal.
constexpr int OPEN_FRAMES = 14;
constexpr int CLOSE_FRAMES = 8;
constexpr int BLUE_BUTTON_WIDTH = 120, BLUE_BUTTON_HEIGHT = 50;

inline const std::string& assetRoot() {
    static eng::testkit::TempDir dir(false);
    static bool made = false;
    if (!made) {
        made = true;
        auto png = [&](const std::string& name, int w, int h) {
            eng::FileUtils::getInstance()->createDirectory(dir.file(name.substr(0, name.rfind('/'))));
            eng::testkit::writeSolidPng(dir.file(name), w, h);
        };
        auto jpg = [&](const std::string& name, int w, int h) {
            eng::FileUtils::getInstance()->createDirectory(dir.file(name.substr(0, name.rfind('/'))));
            eng::testkit::writeBytes(dir.file(name),
                                     eng::testkit::encodeJpeg(eng::testkit::solidPixels(w, h, 3, {90, 90, 90}), w, h, 3));
        };
        jpg("images/ui/common/common_bg.jpg", BG_WIDTH, BG_HEIGHT);
        jpg("images/ui/common/common_bar_top.jpg", BG_WIDTH, BAR_HEIGHT);
        jpg("images/ui/common/common_bar_bottom.jpg", BG_WIDTH, BAR_HEIGHT);
        png("images/ui/popup/popup_dialog_bg.png", 512, 128);
        png("images/ui/popup/popup_dialog_btn_close.png", CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE);
        png("images/ui/popup/popup_bg.png", 128, 128);
        png("images/ui/popup/popup_btn_close.png", CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE);
        png("images/ui/common/common_popup_bg.png", 128, 128);
        png("images/ui/common/common_button_blue.png", BLUE_BUTTON_WIDTH, BLUE_BUTTON_HEIGHT);
        png("images/test/picture.png", 64, 32);
        png("images/test/other.png", 16, 16);
    }
    return dir.path();
}

inline void useTestAssets() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(assetRoot());
    // The fixtures' sizes come first; the build tree's pack (fonts, pictures)
    // fills in the rest.
    files->setSearchPaths({assetRoot(), VIGILOR_BINARY_DIR "/Resources"});
}

// A popup on the plain base.
class TestPopup : public PopupNode {
public:
    static TestPopup* create(const eng::Size& size = eng::Size(300.f, 200.f)) {
        auto* popup = new TestPopup();
        if (popup->init()) {
            popup->setContentSize(size);
            popup->autorelease();
            return popup;
        }
        delete popup;
        return nullptr;
    }
};

// A node with a touch listener that records what reaches it. It claims
// every touch that begins (so that it sees the end) but does not swallow.
class TouchProbe : public eng::Node {
public:
    static TouchProbe* create() {
        auto* probe = new TouchProbe();
        probe->init();
        probe->autorelease();
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [probe](eng::Touch*, eng::Event*) {
            ++probe->began;
            return true;
        };
        listener->onTouchEnded = [probe](eng::Touch*, eng::Event*) { ++probe->ended; };
        probe->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
        return probe;
    }
    int began = 0;
    int ended = 0;
};

// What the screen shows now: the in scene of a running transition, else the
// running scene.
inline eng::Scene* shownScene() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) return transition->getInScene();
    return running;
}

// The screen layer of the shown scene.
inline eng::Node* shownLayer() {
    eng::Scene* scene = shownScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().at(0)->getLocalZOrder() < 0 ? nullptr : scene->getChildren().at(0);
}

inline int countChildrenWithTag(eng::Node* parent, int tag) {
    int n = 0;
    for (eng::Node* child : parent->getChildren())
        if (child->getTag() == tag) ++n;
    return n;
}

// A headless app with a plain screen run through the scene manager and
// entered.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        useTestAssets();
        app = std::make_unique<eng::testkit::HeadlessApp>();
        screen = eng::Layer::create();
        probe = TouchProbe::create();
        screen->addChild(probe);
        SceneManager::getInstance()->runWithScene(screen, SceneManager::TRANSITION_NONE);
        app->step();
        scene = keep(shownScene());
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(screen->getParent(), scene);
    }
    void TearDown() override {
        app.reset();
        kept.clear();
    }

    SceneManager* sm() { return SceneManager::getInstance(); }
    // Keeps a node alive to the end of the test, so that it can be looked at
    // after it left the scene.
    template <class T>
    T* keep(T* node) {
        if (node) kept.pushBack(node);
        return node;
    }
    eng::Node* mask() { return scene->getChildByTag(SceneManager::MASK_LAYER_TAG); }

    std::unique_ptr<eng::testkit::HeadlessApp> app;
    eng::Layer* screen = nullptr;
    TouchProbe* probe = nullptr;
    eng::Scene* scene = nullptr;
    eng::RefVector<eng::Node*> kept;
};

// The textures the cache holds, for a message when a screen left one behind.
inline std::string loadedTextures() {
    std::string keys;
    for (const std::string& key : eng::TextureCache::getInstance()->getKeys()) keys += key + " ";
    return keys;
}

// The texture cache's and the dispatcher's counts when made: what opening and
// closing a screen must leave as it found them.
struct HeldCounts {
    size_t textures = eng::TextureCache::getInstance()->getTextureCount();
    size_t listeners = eng::Director::getInstance()->getEventDispatcher()->getListenerCount();
};

inline ::testing::AssertionResult nothingLeftBehind(const HeldCounts& before) {
    const HeldCounts now;
    if (now.textures == before.textures && now.listeners == before.listeners) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "textures " << before.textures << " -> " << now.textures << ", listeners "
                                         << before.listeners << " -> " << now.listeners
                                         << "; textures held: " << loadedTextures();
}

}  // namespace screens_test
