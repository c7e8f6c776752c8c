// Renders one of the demo scenes off-screen and writes the frame as a PNG:
//   render-scene [--scene NAME] [--frames N] [--size WxH] [--out FILE]
//                [--assets DIR] [--lose-context-at FRAME] [--list]
// The frame is drawn by Mesa's software renderer through surfaceless EGL;
// no display is needed. --lose-context-at destroys the GL context before
// that frame and rebuilds everything the way a device's surface re-creation
// does.
#include <algorithm>
#include <cstdio>
#include <string>

#include "DemoScenes.h"
#include "ToolCli.h"
#include "Shader/ShaderProgramManager.h"
#include "engine/base/FileUtils.h"
#include "engine/gles/OffscreenSurface.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

const char* const USAGE =
    "usage: render-scene [--scene NAME] [--frames N] [--size WxH] [--out FILE] [--assets DIR]\n"
    "                    [--lose-context-at FRAME] [--list]\n"
    "  --scene NAME            the scene to draw (default battle; --list names them)\n"
    "  --frames N              frames to run before the picture is taken (default 60)\n"
    "  --size WxH              picture size in pixels (default 1024x614)\n"
    "  --out FILE              the PNG to write (default scene.png)\n"
    "  --assets DIR            the asset folder (default the repository's Resources)\n"
    "  --lose-context-at FRAME destroy and rebuild the GL context before that frame\n"
    "  --list                  print the scene names and quit\n"
    "  --help                  this text\n";

const char* const TOOL = "render-scene";

}  // namespace

int main(int argc, char** argv) {
    // Frames are counted from 0, so the -1 in loseAt matches none of them and the context stays
    // alive unless --lose-context-at sets a number.
    std::string scene = "battle", out = "scene.png", assets = VIGILOR_ASSETS_DIR;
    int frames = 60, width = 1024, height = 614, loseAt = -1;
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        // Returns from inside the loop, so options after --list are not looked at and neither
        // assets nor GL are needed.
        if (args.is("--list")) {
            for (const std::string& n : demo::sceneNames()) std::printf("%s\n", n.c_str());
            return toolcli::DONE;
        } else if (args.is("--scene")) {
            scene = args.value();
            const auto& names = demo::sceneNames();
            // The failed() test comes first so that a value args could not deliver is not reported
            // a second time as an unknown scene.
            if (!args.failed() && std::find(names.begin(), names.end(), scene) == names.end())
                args.badValue(scene, "no such scene (--list names them)");
        } else if (args.is("--out")) {
            out = args.value();
        } else if (args.is("--assets")) {
            assets = args.value();
        } else if (args.is("--frames")) {
            frames = int(args.integer(0, 100000));
        } else if (args.is("--lose-context-at")) {
            // Takes effect only for a frame that is run: with --frames 60 the last useful number
            // is 59, and 60 or more changes nothing.
            loseAt = int(args.integer(0, 100000));
        } else if (args.is("--size")) {
            const std::string size = args.value();
            if (!args.failed() && !toolcli::parseSize(size.c_str(), 8192, width, height))
                args.badValue(size, "not a size WxH from 1x1 to 8192x8192");
        } else {
            args.unknown();
        }
    }
    if (args.failed()) return args.usageError();

    if (!toolcli::assetFolderExists(TOOL, assets)) return toolcli::FAILED;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(assets);
    files->addSearchPath(VIGILOR_BUILD_ASSETS_DIR);

    // Has to come before create(), the step that makes the context.
    eng::gles::EglOffscreenContext::preferSoftwareRendering();
    eng::gles::OffscreenSurface surface;
    if (!surface.create(width, height)) {
        std::fprintf(stderr, "render-scene: no off-screen OpenGL ES context\n");
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    // The view has the size of the picture while the design resolution stays fixed, so --size
    // changes the pixels and not the coordinates a scene is laid out in.
    eng::GLView* view = eng::GLView::create("render-scene", eng::Size(float(width), float(height)));
    view->setDesignResolutionSize(demo::DESIGN_WIDTH, demo::DESIGN_HEIGHT, eng::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->setRenderer(&surface.renderer());
    // Linking needs the context that create() made. The hook on the next line runs the same link
    // again after a context loss, because program objects die with their context.
    ShaderProgramManager::getInstance()->link();
    surface.renderer().setProgramsReloadedHook([] { ShaderProgramManager::getInstance()->link(); });

    eng::Scene* s = demo::createScene(scene);
    if (!s) return toolcli::failed(TOOL, "the scene " + scene + " could not be made");
    director->runWithScene(s);
    // Every step advances by the same interval, not by measured time, so 60 frames always stand
    // for 60 intervals however slowly they are drawn.
    const float dt = float(director->getAnimationInterval());
    // With --frames 0 one frame is still drawn, otherwise there would be nothing to save.
    for (int f = 0; f < std::max(frames, 1); ++f) {
        // The loss happens before the step, so the frame with that number is the first one drawn
        // in the rebuilt context.
        if (f == loseAt && !surface.simulateContextLoss()) {
            std::fprintf(stderr, "render-scene: the context did not come back\n");
            return 1;
        }
        director->step(dt);
    }
    const auto& stats = surface.renderer().getLastFrameStats();
    const bool saved = surface.saveScreenshot(out);
    std::printf("%s: %dx%d, %d frame(s), %zu node(s) drawn in %zu draw call(s)%s\n", out.c_str(), width, height,
                std::max(frames, 1), stats.nodesDrawn, stats.drawCalls, saved ? "" : " - NOT WRITTEN");
    if (!saved) std::fprintf(stderr, "render-scene: %s could not be written\n", out.c_str());
    // The director is a singleton and outlives this function, while the renderer belongs to the
    // local surface. The director is ended first, while it can still reach both, and then both
    // pointers are cleared so that none is left to a destroyed renderer.
    director->end();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    return saved ? toolcli::DONE : toolcli::FAILED;
}
