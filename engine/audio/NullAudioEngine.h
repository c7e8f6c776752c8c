#pragma once
// The silent backend: keeps the state a real backend would have (what music
// is on, which effects are live, volumes, what is preloaded) and a list of
// every call, in order.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace eng {

class NullAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string op;    // the method's name, e.g. "playEffect"
        std::string path;  // "" when the call has none
        unsigned id = 0;   // the effect id the call took or answered
        bool flag = false;  // loop, or releaseData
        float value = 0;    // a volume, or the gain
    };
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
        float pitch = 1, pan = 0, gain = 1;
    };

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !_musicPath.empty() && !_musicPaused; }
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) override;
    void stopEffect(unsigned soundId) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned soundId) override;
    void resumeEffect(unsigned soundId) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    float getEffectsVolume() const override { return _effectsVolume; }
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    // For tests.
    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // Calls of one method, in order.
    std::vector<Call> callsOf(const std::string& op) const;
    const std::string& currentMusic() const { return _musicPath; }
    bool isMusicLooping() const { return _musicLoop; }
    bool isMusicPaused() const { return _musicPaused; }
    const std::map<unsigned, Effect>& liveEffects() const { return _effects; }
    bool isEffectLive(unsigned id) const { return _effects.count(id) != 0; }
    const std::set<std::string>& preloadedEffects() const { return _preloadedEffects; }
    const std::set<std::string>& preloadedMusic() const { return _preloadedMusic; }
    // Back to the state of a new engine.
    void reset();

private:
    void record(const char* op, const std::string& path = "", unsigned id = 0, bool flag = false, float value = 0);

    std::vector<Call> _calls;
    std::string _musicPath;
    bool _musicLoop = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextId = 1;
    std::map<unsigned, Effect> _effects;
    std::set<std::string> _preloadedEffects;
    std::set<std::string> _preloadedMusic;
};

}  // namespace eng
