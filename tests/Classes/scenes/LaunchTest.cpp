// The launch sequence, the background and foreground moments, the cover
// screen with its preloader, and the settings and rate popups, on the
// shipped content against the stand-in server (or none).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Classes/Model/ModelFixture.h"
#include "GameApp.h"
#include "Model/GameDocument.h"
#include "battle/MainGameScene.h"
#include "common/GameCacheManager.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "controllers/GameController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "common/Constants.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "Base/LabelEx.h"
#include "engine/base/UserDefault.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/testkit/HeadlessApp.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "scenes/CoverCacheNode.h"
#include "scenes/CoverScene.h"
#include "services/CommonServerService.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/wall/Vigilor.h"
#include "stats/EventStore.h"
#include "utils/Preferences.h"
#include "support/BattleStage.h"
#include "support/OnlineServer.h"
#include "ui/RatePopup.h"
#include "ui/SettingPopup.h"

namespace {

using eng::DesktopJniBackend;

// Runs the game's launch, background and foreground callbacks in a headless app and checks what
// they leave in the screens, the sound, the saved document and the recorded Java calls. Nothing
// moves by itself: a test steps frames until a condition holds or an animation is over, and then
// taps or reads. Tests that need the cover menu go through launchToButtons first, which waits for
// the server's replies and the preloader. Much of the state sits in process-wide singletons, so
// set-up and tear-down reset the controller and the Java call record, and tests put back what else
// they change.
class LaunchTest : public model_test::ModelTest {
protected:
    // The resource paths and the controller's reset come before the app is made, and the launch
    // itself is left to each test, so that a test can first prepare the server's replies or the
    // state to be overwritten.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(online.started);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setAssetRoot(VIGILOR_SOURCE_DIR "/Resources");
        files->setSearchPaths({VIGILOR_SOURCE_DIR "/Resources", VIGILOR_BINARY_DIR "/Resources"});
        GameController::getInstance()->resetForTests();
        // Drops the calls recorded by earlier tests, as the default backend is shared by them all.
        DesktopJniBackend::getDefault()->clearCalls();
        app = std::make_unique<eng::testkit::HeadlessApp>();
    }
    void TearDown() override {
        // The next test starts on no cover screen.
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        // Lets the change to the empty layer take effect while the app still exists to run frames.
        app->step(2);
        app.reset();
        GameController::getInstance()->resetForTests();
        ModelTest::TearDown();
    }

    // Null while any other layer is current, which the tests also use as the sign that the cover
    // screen has been left.
    CoverScene* cover() { return dynamic_cast<CoverScene*>(SceneManager::getInstance()->getCurrentLayer()); }
    // Frames (with the server's replies delivered in them, as the Updater
    // does) until `done` holds, for at most about `seconds` of real time.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // A frame runs before each check, so `done` sees the state after at least one step. False
        // means the time ran out.
        return online_test::OnlineServer::pumpUntil(
            [&] {
                app->step();
                return done();
            },
            seconds);
    }
    // The cover screen is checked first, so this can be polled before that screen exists.
    bool buttonsShown() { return cover() && cover()->getMenu()->isVisible(); }
    void launchToButtons() {
        gameApp.applicationDidFinishLaunching();
        // A fatal assertion returns from this helper alone, which is also why it has to be void:
        // after a timeout the calling test goes on.
        ASSERT_TRUE(stepUntil([&] { return buttonsShown(); }));
    }
    // Counts since the record was last cleared. Tests take the number before an action and compare
    // the difference, so earlier calls do not matter.
    size_t javaCalls(const char* cls, const char* method) {
        return DesktopJniBackend::getDefault()->countCalls(cls, method);
    }
    // The bounding box is in the parent's space, so the parent converts its middle to world space.
    // The node must therefore be attached to a parent.
    void tap(eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        const eng::Vec2 centre = node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
        app->tap(centre);
    }

    // Declared before the server, whose initializer asks it for a path: members are built in this
    // order and destroyed in reverse, so the directory also outlives the server.
    eng::testkit::TempDir stateDir{false};
    online_test::OnlineServer online{stateDir.file("state")};
    std::unique_ptr<eng::testkit::HeadlessApp> app;
    GameApp gameApp;
};

