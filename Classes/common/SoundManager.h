#pragma once
// The game's only door to the engine's audio: background music and sound
// effects, each switchable by the player (kept in the settings store under
// "game_music" and "game_sound"), and a throttle that keeps rapid repeats
// of one effect from piling up. GL thread only.
//
// Effects are told apart by their path text, so every caller naming the
// same sound shares one throttle whether it passes a SoundsConst constant or
// a copy of its text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SoundManager {
public:
    // Settings keys of the two switches.
    static constexpr const char* KEY_MUSIC = "game_music";
    static constexpr const char* KEY_SOUND = "game_sound";
    // An effect without a registered limit does not start again within this
    // many milliseconds of its last start.
    static constexpr uint32_t REPEAT_GAP_MS = 100;

    static SoundManager* getInstance();

    // Reads both switches (default on) and sets both volumes to 0.7.
    void init();

    // Store the switch and write it to its settings key; the caller starts or
    // stops what is playing.
    void setMusic(bool on);
    void setSound(bool on);
    bool isMusicOn() const { return _musicOn; }
    bool isSoundOn() const { return _soundOn; }

    // Only while music is on.
    void playBackgroundMusic(const std::string& path, bool loop);
    // Only while music is on; the music's data stays loaded.
    void stopBackgroundMusic();

    // The engine's sound id, or 0 when nothing was started (sound off,
    // throttled, or the engine refused).
    unsigned playEffect(const std::string& path, bool loop = false);
    // Only while sound is on.
    void stopEffect(unsigned soundId);
    void stopAllEffects();

    // Always passed to the engine.
    void pauseBackground();
    void resumeBackground();
    void pauseAllEffect();
    void resumeAllEffect();

    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);

    void preloadBgm(const std::string& path);
    // Remembers the effect's gain for every later start, then preloads it.
    void preloadEffect(const std::string& path, float gain);
    void unloadEffect(const std::string& path);

    // At most `maxStarts` starts of the effect within any `windowMs`
    // milliseconds. A path that has a limit keeps it (unregister first to
    // change it).
    void registerEffectInfo(const std::string& path, unsigned windowMs, int maxStarts);
    void unregisterEffectInfo(const std::string& path);
    void unregisterEffectInfoAll();

private:
    struct EffectLimit {
        unsigned window;  // milliseconds
        int maxStarts;
    };

    SoundManager() = default;
    // Drops the start times that left the window; allows (and records) this
    // start when fewer than the maximum remain.
    bool isPoolAllowPlay(const std::string& path);

    std::map<std::string, uint32_t> _lastPlayTimes;
    std::map<std::string, float> _effectVolumes;
    std::map<std::string, std::vector<uint32_t>> _playTimes;
    std::map<std::string, EffectLimit> _limits;
    bool _soundOn = true;
    bool _musicOn = true;
};
