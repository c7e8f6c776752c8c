// Frame time of 2,000 sprites from one sheet through the GLES renderer, on
// Mesa's software renderer (surfaceless EGL, off-screen), and the number of
// draw calls the frame takes. Counters: draw_calls, triangles.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "engine/gles/EglContext.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr int SPRITES = 2000;

eng::Texture2D* sheet() {
    // Eight 32 x 32 frames in a 256 x 32 sheet, each a soft disc of its own
    // colour.
    std::vector<uint8_t> px(256 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) {
            const int f = x / 32;
            const float dx = float(x % 32) - 15.5f, dy = float(y) - 15.5f;
            const float a = std::fmax(0.f, std::fmin(1.f, 15.f - std::sqrt(dx * dx + dy * dy)));
            uint8_t* p = &px[size_t(y * 256 + x) * 4];
            p[0] = uint8_t(40 + f * 27);
            p[1] = uint8_t(200 - f * 20);
            p[2] = uint8_t(90 + (f % 3) * 50);
            p[3] = uint8_t(a * 255.f);
        }
    eng::Image image;
    image.initWithRawData(std::move(px), 256, 32, 4);
    return eng::TextureCache::getInstance()->addImage(image, "bench-sheet");
}

void BM_SpritesOfOneSheet(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    eng::gles::EglOffscreenContext::preferSoftwareRendering();
    eng::gles::OffscreenSurface surface;
    if (!surface.create(1024, 614)) {
        state.SkipWithError("no off-screen OpenGL ES context");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView* view = eng::GLView::create("bench", eng::Size(1024, 614));
    view->setDesignResolutionSize(1024, 614, eng::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setRenderer(&surface.renderer());

    eng::Texture2D* texture = sheet();
    eng::Scene* scene = eng::Scene::create();
    std::vector<eng::Sprite*> sprites;
    for (int i = 0; i < SPRITES; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(texture, eng::Rect(float((i % 8) * 32), 0, 32, 32));
        s->setPosition(float((i * 37) % 1024), float((i * 53) % 614));
        s->setRotation(float(i % 360));
        scene->addChild(s);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    director->step(1.f / 60.f);
    glFinish();

    float t = 0;
    for (auto _ : state) {
        if (moving) {
            t += 1.f / 60.f;
            for (int i = 0; i < SPRITES; ++i)
                sprites[size_t(i)]->setPosition(float((i * 37) % 1024) + 20.f * std::sin(t + float(i)),
                                                float((i * 53) % 614));
        }
        director->step(1.f / 60.f);
        glFinish();  // the frame is drawn, not only submitted
    }
    const auto& stats = surface.renderer().getLastFrameStats();
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["sprites"] = double(stats.nodesDrawn);
    director->reset();
    director->setOpenGLView(nullptr);
    eng::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_SpritesOfOneSheet)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);

}  // namespace
