/*
 * Checks the audio backend that keeps music and effect state in memory and records each call, so
 * that callers can be checked against it. The first test swaps the shared AudioEngine instance;
 * the others work on a local NullAudioEngine and stay clear of that shared one. They make calls,
 * read the state in between and compare the recorded list at the end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"

using namespace eng;

TEST(AudioEngine, NullBackendIsTheDefaultAndCanBeReplaced) {
    AudioEngine* fallback = AudioEngine::getInstance();
    ASSERT_NE(dynamic_cast<NullAudioEngine*>(fallback), nullptr);
    NullAudioEngine other;
    // The engine does not take ownership: other lives on the stack, so it must be swapped out
    // again before the test ends. Passing null brings back the same default object.
    AudioEngine::setInstance(&other);
    EXPECT_EQ(AudioEngine::getInstance(), &other);
    AudioEngine::setInstance(nullptr);
    EXPECT_EQ(AudioEngine::getInstance(), fallback);
}

TEST(NullAudioEngine, MusicStateFollowsTheCalls) {
    NullAudioEngine a;
    a.preloadBackgroundMusic("sound/game_bgm.mp3");
    a.playBackgroundMusic("sound/game_bgm.mp3", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.isMusicLooping());
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.isMusicPaused());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    // Volumes are limited to the range 0 to 1, so 1.7 is stored as 1.
    a.setBackgroundMusicVolume(1.7f);
    EXPECT_EQ(a.getBackgroundMusicVolume(), 1.f);
    a.setBackgroundMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.7f);
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.preloadedMusic().count("sound/game_bgm.mp3"), 1u);  // kept without releaseData
    a.playBackgroundMusic("sound/cover_bgm.mp3", false);
    a.stopBackgroundMusic(true);
    EXPECT_EQ(a.currentMusic(), "");

    std::vector<std::string> ops;
    for (const auto& c : a.calls()) ops.push_back(c.op);
    // Getters leave no entry, while both volume calls do, including the one whose value was
    // limited.
    EXPECT_EQ(ops, (std::vector<std::string>{"preloadBackgroundMusic", "playBackgroundMusic", "pauseBackgroundMusic",
                                             "resumeBackgroundMusic", "setBackgroundMusicVolume",
                                             "setBackgroundMusicVolume", "stopBackgroundMusic", "playBackgroundMusic",
                                             "stopBackgroundMusic"}));
    EXPECT_TRUE(a.calls()[1].flag);  // loop
    EXPECT_TRUE(a.calls().back().flag);  // releaseData
}

TEST(NullAudioEngine, EffectsHaveIdsAndStopPauseAndUnload) {
    NullAudioEngine a;
    a.preloadEffect("sound/behit.mp3");
    unsigned e1 = a.playEffect("sound/behit.mp3", false, 1.f, 0.f, 0.5f);
    unsigned e2 = a.playEffect("sound/exp_count.mp3", true);
    unsigned e3 = a.playEffect("sound/behit.mp3");
    EXPECT_NE(e1, 0u);
    EXPECT_NE(e1, e2);
    EXPECT_NE(e2, e3);
    // An empty path starts nothing and gives id 0, which no started effect above has.
    EXPECT_EQ(a.playEffect(""), 0u);
    EXPECT_FLOAT_EQ(a.liveEffects().at(e1).gain, 0.5f);
    EXPECT_TRUE(a.liveEffects().at(e2).loop);

    a.stopEffect(e2);
    EXPECT_FALSE(a.isEffectLive(e2));
    a.stopEffect(9999);  // unknown ids are ignored
    a.pauseAllEffects();
    EXPECT_TRUE(a.liveEffects().at(e1).paused);
    // Resuming one id after a pause of all must leave the others, here e3, paused.
    a.resumeEffect(e1);
    EXPECT_FALSE(a.liveEffects().at(e1).paused);
    EXPECT_TRUE(a.liveEffects().at(e3).paused);
    a.resumeAllEffects();
    EXPECT_FALSE(a.liveEffects().at(e3).paused);

    a.setEffectsVolume(-1.f);
    EXPECT_EQ(a.getEffectsVolume(), 0.f);
    // Unloading also ends the live effects of that file, e1 and e3. As e2 was stopped earlier,
    // nothing is left.
    a.unloadEffect("sound/behit.mp3");
    EXPECT_TRUE(a.preloadedEffects().empty());
    EXPECT_TRUE(a.liveEffects().empty());

    unsigned e4 = a.playEffect("sound/warning.mp3");
    a.stopAllEffects();
    EXPECT_FALSE(a.isEffectLive(e4));
    // Five calls: e1, e2, e3, the refused empty path and e4, so refused calls are recorded too.
    ASSERT_EQ(a.callsOf("playEffect").size(), 5u);
    EXPECT_EQ(a.callsOf("playEffect")[0].id, e1);
    // The call passed only an id; the record carries the path that belonged to e2.
    EXPECT_EQ(a.callsOf("stopEffect")[0].path, "sound/exp_count.mp3");
    // A reset empties the record and also brings the effects volume back from 0 to 1.
    a.reset();
    EXPECT_TRUE(a.calls().empty());
    EXPECT_EQ(a.getEffectsVolume(), 1.f);
}
