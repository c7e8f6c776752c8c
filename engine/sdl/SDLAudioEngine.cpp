/*
 * Plays music and effects through SDL2_mixer and keeps loaded data in two maps keyed by the path
 * the caller gave. An effect id leads to a mixer channel, but channels are reused, so stopping,
 * pausing, resuming and volume changes of a single effect first ask channelOf() whether the id
 * still owns its channel. _open becomes true only when the constructor gets to its end; without it
 * the playback calls return before they reach the mixer. Volumes are stored as floats and
 * converted to mixer units on use.
 */
#include "engine/sdl/SDLAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng::sdl {

namespace {
// Also the bound of the channel sweep in unloadEffect(), so the number allocated and the number
// searched stay the same.
constexpr int CHANNELS = 32;
int mixVolume(float v) { return int(std::lround((v < 0.f ? 0.f : (v > 1.f ? 1.f : v)) * MIX_MAX_VOLUME)); }
}  // namespace

SDLAudioEngine::SDLAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound system (%s); playing in silence", SDL_GetError());
        return;
    }
    // Missing mp3 support is only logged; the device is still opened for effects and other music
    // formats.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: mp3 is not available: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no sound device (%s); playing in silence", Mix_GetError());
        // Undoes the steps already taken. _open stays false, so the destructor will not undo them
        // a second time.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(CHANNELS);
    _open = true;
}

SDLAudioEngine::~SDLAudioEngine() {
    if (!_open) return;
    // Playback stops before the data is freed, because the mixer reads music and chunks while they
    // sound. The rest is taken down in the reverse order of the constructor.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, m] : _music) Mix_FreeMusic(m);
    for (auto& [path, c] : _chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SDLAudioEngine::resolve(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// --- music ---------------------------------------------------------------------

_Mix_Music* SDLAudioEngine::music(const std::string& path) {
    // The key is the path as given, so a hit skips the file lookup. Failures are not stored, and
    // the next call tries the file again.
    auto it = _music.find(path);
    if (it != _music.end()) return it->second;
    const std::string full = resolve(path);
    if (full.empty()) {
        log("audio: no music file %s", path.c_str());
        return nullptr;
    }
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) {
        log("audio: cannot read music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _music.emplace(path, m);
    return m;
}

void SDLAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (_open && !path.empty()) music(path);
}

void SDLAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!_open || path.empty()) return;
    Mix_Music* m = music(path);
    if (!m) return;
    // Remembers which track stopBackgroundMusic() may release; the mixer handle alone does not
    // tell the map key.
    _musicPath = path;
    Mix_VolumeMusic(mixVolume(_musicVolume));
    // The mixer counts plays for music, so 1 means once, whereas Mix_PlayChannel counts extra
    // repeats and takes 0 for once. -1 loops without end in both.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SDLAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!_open) return;
    Mix_HaltMusic();
    // Freeing the track also removes its map entry, so music() cannot hand out the freed pointer
    // and loads the file again next time.
    if (releaseData && !_musicPath.empty()) {
        auto it = _music.find(_musicPath);
        if (it != _music.end()) {
            Mix_FreeMusic(it->second);
            _music.erase(it);
        }
    }
    _musicPath.clear();
}

void SDLAudioEngine::pauseBackgroundMusic() {
    if (_open) Mix_PauseMusic();
}

void SDLAudioEngine::resumeBackgroundMusic() {
    if (_open) Mix_ResumeMusic();
}

// The mixer reports paused music as playing, hence the separate test for the pause.
bool SDLAudioEngine::isBackgroundMusicPlaying() const { return _open && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SDLAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even when silent, so the getter returns the value that was set.
    _musicVolume = clampVolume(volume);
    if (_open) Mix_VolumeMusic(mixVolume(_musicVolume));
}

// --- effects -----------------------------------------------------------------------

Mix_Chunk* SDLAudioEngine::chunk(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    const std::string full = resolve(path);
    if (full.empty()) {
        log("audio: no effect file %s", path.c_str());
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        log("audio: cannot read effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(path, c);
    return c;
}

int SDLAudioEngine::channelOf(unsigned soundId) const {
    auto it = _effects.find(soundId);
    if (it == _effects.end() || !_open) return -1;
    const int channel = it->second.channel;
    // A channel that has ended may since carry another effect: only the
    // newest effect on a channel owns it.
    for (const auto& [id, p] : _effects)
        if (p.channel == channel && id > soundId) return -1;
    // An entry outlives its sound, so the mixer has the last word: the channel must be active and
    // still hold this chunk. A paused channel counts as active, which lets resumeEffect() find it
    // and makes isEffectPlaying() true for a paused effect.
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != it->second.chunk) return -1;
    return channel;
}

unsigned SDLAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    (void)pitch;
    if (!_open || path.empty()) return 0;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Passing -1 lets the mixer pick a free channel; when all are busy it returns -1 and the new
    // effect is dropped, not an older one.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: no free channel for %s", path.c_str());
        return 0;
    }
    // The entry keeps the gain without the effects volume, so setEffectsVolume() can work out the
    // product afresh. A product of 0.25 becomes mixer volume 32.
    gain = clampVolume(gain);
    Mix_Volume(channel, mixVolume(gain * _effectsVolume));
    // Pan -1 gives left 255 and right 0, pan 0 gives 128 on both sides, and pan 0.5 gives 64 and
    // 191. The clamp keeps both values within a Uint8.
    const float p = pan < -1.f ? -1.f : (pan > 1.f ? 1.f : pan);
    Mix_SetPanning(channel, Uint8(std::lround(127.5f * (1.f - p))), Uint8(std::lround(127.5f * (1.f + p))));
    // Effects on the channel before this one have ended: forget them.
    for (auto it = _effects.begin(); it != _effects.end();)
        it = it->second.channel == channel ? _effects.erase(it) : std::next(it);
    const unsigned id = _nextId++;
    // 0 is the result for an effect that did not start, so the counter skips it when it wraps.
    if (_nextId == 0) _nextId = 1;
    _effects[id] = Playing{channel, gain, c};
    return id;
}

