#pragma once
// The OpenGL ES 2 renderer. The director's visit hands it every node that
// has something to draw, in drawing order, with the node's world transform;
// it turns each into triangles in design space and batches them: draws that
// follow each other with the same program state and blend function go out in
// one draw call, across up to 8 textures when the program samples several
// (the built-in sprite program does; glyphs join it), else with one texture.
//
// Needs a current context for everything but construction. Textures are
// uploaded when first drawn and again when their pixels change; programs
// linked before the renderer ran (or in a lost context) are linked on first
// use.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/gles/GLProgramLinker.h"
#include "engine/gles/GLState.h"
#include "engine/gles/RenderTarget.h"
#include "engine/gles/TexturePages.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ClippingRenderer.h"
#include "engine/render/GridRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScissorRenderer.h"

namespace eng {
class Node;
class Program;
class ProgramState;
class Texture2D;
}  // namespace eng

namespace eng::gles {

// One vertex as the programs read it: a_position (x, y), a_color (bytes,
// normalised), a_texCoord (u, v; v = 0 at the top row of a picture).
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// The surface re-creation sequence, in the order it runs.
enum class RecreationStep {
    InvalidateStateCache,
    ReloadDefaultPrograms,
    ProgramsReloadedHook,  // the application re-links its own programs here
    ReinitPrimitives,
    ReloadTextures,
    DispatchRecreatedEvent,
    SetGLDefaults,
};
const char* recreationStepName(RecreationStep step);

// Also clips (stencil, inverted, alpha threshold; nested up to 8 deep), draws
// grid nodes through an off-screen picture, and cuts scroll views to their
// rectangle.
class GLRenderer : public Renderer, public ClippingRenderer, public GridRenderer, public ScissorRenderer {
public:
    // The custom event dispatched once the renderer has been rebuilt.
    static constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";

    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Installs the program linker, reads the context's limits, makes the
    // vertex buffers and sets the GL defaults. False when the context is not
    // usable.
    bool init();
    // Drops the renderer's GL objects and uninstalls the linker.
    void shutdown();
    bool isReady() const { return _ready; }

    // Where frames are drawn: a framebuffer (0 for a window's) and its size
    // in pixels. The design area is fitted into it with the director's view.
    void setScreenTarget(GLuint framebuffer, int widthPixels, int heightPixels);
    GLuint getScreenFramebuffer() const { return _screenFramebuffer; }
    int getScreenWidth() const { return _screenWidth; }
    int getScreenHeight() const { return _screenHeight; }
    void setClearColor(const Color4F& color) { _clearColor = color; }

    void beginFrame() override;
    // Hands the node to the drawer of its kind (see registerDrawer); a node
    // of a kind without one is counted as skipped.
    void drawNode(Node* node, const AffineTransform& worldTransform) override;
    void endFrame() override;

    // --- drawers -------------------------------------------------------------
    // How one kind of node becomes triangles, through the calls below.
    using NodeDrawer = std::function<void(GLRenderer& renderer, Node* node, const AffineTransform& world)>;
    // Nodes of class T, and of classes derived from it, are drawn by
    // `drawer`; of two kinds a node is of, the one registered later draws it
    // (so a kind of the game can take over from an engine one). The engine's
    // node kinds are registered on construction (NodeDrawers.h).
    template <class T>
    void registerDrawer(std::function<void(GLRenderer&, T*, const AffineTransform&)> drawer) {
        registerDrawer([](Node* node) { return dynamic_cast<T*>(node) != nullptr; },
                       [drawer = std::move(drawer)](GLRenderer& r, Node* node, const AffineTransform& world) {
                           drawer(r, static_cast<T*>(node), world);
                       });
    }
    void registerDrawer(bool (*isKind)(Node* node), NodeDrawer drawer);

