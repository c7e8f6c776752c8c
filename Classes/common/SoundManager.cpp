/*
 * Puts two switches, a gain table and a repeat throttle in front of the engine's audio. Starting
 * an effect passes the sound switch, then one of two time checks, then picks up the gain stored
 * for its path on the way to the engine. The maps share the path text as their key, and a limit
 * and its start history are added and removed together. Call init before the first sound, since it
 * loads the switches and sets the volumes.
 */
#include "common/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "utils/LocalTime.h"
#include "utils/Preferences.h"

namespace {
constexpr float DEFAULT_VOLUME = 0.7f;

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
}  // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager instance;
    return &instance;
}

void SoundManager::init() {
    Preferences* prefs = Preferences::sharedPreferences();
    _soundOn = prefs->getBoolForKey(KEY_SOUND, true);
    _musicOn = prefs->getBoolForKey(KEY_MUSIC, true);
    audio()->setEffectsVolume(DEFAULT_VOLUME);
    audio()->setBackgroundMusicVolume(DEFAULT_VOLUME);
}

void SoundManager::setMusic(bool on) {
    _musicOn = on;
    Preferences::sharedPreferences()->setBoolForKey(KEY_MUSIC, on);
}

void SoundManager::setSound(bool on) {
    _soundOn = on;
    Preferences::sharedPreferences()->setBoolForKey(KEY_SOUND, on);
}

void SoundManager::playBackgroundMusic(const std::string& path, bool loop) {
    if (_musicOn) audio()->playBackgroundMusic(path, loop);
}

// Does nothing once the music switch is off, so a caller turning music off has to stop it before
// setMusic(false).
void SoundManager::stopBackgroundMusic() {
    if (_musicOn) audio()->stopBackgroundMusic(false);
}

unsigned SoundManager::playEffect(const std::string& path, bool loop) {
    if (!_soundOn) return 0;
    const uint32_t now = GetCurrentTime();
    // A registered limit replaces the 100 ms gap instead of adding to it. Without a limit, a start
    // 100 ms after the last one is refused and one after 101 ms passes.
    if (_limits.find(path) == _limits.end()) {
        auto last = _lastPlayTimes.find(path);
        // Unsigned difference: right across the 32-bit wrap of the clock.
        if (last != _lastPlayTimes.end() && uint32_t(now - last->second) <= REPEAT_GAP_MS) return 0;
    } else if (!isPoolAllowPlay(path)) {
        return 0;
    }
    auto gain = _effectVolumes.find(path);
    const float volume = gain == _effectVolumes.end() ? 1.f : gain->second;
    const unsigned id = audio()->playEffect(path, loop, 1.f, 0.f, volume);
    // Stored even when the engine answers 0, and for paths with a limit too, so a path whose limit
    // is removed falls under the repeat gap at once.
    _lastPlayTimes[path] = now;
    return id;
}

// Call only for a path found in _limits, because operator[] would otherwise insert a zero limit.
// With a window of 1000 and 2 starts, starts at 0 and 400 pass and 900 is refused. At 1001 the
// start at 0 has left the window, so that one passes. Refused starts are not recorded and do not
// lengthen the wait.
bool SoundManager::isPoolAllowPlay(const std::string& path) {
    const uint32_t now = GetCurrentTime();
    const EffectLimit& limit = _limits[path];
    std::vector<uint32_t>& times = _playTimes[path];
    std::vector<uint32_t> kept;
    kept.reserve(times.size());
    for (uint32_t t : times)
        if (uint32_t(now - t) <= limit.window) kept.push_back(t);
    times.swap(kept);
    // The cast keeps the comparison signed, so a maximum of zero or less refuses every start.
    if (int(times.size()) < limit.maxStarts) {
        times.push_back(now);
        return true;
    }
    return false;
}

void SoundManager::stopEffect(unsigned soundId) {
    if (_soundOn) audio()->stopEffect(soundId);
}

void SoundManager::stopAllEffects() {
    if (_soundOn) audio()->stopAllEffects();
}

// These four ignore the switches, so a resume still reaches the engine if a switch changed after
// the pause.
void SoundManager::pauseBackground() { audio()->pauseBackgroundMusic(); }
void SoundManager::resumeBackground() { audio()->resumeBackgroundMusic(); }
void SoundManager::pauseAllEffect() { audio()->pauseAllEffects(); }
void SoundManager::resumeAllEffect() { audio()->resumeAllEffects(); }

void SoundManager::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
void SoundManager::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }

void SoundManager::preloadBgm(const std::string& path) { audio()->preloadBackgroundMusic(path); }

void SoundManager::preloadEffect(const std::string& path, float gain) {
    _effectVolumes[path] = gain;
    audio()->preloadEffect(path);
}

// The gain stays in _effectVolumes, so a later start of the path still uses it.
void SoundManager::unloadEffect(const std::string& path) { audio()->unloadEffect(path); }

void SoundManager::registerEffectInfo(const std::string& path, unsigned windowMs, int maxStarts) {
    if (_limits.count(path)) return;
    _limits[path] = EffectLimit{windowMs, maxStarts};
    _playTimes[path].clear();
}

void SoundManager::unregisterEffectInfo(const std::string& path) {
    _limits.erase(path);
    _playTimes.erase(path);
}

void SoundManager::unregisterEffectInfoAll() {
    _limits.clear();
    _playTimes.clear();
}
