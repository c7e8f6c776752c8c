/*
 * Keeps one pointer to the installed backend and answers the silent engine, built on first use,
 * whenever that pointer is null.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioEngine.h"

namespace eng {

namespace {
AudioEngine* g_installed = nullptr;

NullAudioEngine& nullEngine() {
    static NullAudioEngine engine;
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() { return g_installed ? g_installed : &nullEngine(); }

void AudioEngine::setInstance(AudioEngine* engine) { g_installed = engine; }

}  // namespace eng
