/*
 * Drives the process-wide SoundManager against a recording audio engine and a hand-set clock, so
 * that starts, refusals and volumes can be checked without real sound or waiting. The fixture
 * swaps in a new engine for each of its tests, drops limits left by earlier ones and runs init
 * again. The tests then cover the stored music and sound switches, the gains, and the throttle
 * that refuses an effect started again too soon. playEffect returns 0 for a refused start, and
 * that value is what the throttle tests look at.
 */
#include "common/SoundManager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/SoundsConst.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/UserDefault.h"
#include "engine/testkit/TempDir.h"

namespace {

// The manager outlives every fixture object, so whatever it keeps between tests has to be reset in
// SetUp.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager lives for the process: each test starts on a clock far
        // from every earlier start so no earlier test's starts count.
        static int64_t base = 1'000'000'000;
        // One hour per test, far beyond the longest window used here (1000 ms). The variable is
        // static because gtest builds a new fixture object for each test.
        base += 3'600'000;
        eng::Clock::setManual(base);
        // The engine must be in place before init, because init sets both volumes on it.
        eng::AudioEngine::setInstance(&audio);
        sound->unregisterEffectInfoAll();
        sound->init();
        // Drops the calls made by init, so a test sees only its own.
        audio.clearCalls();
    }
    void TearDown() override {
        // audio is a member and dies with the fixture right after this, so the global pointer must
        // let go of it first.
        eng::AudioEngine::setInstance(nullptr);
        eng::Clock::setReal();
    }
    size_t effectStarts(const std::string& path) const {
        size_t n = 0;
        for (const auto& c : audio.callsOf("playEffect"))
            if (c.path == path) ++n;
        return n;
    }

    // Declared first, so it is built before getInstance runs for the sound member and is destroyed
    // after audio.
    eng::testkit::TempDir dir;  // a fresh settings store
    eng::NullAudioEngine audio;
    SoundManager* sound = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, InitReadsBothSwitchesAndSetsBothVolumes) {
    EXPECT_TRUE(sound->isMusicOn());
    EXPECT_TRUE(sound->isSoundOn());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);

    struct Case {
        bool music, sound;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        sound->setMusic(c.music);
        sound->setSound(c.sound);
        // Written through: a fresh read of the store sees them.
        eng::UserDefault::getInstance()->reset();
        // The default passed in is the opposite of the expected value, so a key that was never
        // written fails the check.
        EXPECT_EQ(eng::UserDefault::getInstance()->getBoolForKey("game_music", !c.music), c.music);
        EXPECT_EQ(eng::UserDefault::getInstance()->getBoolForKey("game_sound", !c.sound), c.sound);
        // Puts the manager's own switches to true, then changes the store behind its back. Only a
        // real read in init can then give the expected values.
        sound->setMusic(true);
        sound->setSound(true);
        eng::UserDefault::getInstance()->setBoolForKey("game_music", c.music);
        eng::UserDefault::getInstance()->setBoolForKey("game_sound", c.sound);
        sound->init();
        EXPECT_EQ(sound->isMusicOn(), c.music);
        EXPECT_EQ(sound->isSoundOn(), c.sound);
    }
}

TEST_F(SoundManagerTest, SettingASwitchChangesNothingThatPlays) {
    sound->playBackgroundMusic(SoundsConst::GAME_BGM, true);
    const unsigned id = sound->playEffect(SoundsConst::WARNING, true);
    // Both sounds loop, so they are still live after this. Clearing here means that any recorded
    // call comes from the two switches.
    audio.clearCalls();
    sound->setMusic(false);
    sound->setSound(false);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.currentMusic(), SoundsConst::GAME_BGM);
    EXPECT_TRUE(audio.isEffectLive(id));
}

