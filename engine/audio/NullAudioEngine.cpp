/*
 * Plays no sound: playback calls are put in a list and change plain fields that stand for a
 * backend's state. Music is one path, where empty means none is on. Effects stay in a map by id
 * until they are stopped, their sound is unloaded or the engine is reset, since nothing ends by
 * itself here.
 */
#include "engine/audio/NullAudioEngine.h"

#include "engine/base/Log.h"

namespace eng {

void NullAudioEngine::record(const char* op, const std::string& path, unsigned id, bool flag, float value) {
    _calls.push_back(Call{op, path, id, flag, value});
}

std::vector<NullAudioEngine::Call> NullAudioEngine::callsOf(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
    if (!path.empty()) _preloadedMusic.insert(path);
}

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Recorded before the check, so a refused empty path shows in the list too, while the music
    // already on carries on.
    record("playBackgroundMusic", path, 0, loop);
    if (path.empty()) {
        log("audio: no music path");
        return;
    }
    _musicPath = path;
    _musicLoop = loop;
    _musicPaused = false;
}

void NullAudioEngine::stopBackgroundMusic(bool releaseData) {
    // Recorded first, since the path is cleared below and the list would lose it.
    record("stopBackgroundMusic", _musicPath, 0, releaseData);
    if (releaseData) _preloadedMusic.erase(_musicPath);
    _musicPath.clear();
    _musicPaused = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", _musicPath);
    // With no music on, a pause is only recorded, so no paused state is left behind.
    if (!_musicPath.empty()) _musicPaused = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", _musicPath);
    _musicPaused = false;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before recording: a call with 1.5 is stored and listed as 1.
    _musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume", "", 0, false, _musicVolume);
}

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (path.empty()) {
        record("playEffect", path, 0, loop, gain);
        log("audio: no effect path");
        return 0;
    }
    // An id is taken only for an effect that starts, so a refused call is listed with id 0 and
    // uses up no number.
    const unsigned id = _nextId++;
    if (_nextId == 0) _nextId = 1;  // 0 means "nothing started"
    _effects[id] = Effect{path, loop, false, pitch, pan, gain};
    record("playEffect", path, id, loop, gain);
    return id;
}

void NullAudioEngine::stopEffect(unsigned soundId) {
    // Looked up before recording so that the path can be listed; an unknown id is listed with an
    // empty path and changes nothing.
    auto it = _effects.find(soundId);
    record("stopEffect", it == _effects.end() ? "" : it->second.path, soundId);
    if (it != _effects.end()) _effects.erase(it);
}

void NullAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    _effects.clear();
}

void NullAudioEngine::pauseEffect(unsigned soundId) {
    record("pauseEffect", "", soundId);
    auto it = _effects.find(soundId);
    if (it != _effects.end()) it->second.paused = true;
}

void NullAudioEngine::resumeEffect(unsigned soundId) {
    record("resumeEffect", "", soundId);
    auto it = _effects.find(soundId);
    if (it != _effects.end()) it->second.paused = false;
}

void NullAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& kv : _effects) kv.second.paused = true;
}

void NullAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& kv : _effects) kv.second.paused = false;
}

void NullAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    record("setEffectsVolume", "", 0, false, _effectsVolume);
}

void NullAudioEngine::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    if (!path.empty()) _preloadedEffects.insert(path);
}

void NullAudioEngine::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    _preloadedEffects.erase(path);
    // Effects still playing that sound stop with it.
    for (auto it = _effects.begin(); it != _effects.end();) {
        if (it->second.path == path) {
            it = _effects.erase(it);
        } else {
            ++it;
        }
    }
}

// Assigning a fresh engine also drops the recorded calls, sets both volumes to 1 and starts ids at
// 1 again.
void NullAudioEngine::reset() { *this = NullAudioEngine(); }

}  // namespace eng