// The permission request is the second-to-last step: at that moment every
// earlier step has had its effect and the cover screen is not yet running.
TEST_F(LaunchTest, LaunchRunsItsStepsInOrderAndEndsOnTheCoverScreen) {
    // Each flag starts at the opposite of what is expected, so a callback that never runs cannot
    // pass the checks.
    struct AtPermission {
        bool called = false, screen = false, monsters = false, loggedIn = false, coverRunning = true;
        double interval = 0;
        bool stats = true;
    } at;
    DesktopJniBackend* java = DesktopJniBackend::getDefault();
    java->defineStaticMethod(DesktopJniBackend::APP_ACTIVITY, "requestPermissions", "()V",
                             [&](const std::vector<eng::JavaValue>&) {
                                 at.called = true;
                                 at.screen = Screen::getCurrentScreen() != nullptr;
                                 // The controller's start-up loaded the monster models.
                                 at.monsters = !MonsterCenter::getInstance()->getProperties().empty();
                                 // The statistics login is cached as the first event.
                                 at.loggedIn = Preferences::sharedPreferences()
                                                   ->getStringForKey(EventStore::KEY_CACHED_LIST, "")
                                                   .find("login") != std::string::npos;
                                 at.interval = eng::Director::getInstance()->getAnimationInterval();
                                 at.stats = eng::Director::getInstance()->isDisplayStats();
                                 at.coverRunning = dynamic_cast<CoverScene*>(
                                                       SceneManager::getInstance()->getCurrentLayer()) != nullptr;
                                 return eng::JavaValue();
                             });
    // Display stats on, no monster models and an empty event list: each is the reverse of what the
    // launch should leave, so the checks cannot pass on leftovers from an earlier test.
    eng::Director::getInstance()->setDisplayStats(true);
    MonsterCenter::getInstance()->clear();
    Preferences::sharedPreferences()->setStringForKey(EventStore::KEY_CACHED_LIST, "");
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    EXPECT_TRUE(gameApp.applicationDidFinishLaunching());
    // The view that was there is kept; its design resolution is the screen's.
    EXPECT_EQ(eng::Director::getInstance()->getOpenGLView(), view);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, Screen::getCurrentScreen()->getScaledDesignedWidth());
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, Screen::getCurrentScreen()->getScaledDesignedHeight());
    ASSERT_TRUE(at.called);
    EXPECT_TRUE(at.screen);
    EXPECT_TRUE(at.monsters);
    EXPECT_TRUE(at.loggedIn);
    EXPECT_DOUBLE_EQ(at.interval, GameApp::FRAME_INTERVAL);
    EXPECT_FALSE(at.stats);
    EXPECT_FALSE(at.coverRunning);
    // No frame has been stepped yet: the cover screen is already the current layer when the launch
    // returns.
    EXPECT_NE(cover(), nullptr);
    // The controller's services asked the stand-in server.
    ASSERT_TRUE(stepUntil([&] { return buttonsShown(); }));
    // At least one request, not exactly one, so a repeated request does not fail the test.
    EXPECT_GE(online.server().receivedCount("/commonserver/service/config.php"), 1u);
    java->defineStaticMethod(DesktopJniBackend::APP_ACTIVITY, "requestPermissions", "()V",
                             [](const std::vector<eng::JavaValue>&) { return eng::JavaValue(); });
}

TEST_F(LaunchTest, BackgroundStopsFramesAndMusicForegroundRestoresThem) {
    launchToButtons();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    SoundManager::getInstance()->playBackgroundMusic("sound/cover_bgm.mp3", true);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    // Popups are added as children of the running scene, so a changed count would show that going
    // to the background opened one.
    auto children = [] { return eng::Director::getInstance()->getRunningScene()->getChildren().size(); };
    const size_t popupsBefore = children();
    gameApp.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The step call returns how many frames ran: none while the director is stopped, and two out
    // of two after the return below.
    EXPECT_EQ(app->step(5), 0);  // no frame runs
    EXPECT_EQ(children(), popupsBefore);  // no popup on a menu screen
    gameApp.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(app->step(2), 2);
}

TEST_F(LaunchTest, ForegroundBeforeTheDocumentLoadedLeavesTheQuestsAlone) {
    // No launch in this test: the document is dropped to stand for a player who switches away
    // before it was read.
    doc()->resetForTests();
    ASSERT_FALSE(doc()->isLoaded());
    gameApp.applicationDidEnterBackground();
    gameApp.applicationWillEnterForeground();  // must not touch the missing document
    EXPECT_FALSE(doc()->isLoaded());
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
}

