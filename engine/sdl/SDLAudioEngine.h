#pragma once
// Sound through SDL2_mixer: one music track (mp3 and the other formats the
// mixer reads) and many effects at once. When no audio device opens, every
// call is accepted and nothing is heard: the game goes on in silence.
// Effects have no pitch here (the mixer cannot change it); pan and gain
// apply. GL thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng::sdl {

class SDLAudioEngine : public AudioEngine {
public:
    // Opens the default device; silent when it cannot be opened.
    SDLAudioEngine();
    ~SDLAudioEngine() override;
    SDLAudioEngine(const SDLAudioEngine&) = delete;
    SDLAudioEngine& operator=(const SDLAudioEngine&) = delete;

    bool isSilent() const { return !_open; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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

    // Whether the effect is still sounding (false once it ended or stopped).
    bool isEffectPlaying(unsigned soundId) const;

private:
    struct Playing {
        int channel = -1;
        float gain = 1.f;
        Mix_Chunk* chunk = nullptr;
    };
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // The channel of a live effect, -1 when it has ended or was replaced.
    int channelOf(unsigned soundId) const;
    static std::string resolve(const std::string& path);

    bool _open = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    std::string _musicPath;
    std::map<std::string, _Mix_Music*> _music;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<unsigned, Playing> _effects;
    unsigned _nextId = 1;
};

}  // namespace eng::sdl