TEST_F(SoundManagerTest, MusicFollowsTheMusicSwitch) {
    // With music off neither start nor stop reaches the engine, so music
    // started earlier keeps playing.
    sound->playBackgroundMusic(SoundsConst::COVER_BGM, true);
    ASSERT_EQ(audio.currentMusic(), SoundsConst::COVER_BGM);
    EXPECT_TRUE(audio.isMusicLooping());

    sound->setMusic(false);
    sound->stopBackgroundMusic();
    EXPECT_EQ(audio.currentMusic(), SoundsConst::COVER_BGM);
    sound->playBackgroundMusic(SoundsConst::GAME_BGM, false);
    EXPECT_EQ(audio.currentMusic(), SoundsConst::COVER_BGM);
    // The one recorded start is COVER_BGM; the GAME_BGM request was dropped by the manager.
    EXPECT_TRUE(audio.callsOf("playBackgroundMusic").size() == 1);
    EXPECT_TRUE(audio.callsOf("stopBackgroundMusic").empty());

    sound->setMusic(true);
    sound->stopBackgroundMusic();
    EXPECT_EQ(audio.currentMusic(), "");
    // Stopped without releasing its data.
    ASSERT_EQ(audio.callsOf("stopBackgroundMusic").size(), 1u);
    // The size assertion above ends the test first if the list is empty, so index 0 exists here.
    EXPECT_FALSE(audio.callsOf("stopBackgroundMusic")[0].flag);
}

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitch) {
    const unsigned live = sound->playEffect(SoundsConst::TORNADO, true);
    ASSERT_NE(live, 0u);

    sound->setSound(false);
    // Nothing started and nothing recorded: the effect plays at once when
    // sound comes back, although no 100 ms have passed.
    EXPECT_EQ(sound->playEffect(SoundsConst::BOSS, false), 0u);
    // Stops are dropped too while sound is off. A caller that wants silence has to stop its
    // effects before switching sound off, or the looping ones play on.
    sound->stopEffect(live);
    sound->stopAllEffects();
    EXPECT_TRUE(audio.isEffectLive(live));
    EXPECT_EQ(effectStarts(SoundsConst::BOSS), 0u);

    sound->setSound(true);
    EXPECT_NE(sound->playEffect(SoundsConst::BOSS, false), 0u);
    sound->stopEffect(live);
    EXPECT_FALSE(audio.isEffectLive(live));
    sound->playEffect(SoundsConst::SEAL, true);
    sound->stopAllEffects();
    EXPECT_TRUE(audio.liveEffects().empty());
}

TEST_F(SoundManagerTest, PauseAndResumeReachTheEngineWhateverTheSwitches) {
    sound->playBackgroundMusic(SoundsConst::GAME_BGM, true);
    sound->setMusic(false);
    sound->setSound(false);
    audio.clearCalls();
    sound->pauseBackground();
    sound->pauseAllEffect();
    sound->resumeBackground();
    sound->resumeAllEffect();
    std::vector<std::string> ops;
    for (const auto& c : audio.calls()) ops.push_back(c.op);
    // Compares the whole list, so an extra, missing or reordered call fails. Unlike start and
    // stop, these four ignore the switches.
    EXPECT_EQ(ops, (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects", "resumeBackgroundMusic",
                                              "resumeAllEffects"}));
}

TEST_F(SoundManagerTest, EffectStartsWithItsPreloadedGainPitchOneAndCentred) {
    // No other test uses this path, so its stored gain cannot change their results.
    const std::string path = "sound/gain_probe.mp3";
    sound->preloadEffect(path, 0.4f);
    EXPECT_EQ(audio.preloadedEffects().count(path), 1u);
    const unsigned id = sound->playEffect(path, true);
    ASSERT_NE(id, 0u);
    const auto& e = audio.liveEffects().at(id);
    EXPECT_FLOAT_EQ(e.gain, 0.4f);
    EXPECT_FLOAT_EQ(e.pitch, 1.f);
    EXPECT_FLOAT_EQ(e.pan, 0.f);
    EXPECT_TRUE(e.loop);

    // Without a stored gain: full gain.
    const unsigned other = sound->playEffect(SoundsConst::LEVEL_UP, false);
    EXPECT_FLOAT_EQ(audio.liveEffects().at(other).gain, 1.f);
}

TEST_F(SoundManagerTest, UnregisteredEffectDoesNotRestartWithin100Ms) {
    struct Step {
        int64_t at;  // ms after the first start
        bool plays;
    };
    // The gap must exceed 100 ms and counts from the last start that played. The refused try at
    // 100 does not move it, so 101 plays; from there 201 is exactly 100 later and refused, and 202
    // plays.
    const Step steps[] = {{0, true}, {1, false}, {100, false}, {101, true}, {150, false}, {201, false}, {202, true}};
    const int64_t start = eng::Clock::nowMillis();
    for (const Step& s : steps) {
        eng::Clock::setManual(start + s.at);
        EXPECT_EQ(sound->playEffect(SoundsConst::MONSTER_DEAD) != 0, s.plays) << "at " << s.at << " ms";
    }
    // Each effect has its own gap.
    EXPECT_NE(sound->playEffect(SoundsConst::BEHIT), 0u);
}