TEST_F(LaunchTest, BackgroundPausesANormalBattleBehindItsPanel) {
    launchToButtons();
    MainGameScene* scene = battle_stage::startStage(*app, 2);
    ASSERT_NE(scene, nullptr);
    app->step(30);
    // The pause and its panel are checked straight after the callback, since no further frame runs
    // in the background.
    gameApp.applicationDidEnterBackground();
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(scene->isPausePanelShown());
    gameApp.applicationWillEnterForeground();
    // Frames run again after the return, and thirty of them must not resume the battle by
    // themselves.
    app->step(30);
    EXPECT_TRUE(scene->isPaused());  // the player resumes it
    battle_stage::leaveBattle(*app);
}

TEST_F(LaunchTest, BackgroundEndsAVersusBattleAsALoss) {
    launchToButtons();
    MainGameScene* scene = battle_stage::startStage(*app, 101, 3000, nullptr, 1);
    ASSERT_NE(scene, nullptr);
    app->step(30);
    gameApp.applicationDidEnterBackground();
    // The loss has to be settled within the callback itself, because no frame follows in which it
    // could be worked out.
    EXPECT_TRUE(scene->isGameOver());
    ASSERT_NE(scene->getVigilor(), nullptr);
    EXPECT_TRUE(scene->getVigilor()->getExitFlag());
    gameApp.applicationWillEnterForeground();
    battle_stage::leaveBattle(*app);
}

TEST_F(LaunchTest, WithoutAServerTheFallbacksLetThePlayerIn) {
    // Nothing listens on these addresses.
    online.server().stop();
    gameApp.applicationDidFinishLaunching();
    app->step();
    // One frame after the launch the menu is still held back, so it is the later wait that shows
    // the fallbacks at work.
    EXPECT_FALSE(buttonsShown());
    // Up to 40 seconds of real time instead of the default 10, leaving room for the requests to
    // fail first.
    ASSERT_TRUE(stepUntil([&] { return buttonsShown(); }, 40.0));
    EXPECT_FALSE(cover()->getProgressBackground()->isVisible());
}

TEST_F(LaunchTest, SecondVisitShowsTheButtonsAtOnceAndBackKeyEnds) {
    launchToButtons();
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    SceneManager::getInstance()->slideToCoverScene(SceneManager::TRANSITION_NONE);
    // Checked before any frame is stepped, so a menu that appeared only after an update would fail
    // here.
    EXPECT_TRUE(buttonsShown());  // visible from init on
    app->step();
    EXPECT_TRUE(buttonsShown());
    // The settings popup closes first, then the program ends.
    tap(cover()->getSettingButton());
    // Fourteen frames let the popup finish opening before the key is released; the eight further
    // down let it close again.
    app->step(14);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    // The first key release is used up by the popup and must not end the program.
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    app->step(8);
    app->keyRelease(eng::KeyCode::KEY_BACK);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

// The preloaded pictures stay loaded: the home screen loads none of them.
TEST_F(LaunchTest, PreloadedPicturesAreNotLoadedAgainByTheHomeScreen) {
    launchToButtons();
    CoverCacheNode* node = GameCacheManager::getInstance()->getCoverNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getDone(), node->getTotal());
    // The number of preloader steps is fixed here and again in the preloader test below: a change
    // to what is preloaded has to be carried into both.
    EXPECT_EQ(node->getTotal(), 292);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const std::string& path : node->getTextureList())
        EXPECT_NE(cache->getTextureForKey(path), nullptr) << path;
    std::map<std::string, eng::Texture2D*> preloaded;
    // The pointers are kept for comparison alone. A picture dropped and loaded again would
    // normally get another texture object, which the path by itself would not reveal.
    for (const std::string& path : node->getTextureList()) preloaded[path] = cache->getTextureForKey(path);
    tap(cover()->getPlayButton());
    // Enough frames for the slide to the home screen to finish and for its own pictures to be
    // loaded.
    app->step(40);
    ASSERT_EQ(cover(), nullptr);  // the home screen runs
    // Each is still the texture loaded then: none was dropped and loaded again.
    for (const auto& [path, texture] : preloaded) EXPECT_EQ(cache->getTextureForKey(path), texture) << path;
}

