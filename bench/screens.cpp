// Opening the menu screens, each against decoding its own pictures bare in
// the same run, reported as the counter "ratio" (screen / baseline).
// - cover preloader: the start-up preloader's whole run (every picture,
//   sprite sheet and sound effect it loads, frame by frame on the real clock
//   as on a device) against a bare read and decode of the same pictures (its
//   textures and the sheets' images). Each round starts from empty caches.
//   The director draws off-screen (as on a device the loader decodes every
//   picture when it loads it; headless it would only read the headers).
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

#include "common/ResourceManager.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "scenes/CoverCacheNode.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void useAssets() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(VIGILOR_SOURCE_DIR "/Resources");
    files->setSearchPaths({VIGILOR_SOURCE_DIR "/Resources", VIGILOR_BINARY_DIR "/Resources"});
    eng::Clock::setReal();
}

void emptyCaches() {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
}

void BM_CoverPreloaderVsBareDecode(benchmark::State& state) {
    useAssets();
    eng::gles::OffscreenSurface surface;
    eng::gles::EglOffscreenContext::preferSoftwareRendering();
    if (!surface.create(64, 64)) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView* view = eng::GLView::create("bench", eng::Size(1024.f, 614.f));
    director->setOpenGLView(view);
    director->setRenderer(&surface.renderer());
    double measured = 0, baseline = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        emptyCaches();
        const Clock::time_point a = Clock::now();
        CoverCacheNode* node = CoverCacheNode::create();
        node->retain();
        node->startCache();
        while (node->getDone() < node->getTotal()) node->update(1.f / 60.f);
        const double m = secondsSince(a);
        // The pictures it loaded, each once, as the baseline decodes them.
        std::set<std::string> files(node->getTextureList().begin(), node->getTextureList().end());
        for (const auto& [sheet, image] : node->getPlistList()) files.insert(image);
        node->release();  // its registrations go with it
        emptyCaches();

        const Clock::time_point b = Clock::now();
        for (const std::string& file : files) {
            eng::Image image;
            const bool ok = image.initWithImageFile(file);
            benchmark::DoNotOptimize(ok);
        }
        baseline += secondsSince(b);
        measured += m;
        pictures = files.size();
        state.SetIterationTime(m);
    }
    emptyCaches();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    if (baseline > 0) {
        state.counters["ratio"] = measured / baseline;
        state.counters["baseline_ms"] = 1e3 * baseline / double(state.iterations());
        state.counters["pictures"] = double(pictures);
    }
}
BENCHMARK(BM_CoverPreloaderVsBareDecode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