    // --- what node drawers submit; vertices are in design space -----------
    // A quad: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, ProgramState* state, const BlendFunc& blend, const Vertex quad[4]);
    void drawTriangles(Texture2D* texture, ProgramState* state, const BlendFunc& blend, const Vertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // The same with a texture that lives only on the GPU (a grid's picture).
    void drawTrianglesWithGLTexture(GLuint texture, ProgramState* state, const BlendFunc& blend,
                                    const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                    size_t indexCount);
    // A quad coloured by its straight (not premultiplied) vertex colour with
    // the texture's alpha as coverage: glyphs. With the straight-alpha blend
    // it joins the sprites' batches; otherwise (or while a stencil with an
    // alpha threshold draws) it is drawn with `fallback`, a program that
    // computes the same.
    void drawCoverageQuad(Texture2D* texture, ProgramState* fallback, const BlendFunc& blend, const Vertex quad[4]);
    // A glyph of an outlined page (luminance: the glyph, alpha: glyph and
    // outline) in `text` over `outline`, times the vertex colour, answered
    // straight: what the outline label program computes, with the colours
    // per vertex so that labels of every colour share a batch. Drawn with
    // `fallback` (which has the colours as uniforms) where the renderer's
    // own program cannot.
    void drawOutlineQuad(Texture2D* texture, ProgramState* fallback, const BlendFunc& blend, const Color4B& text,
                         const Color4B& outline, const Vertex quad[4]);
    // Sends the pending batch.
    void flush();

    // --- clipping, grids, scissors -----------------------------------------
    void beginStencil(ClippingNode* node, const AffineTransform& worldTransform) override;
    void endStencil(ClippingNode* node) override;
    void endClipping(ClippingNode* node) override;
    void beginGrid(NodeGrid* node, const AffineTransform& worldTransform) override;
    void endGrid(NodeGrid* node) override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;
    // Framebuffer pixels of a rectangle in design space (the scissor's unit).
    Rect designToPixels(const Rect& designRect) const;

    // The vertex program of the renderer's own multi-texture programs, for
    // game programs that batch across textures (a_texIndex to v_texIndex).
    static const char* multiTextureVertexShader();

    // The shared states of the built-in programs.
    ProgramState* defaultTextureState();  // PositionTextureColor_noMVP
    ProgramState* defaultColorState();    // PositionColor_noMVP

    // --- statistics --------------------------------------------------------
    struct FrameStats {
        size_t drawCalls = 0;
        size_t triangles = 0;
        size_t nodesDrawn = 0;
        size_t nodesSkipped = 0;  // kinds this renderer cannot draw (yet)
    };
    const FrameStats& getLastFrameStats() const { return _lastStats; }
    const FrameStats& getCurrentFrameStats() const { return _stats; }

    // --- context loss --------------------------------------------------------
    // The context is gone: every GL name is stale. Call before making the new
    // context's objects.
    void onContextLost();
    // The surface was created anew (a new context is current): runs the
    // re-creation sequence of RecreationStep, in its order.
    void onSurfaceRecreated();
    void setProgramsReloadedHook(std::function<void()> hook) { _programsReloadedHook = std::move(hook); }
    void setRecreationObserver(std::function<void(RecreationStep)> observer) { _observer = std::move(observer); }

    // Pictures drawn by the renderer's own programs are packed into shared
    // texture pages (on by default); off, each is drawn from its own texture.
    void setTexturePagesEnabled(bool enabled);
    bool texturePagesEnabled() const { return _pagesEnabled; }
    // For measuring what the renderer's own programs cost over the plainest
    // one: on, each of their batches is drawn with the built-in one-texture
    // program from its first texture (the same triangles, a wrong picture).
    void setPlainProgramProbe(bool on) { _plainProbe = on; }

    GLStateCache& state() { return _state; }
    GLProgramLinker& linker() { return _linker; }

    // Design space of the current frame and its place in the framebuffer.
    const Size& getDesignSize() const { return _designSize; }
    // Pixels per design unit in the framebuffer.
    float getPixelScaleX() const { return _pixelScaleX; }
    float getPixelScaleY() const { return _pixelScaleY; }

private:
    // A texture of a batch: an engine texture or a GPU-only one.
    struct TextureRef {
        Texture2D* texture = nullptr;
        GLuint glTexture = 0;
        bool empty() const { return !texture && !glTexture; }
        bool operator==(const TextureRef& o) const { return texture == o.texture && glTexture == o.glTexture; }
    };
    // Draws that may share a draw call. A batch of a program with several
    // texture slots holds up to that many textures, each vertex naming its
    // slot; any other batch holds one texture (`single`).
    struct BatchKey {
        ProgramState* state = nullptr;
        BlendFunc blend;
        bool multi = false;
        TextureRef single;
        int scissor = -1;  // the scissor rectangle it is cut to (index of _scissorRects), or none
        bool operator==(const BatchKey& o) const {
            return state == o.state && blend == o.blend && multi == o.multi && single == o.single &&
                   scissor == o.scissor;
        }
    };
    // A vertex as it goes to the GPU: a_texIndex is the texture's slot, plus
    // COVERAGE_SLOTS for coverage quads; a_colorScale the colour scale of
    // programs that declare one (1, 0: none); a_textColor and a_effectColor
    // the colours of outlined glyphs.
    struct BatchVertex {
        Vertex v;
        float texIndex = 0;
        float scale = 1.f, clampToAlpha = 0.f, grey = 0.f;
        uint8_t text[4] = {0, 0, 0, 0};
        uint8_t effect[4] = {0, 0, 0, 0};
    };
    static constexpr int COVERAGE_SLOTS = 8;
    enum class Mode { Plain, Coverage, Outline };
    // What goes with each vertex of one submission beyond the vertex itself.
    struct Extra {
        Mode mode = Mode::Plain;
        float scale = 1.f, clampToAlpha = 0.f, grey = 0.f;
        Color4B text, effect;
    };
    void submit(TextureRef texture, ProgramState* state, const BlendFunc& blend, const Extra& extra,
                const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // Texture slots of the state's program (1: one texture per draw).
    int textureSlotsOf(ProgramState* state);
    ProgramState* alphaTestState(bool textured, float threshold);
    // The program of the renderer's own batch of `textures` textures, with
    // what its vertices need.
    ProgramState* multiTextureVariant(int textures, bool glyphs, bool scaled);
    ProgramState* outlineVariant(int textures);
    // Sends one pending batch.
    struct Batch;
    void sendBatch(Batch& batch);
    void createPrivateStates();
    void releasePrivateStates();
    void applyStencilFunction();
    // Sets GL's scissor to the innermost cut open now (what a clear obeys).
    void applyScissor();
    void setGLScissor(int id);

    struct ClipLevel {
        ClippingNode* node = nullptr;
        bool active = false;  // false: too deep, drawn unclipped (or cut on the CPU)
        uint8_t mask = 0;
        // Cut on the CPU: the stencil is one convex shape, so what is drawn
        // inside is cut to it before it is batched, and no stencil is drawn.
        bool cpu = false;
    };
    // The convex shape a stencil of `node` draws, in design space, when it is
    // one convex polygon of a DrawNode; empty otherwise.
    std::vector<Vec2> convexStencilOf(ClippingNode* node, const AffineTransform& world) const;
    // The triangles cut to the innermost CPU clip shape (into _cut*).
    void cutToClip(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    std::vector<std::vector<Vec2>> _clipShapes;  // CPU clips, each inside the one before (counter-clockwise)
    std::vector<std::vector<std::vector<Vec2>>> _clipShapesOutsideGrid;
    bool _skipStencilDraws = false;  // the stencil of a CPU clip is being visited
    TexturePages _pages;
    bool _pagesEnabled = true;
    bool _plainProbe = false;
    std::vector<Vertex> _pagedVertices;
    Texture2D* _whitePicture = nullptr;  // what plain colour is drawn from (texture pages only)
    std::vector<Vertex> _whiteVertices;
    std::vector<Vertex> _cutVertices;
    std::vector<uint16_t> _cutIndices;
    struct GridLevel {
        NodeGrid* node = nullptr;
        RenderTarget* target = nullptr;
        GLuint previousFramebuffer = 0;
        bool stencilWasOn = false;
    };
    std::vector<ClipLevel> _clips;
    std::vector<std::vector<ClipLevel>> _clipsOutsideGrid;
    bool _drawingStencil = false;
    float _stencilThreshold = 1.f;
    std::vector<GridLevel> _grids;
    std::vector<std::unique_ptr<RenderTarget>> _gridTargets;
    std::vector<bool> _gridTargetsInUse;
    // Cuts of scroll views. A draw wholly inside the innermost cut is drawn
    // as it is, one wholly outside is dropped; only one across its edge goes
    // out with the scissor (in a batch keyed by it), so a cut needs no flush.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // framebuffer pixels [x0, x1) x [y0, y1)
    };
    std::vector<Rect> _scissors;       // open cuts, framebuffer pixels, already intersected
    std::vector<int> _scissorIds;      // their rectangles in _scissorRects
    std::vector<PixelRect> _scissorRects;  // every cut opened this frame
    int _glScissor = -2;               // the rectangle GL cuts to now (-1: none, -2: unknown)
    GLuint _currentFramebuffer = 0;
    void setGLDefaults();
    void createPrimitiveBuffers();
    void computeViewport();
    void applyViewport();
    bool applyProgram(ProgramState* state);

    bool _ready = false;
    GLStateCache _state;
    GLProgramLinker _linker;
    ProgramLinker* _previousLinker = nullptr;

    GLuint _screenFramebuffer = 0;
    int _screenWidth = 0;
    int _screenHeight = 0;
    Color4F _clearColor{0.f, 0.f, 0.f, 1.f};

    Size _designSize;
    int _viewportX = 0, _viewportY = 0, _viewportW = 0, _viewportH = 0;
    float _pixelScaleX = 1.f, _pixelScaleY = 1.f;
    float _projection[16] = {};
    uint64_t _projectionVersion = 0;
    uint64_t _frame = 0;

    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    // Draws wait in batches until something changes the GL state (a clip,
    // a scissor, a grid) or the frame ends. A draw joins the latest batch it
    // fits; or an earlier one, when it overlaps nothing drawn in the batches
    // after that one (so what is drawn over what does not change).
    struct Batch {
        BatchKey key;
        TextureRef slots[GLStateCache::MAX_TEXTURE_UNITS];
        int slotCount = 0;
        bool hasCoverage = false;
        bool hasScale = false;
        // Every draw so far covers what is under it (opaque, over-blended),
        // so the batch may take another over-blend.
        bool opaque = true;
        std::vector<BatchVertex> vertices;
        std::vector<uint16_t> indices;
        Rect bounds;              // of every draw
        std::vector<Rect> rects;  // of each draw
    };
    std::vector<Batch> _batches;  // pending, in drawing order
    size_t _batchesUsed = 0;      // the first ones of _batches (kept for their memory)

    FrameStats _stats;
    FrameStats _lastStats;
    std::set<std::string> _reportedKinds;

    // The drawer of a node's class, found once per class.
    const NodeDrawer* drawerFor(Node* node);
    struct Drawer {
        bool (*isKind)(Node*);
        NodeDrawer draw;
    };
    std::vector<Drawer> _drawers;
    std::unordered_map<std::type_index, int> _drawerOfClass;  // -1: none

    // The renderer's own programs, made for each renderer and linked anew in
    // a new context: sprites and glyphs of several textures in one draw, and
    // the stencil's alpha-threshold programs.
    int _maxSlots = 1;
    ProgramState* _multiTextureState = nullptr;  // the largest with glyphs: batches are keyed by it
    // Variants by slots (index: 0 for 1, 1 for 2, 2 for 4, 3 for 8) with
    // coverage glyphs (bit 0) and colour scales (bit 1); made when first used.
    ProgramState* _variants[4][4] = {};
    ProgramState* _outlineState = nullptr;  // outlined glyphs, as many slots as the multi-texture program
    ProgramState* _outlineVariants[4] = {};  // with fewer slots, by slots as _variants
    // The built-in states, looked up at the start of the frame.
    bool _inFrame = false;
    ProgramState* _frameTextureState = nullptr;
    ProgramState* _frameColorState = nullptr;
    ProgramState* _alphaTestTextured = nullptr;
    ProgramState* _alphaTestColor = nullptr;

    std::function<void()> _programsReloadedHook;
    std::function<void(RecreationStep)> _observer;
};

}  // namespace eng::gles