bool SDLAudioEngine::isEffectPlaying(unsigned soundId) const { return channelOf(soundId) >= 0; }

void SDLAudioEngine::stopEffect(unsigned soundId) {
    // Looked up before the erase, since channelOf() needs the entry. An effect that has ended is
    // just forgotten, without touching the channel's present sound.
    const int channel = channelOf(soundId);
    if (channel >= 0) Mix_HaltChannel(channel);
    _effects.erase(soundId);
}

void SDLAudioEngine::stopAllEffects() {
    if (_open) Mix_HaltChannel(-1);
    _effects.clear();
}

void SDLAudioEngine::pauseEffect(unsigned soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) Mix_Pause(channel);
}

void SDLAudioEngine::resumeEffect(unsigned soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) Mix_Resume(channel);
}

void SDLAudioEngine::pauseAllEffects() {
    if (_open) Mix_Pause(-1);
}

void SDLAudioEngine::resumeAllEffects() {
    // Wakes every paused channel, including effects that were paused one by one through
    // pauseEffect().
    if (_open) Mix_Resume(-1);
}

void SDLAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    if (!_open) return;
    for (const auto& [id, p] : _effects) {
        const int channel = channelOf(id);
        if (channel >= 0) Mix_Volume(channel, mixVolume(p.gain * _effectsVolume));
    }
}

void SDLAudioEngine::preloadEffect(const std::string& path) {
    if (_open && !path.empty()) chunk(path);
}

void SDLAudioEngine::unloadEffect(const std::string& path) {
    auto it = _chunks.find(path);
    // Also the way out when silent: nothing is ever loaded then, so no mixer call is reached.
    if (it == _chunks.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (auto e = _effects.begin(); e != _effects.end();) {
        // Entries go even if their sound has ended. A later chunk could be allocated at the same
        // address, and a stale entry would then match it in channelOf().
        if (e->second.chunk == it->second) {
            const int channel = channelOf(e->first);
            if (channel >= 0) Mix_HaltChannel(channel);
            e = _effects.erase(e);
        } else {
            ++e;
        }
    }
    // Asks the mixer itself, so a channel still playing the chunk is halted even if no entry in
    // _effects leads to it.
    for (int ch = 0; ch < CHANNELS; ++ch)
        if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

}  // namespace eng::sdl
