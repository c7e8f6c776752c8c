// One headless frame of 10,000 sprites that each run a repeated sequence of
// two moves (there and back), through the director with the null renderer:
// input, actions, scheduler, visit, draw counting, pool. The baseline, timed
// in the same iterations, is a plain loop moving 10,000 plain structs along
// the same time line. Counters: us_per_frame (the director's frame),
// baseline_us_per_frame, ratio (frame / baseline), allocs_per_frame (heap
// allocations during the director's frames: 0 in the steady state).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/sprite/Sprite.h"

// Every allocation of the program is counted; the frame loop reads the count
// around the director's step only.
namespace {
size_t g_allocations = 0;
}  // namespace

// The replacement pair below is matched (malloc with free); GCC cannot see
// that through the replaced global operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLeg = 0.5f;  // seconds per move
const eng::Vec2 kDelta(40.f, 10.f);

// The same motion without the engine: each struct keeps its place on a 1 s
// cycle of two legs and moves by the part of the leg the frame covers.
struct Mover {
    eng::Vec2 position;
    double cycle = 0.0;
};

void plainFrame(std::vector<Mover>& movers, float dt) {
    for (Mover& m : movers) {
        double before = m.cycle;
        m.cycle += double(dt);
        auto legAt = [](double c, int leg) {
            const double t = (c - leg * double(kLeg)) / double(kLeg);
            return float(t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t);
        };
        for (int leg = 0; leg < 2; ++leg) {
            const float moved = legAt(m.cycle, leg) - legAt(before, leg);
            m.position += (leg == 0 ? kDelta : -kDelta) * moved;
        }
        if (m.cycle >= 2.0 * double(kLeg) - eng::TIME_EPSILON) m.cycle -= 2.0 * double(kLeg);
    }
}

eng::Texture2D* texture() {
    eng::Image image;
    image.initWithRawData(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4, 4);
    return eng::TextureCache::getInstance()->addImage(image, "bench-frame-step");
}

void BM_HeadlessFrameOfMovingSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView* view = eng::GLView::create("bench", eng::Size(1024, 614));
    view->setDesignResolutionSize(1024, 614, eng::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);

    eng::Texture2D* tex = texture();
    eng::Scene* scene = eng::Scene::create();
    std::vector<Mover> movers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(tex);
        const eng::Vec2 at(float(i % 100) * 10.f, float(i / 100) * 6.f);
        sprite->setPosition(at);
        movers[size_t(i)].position = at;
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(kLeg, kDelta), eng::MoveBy::create(kLeg, -kDelta))));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->step(kFrame);  // past the first frames and their allocations

    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0.0, baselineSeconds = 0.0;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        const auto t0 = Clock::now();
        director->step(kFrame);
        const auto t1 = Clock::now();
        allocations += g_allocations - before;
        plainFrame(movers, kFrame);
        benchmark::DoNotOptimize(movers.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += frame;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(frame);
    }
    const auto* counter = dynamic_cast<const eng::NullRenderer*>(director->getRenderer());
    if (!counter || counter->getDrawCount() != size_t(count)) state.SkipWithError("not every sprite was drawn");
    const double n = double(state.iterations());
    state.counters["us_per_frame"] = frameSeconds / n * 1e6;
    state.counters["baseline_us_per_frame"] = baselineSeconds / n * 1e6;
    state.counters["ratio"] = baselineSeconds > 0.0 ? frameSeconds / baselineSeconds : 0.0;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.SetItemsProcessed(state.iterations() * int64_t(count));
    director->reset();
}
BENCHMARK(BM_HeadlessFrameOfMovingSprites)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