// Every step costs the time given; a frame stops after the step that takes
// it past the budget, and always makes at least one.
class TimedCacheNode : public CoverCacheNode {
public:
    // Returns an autoreleased node, so the caller has to add it to a parent to keep it. The cost
    // per step is set before init, and a failed init deletes the node and gives null.
    static TimedCacheNode* create(int64_t msPerStep) {
        auto* node = new TimedCacheNode();
        node->_ms = msPerStep;
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

protected:
    // The real step runs first, then the engine's clock is moved on by a fixed amount, so the
    // number of steps in a frame does not hang on how fast the machine loads.
    void loadStep() override {
        CoverCacheNode::loadStep();
        eng::Clock::advanceMillis(_ms);
    }
    int64_t _ms = 0;
};

TEST_F(LaunchTest, PreloaderStepsFillTheBarAtLeastOneAFrame) {
    // At 4 ms a step, a frame goes on after 8 ms and stops after 12, which makes three steps. At
    // 10 ms the first step already ends the frame, and at 30 ms the one step is still made
    // although it is far over the budget.
    for (auto [ms, perFrame] : {std::pair<int64_t, int>{4, 3}, {10, 1}, {30, 1}}) {
        SCOPED_TRACE(ms);
        TimedCacheNode* node = TimedCacheNode::create(ms);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getProcessPecent(), 0.f);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node);
        // The node loads from its frame updates, so it has to be in the running scene before the
        // caching starts.
        app->runScene(scene);
        node->startCache();
        int frames = 0;
        float last = 0.f;
        // The limit lies above 292, the most frames needed at one step each, so a preloader that
        // stalls fails the test instead of hanging it.
        while (node->getDone() < node->getTotal() && frames < 400) {
            app->step();
            ++frames;
            // Strictly greater: a frame without a step would leave the share unchanged and fail.
            EXPECT_GT(node->getProcessPecent(), last);
            last = node->getProcessPecent();
            // The last frame may be a short one and is left out: 292 is 97 times 3 plus 1, so at
            // three steps a frame it makes just one.
            if (node->getDone() < node->getTotal()) {
                EXPECT_EQ(node->getDone() % perFrame, 0) << frames;
            }
        }
        EXPECT_FLOAT_EQ(node->getProcessPecent(), 1.f);
        // The division rounds up to count that short frame: (292 + 2) / 3 gives 98 frames, and one
        // step a frame gives 292.
        EXPECT_EQ(frames, (292 + perFrame - 1) / perFrame);
        app->step(3);
        EXPECT_EQ(node->getDone(), 292);  // nothing after the last step
    }
}

TEST_F(LaunchTest, SettingSwitchesChangeVolumesAndSurviveARestart) {
    launchToButtons();
    SoundManager* sound = SoundManager::getInstance();
    ASSERT_TRUE(sound->isSoundOn());
    ASSERT_TRUE(sound->isMusicOn());
    tap(cover()->getSettingButton());
    app->step(14);
    SettingPopup* popup = nullptr;
    // Each failed cast sets the pointer back to null, so it is non-null after the loop only if a
    // popup was found.
    for (eng::Node* n : eng::Director::getInstance()->getRunningScene()->getChildren())
        if ((popup = dynamic_cast<SettingPopup*>(n))) break;
    ASSERT_NE(popup, nullptr);
    // Index 1 is the switch's "on" state and 0 its "off" state, as the checks after the tap show.
    EXPECT_EQ(popup->getSoundSwitch()->getSelectedIndex(), 1u);
    tap(popup->getSoundSwitch());
    EXPECT_FALSE(sound->isSoundOn());
    EXPECT_EQ(popup->getSoundSwitch()->getSelectedIndex(), 0u);
    // Switching off works through the volume, which drops to zero.
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getEffectsVolume(), 0.f);
    tap(popup->getMusicSwitch());
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.f);
    // A new run reads the settings file again.
    eng::UserDefault::getInstance()->reset();
    // The in-memory settings were just dropped, so init has to take both switches from what was
    // saved.
    sound->init();
    EXPECT_FALSE(sound->isSoundOn());
    EXPECT_FALSE(sound->isMusicOn());
    // The default passed is true, so a key that was never written would read as "on" and fail.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("game_music", true));
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("game_sound", true));
    // The Facebook button goes through the Java side's stand-in.
    const size_t logins = javaCalls(DesktopJniBackend::FACEBOOK_HELPER, "login");
    tap(popup->getFacebookButton());
    EXPECT_EQ(javaCalls(DesktopJniBackend::FACEBOOK_HELPER, "login"), logins + 1);
    // The sound manager is shared by the whole process, so both switches are turned on again for
    // the tests that follow.
    sound->setSound(true);
    sound->setMusic(true);
}

