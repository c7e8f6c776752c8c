#pragma once
// The one door to sound: background music (one track at a time) and sound
// effects (many at once, each with an id). The engine holds one backend: a
// desktop backend plays through the sound device; the null backend, the
// default, plays nothing and records every call so tests can check them.
// GL thread only.
#include <string>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed backend, the null backend when none is.
    static AudioEngine* getInstance();
    // Installs a backend (not owned; nullptr puts the null backend back).
    static void setInstance(AudioEngine* engine);

    // Music. Volumes are gains from 0 to 1; values outside are clamped.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with releaseData its decoded data goes too.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Effects. playEffect answers the new effect's id, or 0 when nothing
    // started (no such file, no free channel, no device).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                                float gain = 1.f) = 0;
    virtual void stopEffect(unsigned soundId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned soundId) = 0;
    virtual void resumeEffect(unsigned soundId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

protected:
    static float clampVolume(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
};

}  // namespace eng
