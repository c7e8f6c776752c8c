/*
 * Plays a generated tone through the SDL audio engine, once on SDL's dummy driver and once with a
 * driver that does not exist. The driver is chosen by an environment variable, which has to be set
 * before the engine is constructed. The fixture writes the tone into a temporary asset root, so
 * both tests find it under a relative path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/sdl/SDLAudioEngine.h"
#include "engine/testkit/TempDir.h"

namespace eng::sdl {
namespace {

// A mono 16-bit WAV of a tone.
void writeTone(const std::string& path, float seconds) {
    // For 2 s this gives 44100 samples, or 88200 bytes of data. The RIFF size leaves out its own
    // first 8 bytes, so it is 36 header bytes plus the data: 88236. Integers go out in the
    // machine's byte order, which fits WAV on a little-endian machine.
    const uint32_t rate = 22050, samples = uint32_t(float(rate) * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A step of 0.1 radian per sample makes a tone of about 351 Hz, at roughly a quarter of full
    // volume.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(float(i) * 0.1f))));
}

class SDLAudio : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(dir.path());
        FileUtils::getInstance()->setSearchPaths({});
        // The directory must come first, because opening an output file does not create it.
        FileUtils::getInstance()->createDirectory(dir.file("sound"));
        writeTone(dir.file("sound/tone.wav"), 2.f);
    }
    testkit::TempDir dir;
};

TEST_F(SDLAudio, EffectsPlayStopAndUnloadOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDLAudioEngine audio;
    ASSERT_FALSE(audio.isSilent());
    const unsigned a = audio.playEffect("sound/tone.wav");
    const unsigned b = audio.playEffect("sound/tone.wav", true, 1.f, -0.5f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    // A volume above the range is clamped to 1.
    audio.setEffectsVolume(3.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.f);
    // Unloading a sound that is playing stops it before its data goes.
    audio.unloadEffect("sound/tone.wav");
    EXPECT_FALSE(audio.isEffectPlaying(b));
    {
        // This capture ends with the block. The music check below looks for the same file name and
        // must not be satisfied by the message logged here.
        LogCapture log;
        EXPECT_EQ(audio.playEffect("sound/missing.mp3"), 0u);
        EXPECT_TRUE(log.contains("sound/missing.mp3"));
    }
    // Music: a missing file plays nothing and says so.
    LogCapture log;
    audio.playBackgroundMusic("sound/missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("sound/missing.mp3"));
    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Paused music counts as not playing but can be resumed.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SDLAudio, NoDeviceMeansSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Has to be in place before the engine, whose constructor reports the missing device.
    LogCapture log;
    SDLAudioEngine audio;
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(log.contains("silence")) << log.text();
    EXPECT_EQ(audio.playEffect("sound/tone.wav"), 0u);
    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The volume is still remembered without a device, so callers read back what they set.
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
    audio.pauseAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect("sound/tone.wav");
    // The environment belongs to the whole process, so a usable driver is put back for tests that
    // run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace eng::sdl