TEST_F(LaunchTest, RateGrantsTheServersCrystalsOnce) {
    // The stand-in server's reply names the reward.
    {
        // Written before the launch, which is when the server is asked. The enclosing block closes
        // the stream, so the whole reply is on disk by then.
        std::ofstream out(online.state("common.json"));
        out << R"({"rate":{"show":true,"reward":30}})";
    }
    launchToButtons();
    const int reward = CommonServerService::getInstance()->getRateReward();
    ASSERT_EQ(reward, 30);
    RatePopup* popup = RatePopup::create();
    ASSERT_NE(popup, nullptr);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(14);
    const int crystals = doc()->getCrystal();
    const size_t rates = javaCalls(DesktopJniBackend::RATE_HELPER, "rate");
    // Two taps five frames apart, the second while the first may still be under way: together they
    // must make one Java call and one grant of 30 crystals.
    tap(popup->getRateButton());
    app->step(5);
    tap(popup->getRateButton());
    app->stepSeconds(1.f);
    EXPECT_EQ(javaCalls(DesktopJniBackend::RATE_HELPER, "rate"), rates + 1);
    EXPECT_TRUE(doc()->isRated());
    EXPECT_EQ(doc()->getCrystal(), crystals + reward);
    // Saved: a fresh load sees both.
    doc()->resetForTests();
    // The document in memory was dropped, so the rating and the crystals read below come from the
    // save.
    doc()->load();
    EXPECT_TRUE(doc()->isRated());
    EXPECT_EQ(doc()->getCrystal(), crystals + reward);
}

}  // namespace

