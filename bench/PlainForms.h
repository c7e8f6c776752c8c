#pragma once
// How the engine worked before two of its shortcuts, for benchmarks that
// measure the shortcuts against the plain forms in the same run: scene-graph
// listeners ordered by numbering every node of the running scene in a map,
// and every picture decoded on load (as when a renderer draws).
#include <ctime>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace plain_forms {

// Draws nothing, like the null renderer, but is not one: the texture cache
// then decodes pixels on load.
struct DecodingRenderer : eng::Renderer {
    void drawNode(eng::Node*, const eng::AffineTransform&) override {}
};

// Sets up the next battle's loading the plain way (plain) or today's.
// Called once the battle's headless app exists, before the stage loads;
// the texture cache starts empty either way.
inline void useForNextBattle(bool plain) {
    static DecodingRenderer renderer;
    eng::EventDispatcher::setWholeSceneOrdering(plain);
    if (plain) eng::Director::getInstance()->setRenderer(&renderer);
    eng::TextureCache::getInstance()->removeAllTextures();
}

inline void reset() {
    eng::EventDispatcher::setWholeSceneOrdering(false);
}

// CPU time of the calling thread: the battles run on it alone, and on a
// machine shared with other work it is what the real time would be on an idle
// one, so ratios of it do not move with the machine's load.
inline double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace plain_forms