TEST_F(SoundManagerTest, ThrottleIsKeyedByTheTextNotByThePointer) {
    // A caller holding its own copy of the path shares the gap and the limit
    // of the constant.
    const std::string copy(SoundsConst::WALL_BEHIT);
    // Guards the premise: with equal addresses the test could not tell a lookup by text from one
    // by pointer.
    ASSERT_NE(copy.c_str(), SoundsConst::WALL_BEHIT);
    EXPECT_NE(sound->playEffect(SoundsConst::WALL_BEHIT), 0u);
    EXPECT_EQ(sound->playEffect(copy), 0u);

    sound->registerEffectInfo(SoundsConst::TURRET_SHOOT_1, 200, 1);
    // The other direction: the copy starts the effect and the constant is refused, with a
    // registered limit instead of the plain gap.
    EXPECT_NE(sound->playEffect(std::string(SoundsConst::TURRET_SHOOT_1)), 0u);
    EXPECT_EQ(sound->playEffect(SoundsConst::TURRET_SHOOT_1), 0u);
    // The gain stored under one spelling serves the other.
    sound->preloadEffect(std::string(SoundsConst::ICE_PICK), 0.25f);
    const unsigned id = sound->playEffect(SoundsConst::ICE_PICK);
    EXPECT_FLOAT_EQ(audio.liveEffects().at(id).gain, 0.25f);
}

TEST_F(SoundManagerTest, RegisteredLimitAllowsItsMaximumWithinItsWindow) {
    struct Case {
        unsigned window;
        int maxStarts;
        std::vector<std::pair<int64_t, bool>> starts;  // (ms after the first, plays)
    };
    // The battle's two kinds of limit, and one with a longer window.
    const Case cases[] = {
        {100, 2, {{0, true}, {0, true}, {50, false}, {100, false}, {101, true}, {102, true}, {103, false}, {201, false}, {202, true}}},
        {200, 1, {{0, true}, {10, false}, {200, false}, {201, true}, {300, false}, {402, true}}},
        {1000, 3, {{0, true}, {500, true}, {999, true}, {1000, false}, {1001, true}, {1501, true}, {1502, false}}},
    };
    for (const Case& c : cases) {
        // Needed in each round, since registering a path that already has a limit is ignored.
        sound->unregisterEffectInfoAll();
        sound->registerEffectInfo(SoundsConst::TURRET_HIT_2, c.window, c.maxStarts);
        // Ten seconds after the previous row's last step, so its starts lie outside even the 1000
        // ms window.
        const int64_t start = eng::Clock::nowMillis() + 10'000;
        for (const auto& [at, plays] : c.starts) {
            eng::Clock::setManual(start + at);
            EXPECT_EQ(sound->playEffect(SoundsConst::TURRET_HIT_2) != 0, plays)
                << "window " << c.window << " max " << c.maxStarts << " at " << at;
        }
    }
}

TEST_F(SoundManagerTest, ALimitOnceSetStaysUntilUnregistered) {
    sound->registerEffectInfo(SoundsConst::FIREWALL, 100, 2);
    sound->registerEffectInfo(SoundsConst::FIREWALL, 200, 1);  // ignored: has a limit
    EXPECT_NE(sound->playEffect(SoundsConst::FIREWALL), 0u);
    // This second start tells the limits apart: 100 ms with 2 starts allows it, 200 ms with 1
    // would refuse it.
    EXPECT_NE(sound->playEffect(SoundsConst::FIREWALL), 0u);
    EXPECT_EQ(sound->playEffect(SoundsConst::FIREWALL), 0u);

    // After unregistering every limit the new one applies.
    eng::Clock::advanceMillis(1000);
    sound->unregisterEffectInfoAll();
    sound->registerEffectInfo(SoundsConst::FIREWALL, 200, 1);
    EXPECT_NE(sound->playEffect(SoundsConst::FIREWALL), 0u);
    // 150 ms lies between the two windows, so a refusal shows that the 200 ms limit is now in
    // force.
    eng::Clock::advanceMillis(150);
    EXPECT_EQ(sound->playEffect(SoundsConst::FIREWALL), 0u);

    // Unregistering one path brings back the plain 100 ms gap for it.
    sound->unregisterEffectInfo(SoundsConst::FIREWALL);
    // The last start was 150 ms ago, which is past the plain gap but still inside the removed 200
    // ms window.
    EXPECT_NE(sound->playEffect(SoundsConst::FIREWALL), 0u);
    eng::Clock::advanceMillis(50);
    EXPECT_EQ(sound->playEffect(SoundsConst::FIREWALL), 0u);
}