namespace {

// Opening and closing each popup, and the cover screen, leaves the caches and
// the dispatcher as they were.
TEST_F(LaunchTest, PopupsAndTheCoverScreenLeaveNothingBehind) {
    launchToButtons();
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // The popup bases keep their frame pictures cached for the process once
    // any popup showed them: the first round fills that cache, the second
    // measures.
    for (int round = 0; round < 4; ++round) {
        // Even rounds open the settings popup, odd ones the rate popup. Rounds 0 and 1 fill the
        // cache, 2 and 3 are measured, so each popup is measured once.
        const int which = round % 2;
        SCOPED_TRACE(round);
        // Taken before the popup is created, so that whatever its creation loads or registers is
        // part of the comparison.
        const size_t textures = cache->getTextureCount(), listeners = events->getListenerCount();
        // Both branches are cast to the common base, because a conditional expression needs one
        // type for its two results.
        eng::Node* popup = which == 0 ? static_cast<eng::Node*>(SettingPopup::create())
                                      : static_cast<eng::Node*>(RatePopup::create());
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(14);
        ASSERT_TRUE(SceneManager::getInstance()->removeLastPopup());
        app->step(8);
        if (round < 2) continue;
        EXPECT_EQ(cache->getTextureCount(), textures);
        EXPECT_EQ(events->getListenerCount(), listeners);
    }
    // The cover screen itself: away and back, then away again.
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    // Counted with the empty layer running, as at the end, so one full visit to the cover screen
    // lies between the two counts.
    const size_t textures = cache->getTextureCount(), listeners = events->getListenerCount();
    SceneManager::getInstance()->slideToCoverScene(SceneManager::TRANSITION_NONE);
    app->step(5);
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    EXPECT_EQ(cache->getTextureCount(), textures);
    EXPECT_EQ(events->getListenerCount(), listeners);
}

TEST_F(LaunchTest, SecondVisitDoesNotRestartTheCoverMusic) {
    // The checks need the recording audio engine; with any other engine the cast gives null and
    // the test stops here.
    auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance());
    ASSERT_NE(audio, nullptr);
    // Cleared before the launch, so the single play call expected below is the one made by the
    // first visit.
    audio->clearCalls();
    launchToButtons();
    EXPECT_EQ(audio->callsOf("playBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->currentMusic().find("cover_bgm") != std::string::npos, true);
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    SceneManager::getInstance()->slideToCoverScene(SceneManager::TRANSITION_NONE);
    app->step(5);
    // Still the one call from the first visit: the music plays on behind the empty layer, and
    // coming back must not start it over.
    EXPECT_EQ(audio->callsOf("playBackgroundMusic").size(), 1u);
}

TEST_F(LaunchTest, FacebookLabelFollowsTheLoginFlag) {
    launchToButtons();
    // Set before the popup is created, so the label has to show the right text from the start.
    doc()->setFacebookLogin(true);
    SettingPopup* popup = SettingPopup::create();
    ASSERT_NE(popup, nullptr);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(14);
    EXPECT_EQ(popup->getFacebookLabel()->getString(), StringManager::getInstance()->getString(TextDefine::LOGOUT));
    // A tap asks the Java side to log out; the label waits for the event.
    const size_t logouts = javaCalls(DesktopJniBackend::FACEBOOK_HELPER, "logout");
    tap(popup->getFacebookButton());
    EXPECT_EQ(javaCalls(DesktopJniBackend::FACEBOOK_HELPER, "logout"), logouts + 1);
    EXPECT_EQ(popup->getFacebookLabel()->getString(), StringManager::getInstance()->getString(TextDefine::LOGOUT));
    // The flag changes before the event goes out, so a listener that reads it when notified finds
    // the new value. The event itself carries no data here.
    doc()->setFacebookLogin(false);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_FACEBOOK_LOGOUT);
    EXPECT_EQ(popup->getFacebookLabel()->getString(), StringManager::getInstance()->getString(TextDefine::CONNECT));
}

TEST_F(LaunchTest, RateWithoutAServerRewardOrClosedGrantsNothing) {
    launchToButtons();
    // The stand-in server's reply names no reward: the info text alone.
    ASSERT_LE(CommonServerService::getInstance()->getRateReward(), 0);
    RatePopup* popup = RatePopup::create();
    ASSERT_NE(popup, nullptr);
    // With a reward of zero or less, the popup leaves its reward part out.
    EXPECT_FALSE(popup->isRewardShown());
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(14);
    const int crystals = doc()->getCrystal();
    tap(popup->getRateButton());
    app->stepSeconds(1.f);
    // The rating itself is recorded even though no crystals come with it.
    EXPECT_TRUE(doc()->isRated());
    EXPECT_EQ(doc()->getCrystal(), crystals);

    // Closed with its close button: no rating at all.
    const size_t rates = javaCalls(DesktopJniBackend::RATE_HELPER, "rate");
    RatePopup* other = RatePopup::create();
    SceneManager::getInstance()->addPopup(other, false);
    app->step(14);
    // Calls the close handler directly, then lets a second pass, so a rating sent late would still
    // be counted.
    other->onCloseCallback();
    app->stepSeconds(1.f);
    EXPECT_EQ(javaCalls(DesktopJniBackend::RATE_HELPER, "rate"), rates);
    EXPECT_EQ(doc()->getCrystal(), crystals);
}

}  // namespace

// The native start tells the Java side the game's callbacks: without them no
// purchase, free-crystal, advert or Facebook report would ever reach the game.
TEST_F(LaunchTest, TheNativeStartRegistersTheJavaCallbacks) {
    // A new backend has no callbacks registered, so the ones found below were put there by the
    // native start.
    eng::DesktopJniBackend fresh;
    eng::JniBackend* before = eng::JniHelper::getBackend();
    eng::JniHelper::setBackend(&fresh);
    // The returned app belongs to the caller, and the unique pointer deletes it at the end of the
    // test. It exists beside the fixture's own app.
    std::unique_ptr<GameApp> started(gameNativeMain());
    EXPECT_TRUE(fresh.hasNative(eng::DesktopJniBackend::PURCHASE_HELPER, "nativePurchaseResult"));
    EXPECT_TRUE(fresh.hasNative(eng::DesktopJniBackend::APP_JNI_HELPER, "nativeVerifyFreeCrystal"));
    EXPECT_TRUE(fresh.hasNative(eng::DesktopJniBackend::AD_HELPER, "nativeVideoAdComplete"));
    EXPECT_TRUE(fresh.hasNative(eng::DesktopJniBackend::FACEBOOK_HELPER, "nativeOnLogin"));
    // The helper holds a pointer to the local backend, so the former one is put back before that
    // local is destroyed.
    eng::JniHelper::setBackend(before);
}
