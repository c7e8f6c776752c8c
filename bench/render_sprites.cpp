// Frame time of sprite scenes through the GLES renderer, on Mesa's software
// renderer (surfaceless EGL, off-screen), and the draw calls a frame takes:
//   - 2,000 sprites of one sheet (still and moving): the baseline;
//   - 2,000 sprites alternating between two sheets;
//   - 1,800 sprites with 200 labels interleaved.
// Counters: draw_calls, triangles, nodes; the two other scenes also report
// frame_vs_one_sheet, their frame time over the one-sheet scene's measured
// in the same run on the same surface.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/label/Label.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr int SPRITES = 2000;
constexpr int WIDTH = 1024, HEIGHT = 614;

eng::Texture2D* sheet(const char* key, int hueShift) {
    // Eight 32 x 32 frames in a 256 x 32 sheet, each a soft disc of its own
    // colour.
    std::vector<uint8_t> px(256 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) {
            const int f = x / 32;
            const float dx = float(x % 32) - 15.5f, dy = float(y) - 15.5f;
            const float a = std::fmax(0.f, std::fmin(1.f, 15.f - std::sqrt(dx * dx + dy * dy)));
            uint8_t* p = &px[size_t(y * 256 + x) * 4];
            p[0] = uint8_t(40 + f * 27 + hueShift);
            p[1] = uint8_t(200 - f * 20);
            p[2] = uint8_t(90 + (f % 3) * 50 - hueShift / 2);
            p[3] = uint8_t(a * 255.f);
        }
    eng::Image image;
    image.initWithRawData(std::move(px), 256, 32, 4);
    return eng::TextureCache::getInstance()->addImage(image, key);
}

eng::Sprite* placedSprite(eng::Texture2D* texture, int i) {
    eng::Sprite* s = eng::Sprite::createWithTexture(texture, eng::Rect(float((i % 8) * 32), 0, 32, 32));
    s->setPosition(float((i * 37) % WIDTH), float((i * 53) % HEIGHT));
    s->setRotation(float(i % 360));
    return s;
}

enum class Kind { OneSheet, TwoSheets, WithLabels };

// The scene's sprites, in drawing order (labels are not moved).
eng::Scene* buildScene(Kind kind, std::vector<eng::Sprite*>& sprites) {
    eng::Texture2D* first = sheet("bench-sheet", 0);
    eng::Texture2D* second = sheet("bench-sheet-2", 30);
    eng::Scene* scene = eng::Scene::create();
    sprites.clear();
    const int count = kind == Kind::WithLabels ? 1800 : SPRITES;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* s = placedSprite(kind == Kind::TwoSheets && i % 2 ? second : first, i);
        scene->addChild(s);
        sprites.push_back(s);
        // A label after every ninth sprite: 200 of them.
        if (kind == Kind::WithLabels && i % 9 == 8) {
            eng::Label* label = eng::Label::createWithTTF("Wave " + std::to_string(i / 9), "font/ARIAL_1.TTF", 16);
            if (!label) continue;
            label->setTextColor(eng::Color4B(255, 240, 200, 255));
            label->setPosition(float((i * 41) % WIDTH), float((i * 29) % HEIGHT));
            scene->addChild(label);
        }
    }
    return scene;
}

void moveSprites(std::vector<eng::Sprite*>& sprites, float t) {
    for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i]->setPosition(float((int(i) * 37) % WIDTH) + 20.f * std::sin(t + float(i)),
                                float((int(i) * 53) % HEIGHT));
}

// One off-screen surface with the director drawing into it.
struct Bench {
    eng::gles::OffscreenSurface surface;
    bool ok = false;
    Bench() {
        eng::gles::EglOffscreenContext::preferSoftwareRendering();
        if (!surface.create(WIDTH, HEIGHT)) return;
        eng::FileUtils::getInstance()->addSearchPath(VIGILOR_BUILD_ASSETS_DIR);
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        eng::GLView* view = eng::GLView::create("bench", eng::Size(WIDTH, HEIGHT));
        view->setDesignResolutionSize(WIDTH, HEIGHT, eng::ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
        director->setRenderer(&surface.renderer());
        ok = true;
    }
    ~Bench() {
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        director->setOpenGLView(nullptr);
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    // Seconds of one frame, drawn to the end, averaged over `frames`.
    static double frameSeconds(std::vector<eng::Sprite*>& sprites, bool moving, int frames, float& t) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) frame(sprites, moving, t);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    }
    static void frame(std::vector<eng::Sprite*>& sprites, bool moving, float& t) {
        if (moving) {
            t += 1.f / 60.f;
            moveSprites(sprites, t);
        }
        eng::Director::getInstance()->step(1.f / 60.f);
        glFinish();  // the frame is drawn, not only submitted
    }
};

void runScene(benchmark::State& state, Kind kind) {
    const bool moving = state.range(0) != 0;
    Bench bench;
    if (!bench.ok) {
        state.SkipWithError("no off-screen OpenGL ES context");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    std::vector<eng::Sprite*> sprites;
    float t = 0;

    // The baseline of the same run: the one-sheet scene's frame time.
    double baseline = 0;
    if (kind != Kind::OneSheet) {
        director->runWithScene(buildScene(Kind::OneSheet, sprites));
        Bench::frameSeconds(sprites, moving, 5, t);
        baseline = Bench::frameSeconds(sprites, moving, 40, t);
        director->replaceScene(buildScene(kind, sprites));
    } else {
        director->runWithScene(buildScene(kind, sprites));
    }
    Bench::frameSeconds(sprites, moving, 3, t);

    double seconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Bench::frame(sprites, moving, t);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const auto& stats = bench.surface.renderer().getLastFrameStats();
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["nodes"] = double(stats.nodesDrawn);
    if (baseline > 0 && frames > 0) state.counters["frame_vs_one_sheet"] = seconds / double(frames) / baseline;
}

void BM_SpritesOfOneSheet(benchmark::State& state) { runScene(state, Kind::OneSheet); }
void BM_SpritesAlternatingTwoSheets(benchmark::State& state) { runScene(state, Kind::TwoSheets); }
void BM_SpritesWithLabelsInterleaved(benchmark::State& state) { runScene(state, Kind::WithLabels); }

BENCHMARK(BM_SpritesOfOneSheet)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesAlternatingTwoSheets)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesWithLabelsInterleaved)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);

}  // namespace