TEST_F(SoundManagerTest, ThrottleHoldsAcrossTheWrapOfTheMillisecondClock) {
    // GetCurrentTime is 32-bit; set the clock just before it wraps.
    const int64_t wrap = int64_t(1) << 32;
    // The low 32 bits read 4294967266 here and 20 at the next step. Only a difference taken modulo
    // 2^32 gives the true 50 ms.
    eng::Clock::setManual(wrap * 400 - 30);
    EXPECT_NE(sound->playEffect(SoundsConst::SILENCE), 0u);
    eng::Clock::setManual(wrap * 400 + 20);  // 50 ms later
    EXPECT_EQ(sound->playEffect(SoundsConst::SILENCE), 0u);
    eng::Clock::setManual(wrap * 400 + 71);  // 101 ms later
    EXPECT_NE(sound->playEffect(SoundsConst::SILENCE), 0u);

    // The same crossing for a registered limit: the later tries come 60 ms and 101 ms after the
    // start.
    sound->registerEffectInfo(SoundsConst::SEAL, 100, 1);
    eng::Clock::setManual(wrap * 500 - 10);
    EXPECT_NE(sound->playEffect(SoundsConst::SEAL), 0u);
    eng::Clock::setManual(wrap * 500 + 50);
    EXPECT_EQ(sound->playEffect(SoundsConst::SEAL), 0u);
    eng::Clock::setManual(wrap * 500 + 91);
    EXPECT_NE(sound->playEffect(SoundsConst::SEAL), 0u);
}

TEST_F(SoundManagerTest, PreloadAndUnloadPassThrough) {
    sound->preloadBgm(SoundsConst::GAME_BGM);
    EXPECT_EQ(audio.preloadedMusic().count(SoundsConst::GAME_BGM), 1u);
    sound->preloadEffect(SoundsConst::ARROW_SHOT_LONG, 1.f);
    sound->unloadEffect(SoundsConst::ARROW_SHOT_LONG);
    EXPECT_EQ(audio.preloadedEffects().count(SoundsConst::ARROW_SHOT_LONG), 0u);
    // The two values differ from each other and from the 0.7 set by init, so swapped or ignored
    // setters would show.
    sound->setEffectsVolume(0.3f);
    sound->setBackgroundMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.2f);
}

// Needs no fixture, as it reads constants only. The rows sample each folder, and some button
// sounds lie directly in sound/ rather than in sound/ui/.
TEST(SoundsConstTest, PathsLieInTheirFoldersNamedAfterTheConstant) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {SoundsConst::BUTTON_PRESS, "sound/ui/button_press.mp3"},
        {SoundsConst::BUTTON_BACK, "sound/ui/button_back.mp3"},
        {SoundsConst::TURRET_SHOOT_4, "sound/turret/turret_shoot_4.mp3"},
        {SoundsConst::TURRET_HIT_4, "sound/turret/turret_hit_4.mp3"},
        {SoundsConst::TURNTABLE_STOP, "sound/turntable/turntable_stop.mp3"},
        {SoundsConst::ICECUBE_LAUNCH, "sound/skill/icecube_launch.mp3"},
        {SoundsConst::ACIDRAIN, "sound/skill/acidrain.mp3"},
        {SoundsConst::BARBARIAN_DEAD, "sound/monster/barbarian_dead.mp3"},
        {SoundsConst::QF_LOGO, "sound/qf_logo.mp3"},
        {SoundsConst::BUTTON_UPGRADE, "sound/button_upgrade.mp3"},
        {SoundsConst::BUTTON_CLICK, "sound/button_click.mp3"},
        {SoundsConst::ARROW_SHOT_LONG, "sound/arrow_shot_long.mp3"},
    };
    // Compares the characters; a plain == on const char* would compare addresses.
    for (const Case& c : cases) EXPECT_STREQ(c.path, c.expected);
}

}  // namespace
