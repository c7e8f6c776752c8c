#include "engine/gles/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/gles/GLTexture.h"
#include "engine/gles/NodeDrawers.h"
#include "engine/grid/NodeGrid.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace eng::gles {

namespace {
// Indices are 16-bit: a batch holds at most this many vertices.
constexpr size_t MAX_BATCH_VERTICES = 65536;
// Versions of projections are unique across renderers.
uint64_t g_projectionVersions = 0;
}  // namespace

const char* recreationStepName(RecreationStep step) {
    switch (step) {
        case RecreationStep::InvalidateStateCache: return "invalidate GL state cache";
        case RecreationStep::ReloadDefaultPrograms: return "reload default programs";
        case RecreationStep::ProgramsReloadedHook: return "link application programs";
        case RecreationStep::ReinitPrimitives: return "re-initialise primitive drawing";
        case RecreationStep::ReloadTextures: return "reload textures";
        case RecreationStep::DispatchRecreatedEvent: return "dispatch renderer-recreated event";
        case RecreationStep::SetGLDefaults: return "set GL defaults";
    }
    return "?";
}

GLRenderer::GLRenderer() : _linker(_state) { registerEngineDrawers(*this); }

GLRenderer::~GLRenderer() { shutdown(); }

bool GLRenderer::init() {
    if (_ready) return true;
    if (!glGetString(GL_VERSION)) {
        log("GLRenderer: no current OpenGL ES context");
        return false;
    }
    _previousLinker = Program::getLinker();
    Program::setLinker(&_linker);
    setActiveStateCache(&_state);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (maxTexture > 0) Texture2D::setMaxTextureSize(maxTexture);
    _pages.setPageSize(std::min(4096, maxTexture > 0 ? int(maxTexture) : 2048));
    _state.invalidate();
    createPrimitiveBuffers();
    createPrivateStates();
    if (!_whitePicture) {
        // Large enough that filtering at its centre reads only white.
        _whitePicture = new Texture2D();
        if (!_whitePicture->initWithData(std::vector<uint8_t>(4 * 4 * 3, 255), PixelFormat::RGB888, 4, 4, false)) {
            _whitePicture->release();
            _whitePicture = nullptr;
        }
    }
    setGLDefaults();
    _ready = true;
    return true;
}

void GLRenderer::shutdown() {
    if (!_ready) return;
    _batches.clear();
    _batchesUsed = 0;
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
    _gridTargets.clear();
    _gridTargetsInUse.clear();
    _pages.release();
    releasePrivateStates();
    if (_whitePicture) _whitePicture->release();
    _whitePicture = nullptr;
    if (Program::getLinker() == &_linker) Program::setLinker(_previousLinker);
    setActiveStateCache(nullptr);
    _ready = false;
}

void GLRenderer::setScreenTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
    _screenFramebuffer = framebuffer;
    _screenWidth = widthPixels;
    _screenHeight = heightPixels;
}

void GLRenderer::createPrimitiveBuffers() {
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
}

void GLRenderer::setGLDefaults() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    _glScissor = -1;
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _state.invalidate();
    _state.blendFunc(blend::ONE, blend::ONE_MINUS_SRC_ALPHA);
}

ProgramState* GLRenderer::defaultTextureState() {
    if (_inFrame && _frameTextureState) return _frameTextureState;
    return ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
}

ProgramState* GLRenderer::defaultColorState() {
    if (_inFrame && _frameColorState) return _frameColorState;
    return ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_COLOR_NO_MVP);
}

// --- frames -------------------------------------------------------------------

void GLRenderer::computeViewport() {
    const GLView* view = Director::getInstance()->getOpenGLView();
    const int w = _screenWidth, h = _screenHeight;
    Size design{float(w), float(h)};
    float vw = float(w), vh = float(h);
    if (view && view->getDesignResolutionSize().width > 0 && view->getDesignResolutionSize().height > 0 &&
        view->getFrameSize().width > 0 && view->getFrameSize().height > 0) {
        design = view->getDesignResolutionSize();
        // The framebuffer may have more pixels than the frame has points.
        const float fx = float(w) / view->getFrameSize().width;
        const float fy = float(h) / view->getFrameSize().height;
        vw = design.width * view->getScaleX() * fx;
        vh = design.height * view->getScaleY() * fy;
    }
    _designSize = design;
    _viewportW = int(std::lround(vw));
    _viewportH = int(std::lround(vh));
    // Centred: with the no-border policy the design area overhangs the
    // framebuffer on two sides and what overhangs is cut off.
    _viewportX = int(std::lround((float(w) - vw) / 2.f));
    _viewportY = int(std::lround((float(h) - vh) / 2.f));
    _pixelScaleX = design.width > 0 ? vw / design.width : 1.f;
    _pixelScaleY = design.height > 0 ? vh / design.height : 1.f;

    float* m = _projection;
    for (int i = 0; i < 16; ++i) m[i] = 0.f;
    m[0] = 2.f / design.width;
    m[5] = 2.f / design.height;
    m[10] = -1.f / 1024.f;
    m[12] = -1.f;
    m[13] = -1.f;
    m[15] = 1.f;
    _projectionVersion = ++g_projectionVersions;
}

void GLRenderer::applyViewport() { glViewport(_viewportX, _viewportY, _viewportW, _viewportH); }

void GLRenderer::beginFrame() {
    _stats = FrameStats();
    ++_frame;
    if (!_ready) return;
    // Looked up by name once a frame rather than for every draw.
    _inFrame = false;
    _frameTextureState = defaultTextureState();
    _frameColorState = defaultColorState();
    _inFrame = true;
    // Whatever a broken frame left open is closed.
    _clips.clear();
    _clipsOutsideGrid.clear();
    _clipShapes.clear();
    _clipShapesOutsideGrid.clear();
    _skipStencilDraws = false;
    _grids.clear();
    _scissors.clear();
    _scissorIds.clear();
    _scissorRects.clear();
    _drawingStencil = false;
    for (size_t i = 0; i < _gridTargetsInUse.size(); ++i) _gridTargetsInUse[i] = false;
    _pages.beginFrame();
    _currentFramebuffer = _screenFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    _glScissor = -1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    computeViewport();
    glViewport(0, 0, _screenWidth, _screenHeight);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyViewport();
}

void GLRenderer::endFrame() {
    flush();
    _inFrame = false;
    _lastStats = _stats;
}

void GLRenderer::registerDrawer(bool (*isKind)(Node*), NodeDrawer drawer) {
    if (!isKind || !drawer) return;
    _drawers.push_back({isKind, std::move(drawer)});
    _drawerOfClass.clear();
}

const GLRenderer::NodeDrawer* GLRenderer::drawerFor(Node* node) {
    auto it = _drawerOfClass.find(std::type_index(typeid(*node)));
    if (it == _drawerOfClass.end()) {
        // Whether a node is of a kind depends on its class only.
        int found = -1;
        for (size_t i = _drawers.size(); i-- > 0 && found < 0;)
            if (_drawers[i].isKind(node)) found = int(i);
        it = _drawerOfClass.emplace(std::type_index(typeid(*node)), found).first;
    }
    return it->second >= 0 ? &_drawers[size_t(it->second)].draw : nullptr;
}

void GLRenderer::drawNode(Node* node, const AffineTransform& world) {
    if (!node) return;
    const NodeDrawer* drawer = _ready ? drawerFor(node) : nullptr;
    if (drawer) {
        // The stencil of a clip cut on the CPU draws nothing.
        if (!_skipStencilDraws) (*drawer)(*this, node, world);
        ++_stats.nodesDrawn;
        return;
    }
    ++_stats.nodesSkipped;
    const char* kind = typeid(*node).name();
    if (_ready && _reportedKinds.insert(kind).second) log("GLRenderer: no drawing for node kind %s", kind);
}

// --- batching -------------------------------------------------------------------

void GLRenderer::drawQuad(Texture2D* texture, ProgramState* state, const BlendFunc& blend, const Vertex quad[4]) {
    static const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, state, blend, quad, 4, kQuadIndices, 6);
}

namespace {

// Stencil pictures with an alpha threshold: only pixels above it mark the
// stencil (GL ES 2 has no alpha test, so the programs discard).
const char* const ALPHA_TEST_TEXTURE_FRAG = R"(#version 100
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";
const char* const ALPHA_TEST_COLOR_FRAG = R"(#version 100
precision mediump float;
varying vec4 v_fragmentColor;
uniform float u_alphaThreshold;
void main() {
    if (v_fragmentColor.a <= u_alphaThreshold) discard;
    gl_FragColor = v_fragmentColor;
}
)";

// The sprite program over several textures. Sampler arrays take only
// constant indices in GLSL ES 1.00, hence the chain. Slots from 8 on are
// glyphs: straight vertex colour times the texture's alpha, answered
// premultiplied so that they share the sprites' blend function.
const char* const MULTI_TEXTURE_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_texIndex;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_texIndex;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texIndex = a_texIndex;
}
)";

// Attribute indices of the renderer's own programs beyond the four above.
constexpr int ATTRIB_COLOR_SCALE = 4;
constexpr int ATTRIB_TEXT_COLOR = 5;
constexpr int ATTRIB_EFFECT_COLOR = 6;
constexpr const char* ATTRIBUTE_COLOR_SCALE = "a_colorScale";
constexpr const char* ATTRIBUTE_TEXT_COLOR = "a_textColor";
constexpr const char* ATTRIBUTE_EFFECT_COLOR = "a_effectColor";

// What one of the renderer's batch programs reads besides the sprite
// attributes: colour scales (a_colorScale: factor, clamp to alpha, grey), or the
// two colours of outlined glyphs.
std::string batchVertexShader(bool scaled, bool outline) {
    std::string s = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_texIndex;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_texIndex;
)";
    if (scaled) s += "attribute vec3 a_colorScale;\nvarying mediump vec3 v_colorScale;\n";
    if (outline)
        s += "attribute vec4 a_textColor;\nattribute vec4 a_effectColor;\n"
             "varying lowp vec4 v_textColor;\nvarying lowp vec4 v_effectColor;\n";
    s += R"(void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texIndex = a_texIndex;
)";
    if (scaled) s += "    v_colorScale = a_colorScale;\n";
    if (outline) s += "    v_textColor = a_textColor;\n    v_effectColor = a_effectColor;\n";
    s += "}\n";
    return s;
}

// Every slot can cost a texture fetch (the software renderer samples each
// one), so a batch is drawn by the variant with the fewest slots that holds
// its textures, and with only the steps its vertices need.
std::string batchFragmentShader(int slots, bool glyphs, bool scaled, bool outline) {
    std::string s = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying mediump float v_texIndex;
)";
    if (scaled) s += "varying mediump vec3 v_colorScale;\n";
    if (outline) s += "varying vec4 v_textColor;\nvarying vec4 v_effectColor;\n";
    s += "uniform sampler2D u_textures[" + std::to_string(slots) + "];\nvec4 texel(mediump float slot) {\n";
    for (int i = 0; i + 1 < slots; ++i)
        s += "    if (slot < " + std::to_string(i) + ".5) return texture2D(u_textures[" + std::to_string(i) +
             "], v_texCoord);\n";
    s += "    return texture2D(u_textures[" + std::to_string(slots - 1) + "], v_texCoord);\n}\nvoid main() {\n";
    if (outline) {
        // The outline label program's colour, with its uniforms per vertex.
        s += R"(    vec4 t = texel(v_texIndex);
    vec4 color = mix(vec4(v_effectColor.rgb, v_effectColor.a * t.a), v_textColor, t.r);
    gl_FragColor = v_fragmentColor * color;
}
)";
        return s;
    }
    if (glyphs) {
        // Exactly 0 or 1, so mix() answers one of the two colours unchanged.
        s += "    mediump float glyph = step(7.5, v_texIndex);\n    vec4 t = texel(v_texIndex - 8.0 * glyph);\n";
    } else {
        s += "    vec4 t = texel(v_texIndex);\n";
    }
    s += "    vec4 c = v_fragmentColor * t;\n";
    if (scaled)
        s += "    vec3 scaled = c.rgb * v_colorScale.x;\n"
             "    c.rgb = mix(scaled, min(scaled, vec3(c.a)), v_colorScale.y);\n"
             // Exactly 0 or 1: the colour or its luminance, unchanged.
             "    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), v_colorScale.z);\n";
    if (glyphs)
        s += "    float coverage = v_fragmentColor.a * t.a;\n"
             "    c = mix(c, vec4(v_fragmentColor.rgb * coverage, coverage), glyph);\n";
    s += "    gl_FragColor = c;\n}\n";
    return s;
}

ProgramState* privateState(const char* name, const std::string& vert, const std::string& frag) {
    auto* p = new Program();
    p->setName(name);
    p->bindStandardAttributes();
    p->bindAttribLocation(Program::ATTRIBUTE_NAME_TEX_INDEX, Program::VERTEX_ATTRIB_TEX_INDEX);
    p->bindAttribLocation(ATTRIBUTE_COLOR_SCALE, ATTRIB_COLOR_SCALE);
    p->bindAttribLocation(ATTRIBUTE_TEXT_COLOR, ATTRIB_TEXT_COLOR);
    p->bindAttribLocation(ATTRIBUTE_EFFECT_COLOR, ATTRIB_EFFECT_COLOR);
    p->initWithByteArrays(vert, frag);
    ProgramState* s = ProgramState::create(p);
    p->release();
    if (s) s->retain();
    return s;
}

// Blend functions that draw a fragment over what is under it: with an
// opaque fragment they all answer the fragment itself.
bool isOverBlend(const BlendFunc& b) {
    return b == BlendFunc::ALPHA_PREMULTIPLIED || b == BlendFunc::ALPHA_NON_PREMULTIPLIED || b == BlendFunc::DISABLE;
}

bool touches(const Rect& a, const Rect& b) {
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// How far back a draw may look for a batch to join, and how many draws of
// the batches it passes it compares itself with at most.
constexpr size_t LOOKBACK_BATCHES = 16;
constexpr size_t LOOKBACK_DRAWS = 1024;

int slotsIndex(int slots) { return slots <= 1 ? 0 : slots <= 2 ? 1 : slots <= 4 ? 2 : 3; }

}  // namespace

const char* GLRenderer::multiTextureVertexShader() { return MULTI_TEXTURE_VERT; }

void GLRenderer::setTexturePagesEnabled(bool enabled) {
    if (enabled == _pagesEnabled) return;
    flush();
    _pagesEnabled = enabled;
}

void GLRenderer::createPrivateStates() {
    releasePrivateStates();
    _alphaTestTextured =
        privateState("AlphaTest_noMVP", shaders::POSITION_TEXTURE_COLOR_NO_MVP_VERT, ALPHA_TEST_TEXTURE_FRAG);
    _alphaTestColor = privateState("AlphaTestColor_noMVP", shaders::POSITION_COLOR_NO_MVP_VERT, ALPHA_TEST_COLOR_FRAG);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    _maxSlots = std::min(int(units), GLStateCache::MAX_TEXTURE_UNITS);
    // With fewer than two units every batch keeps to one texture.
    if (_maxSlots < 2) return;
    _multiTextureState = multiTextureVariant(_maxSlots, true, false);
    const std::string name = "OutlineGlyphs" + std::to_string(_maxSlots) + "_noMVP";
    _outlineState = privateState(name.c_str(), batchVertexShader(false, true),
                                 batchFragmentShader(_maxSlots, false, false, true));
}

ProgramState* GLRenderer::outlineVariant(int textures) {
    int slots = 1;
    while (slots < textures) slots *= 2;
    if (slots >= _maxSlots) return _outlineState;
    ProgramState*& s = _outlineVariants[slotsIndex(slots)];
    if (!s) {
        const std::string name = "OutlineGlyphs" + std::to_string(slots) + "_noMVP";
        s = privateState(name.c_str(), batchVertexShader(false, true), batchFragmentShader(slots, false, false, true));
    }
    return s;
}

ProgramState* GLRenderer::multiTextureVariant(int textures, bool glyphs, bool scaled) {
    if (textures <= 1 && !glyphs && !scaled) return defaultTextureState();
    int slots = 1;
    while (slots < textures) slots *= 2;
    slots = std::min(slots, _maxSlots);
    ProgramState*& s = _variants[slotsIndex(slots)][(glyphs ? 1 : 0) | (scaled ? 2 : 0)];
    if (!s) {
        const std::string name = "MultiTexture" + std::to_string(slots) + (glyphs ? "Glyphs" : "") +
                                 (scaled ? "Scaled" : "") + "_noMVP";
        s = privateState(name.c_str(), batchVertexShader(scaled, false),
                         batchFragmentShader(slots, glyphs, scaled, false));
    }
    return s;
}

void GLRenderer::releasePrivateStates() {
    for (ProgramState** s : {&_alphaTestTextured, &_alphaTestColor, &_outlineState}) {
        if (*s) (*s)->release();
        *s = nullptr;
    }
    for (auto& row : _variants)
        for (ProgramState*& s : row) {
            if (s) s->release();
            s = nullptr;
        }
    for (ProgramState*& s : _outlineVariants) {
        if (s) s->release();
        s = nullptr;
    }
    _multiTextureState = nullptr;
}

ProgramState* GLRenderer::alphaTestState(bool textured, float threshold) {
    ProgramState* s = textured ? _alphaTestTextured : _alphaTestColor;
    if (s && s->getUniformFloat("u_alphaThreshold", -1.f) != threshold) s->setUniformFloat("u_alphaThreshold", threshold);
    return s;
}

int GLRenderer::textureSlotsOf(ProgramState* state) {
    Program* program = state ? state->getProgram() : nullptr;
    GLProgramHandle* handle = program ? _linker.ensureLinked(*program) : nullptr;
    return handle ? handle->textureSlots : 1;
}

void GLRenderer::drawTriangles(Texture2D* texture, ProgramState* state, const BlendFunc& blend,
                               const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount) {
    if (!state) state = texture ? defaultTextureState() : defaultColorState();
    submit(TextureRef{texture, 0}, state, blend, Extra(), vertices, vertexCount, indices, indexCount);
}

void GLRenderer::drawTrianglesWithGLTexture(GLuint texture, ProgramState* state, const BlendFunc& blend,
                                            const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                            size_t indexCount) {
    if (!state) state = defaultTextureState();
    submit(TextureRef{nullptr, texture}, state, blend, Extra(), vertices, vertexCount, indices, indexCount);
}

namespace {
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}

void GLRenderer::drawCoverageQuad(Texture2D* texture, ProgramState* fallback, const BlendFunc& blend,
                                  const Vertex quad[4]) {
    const bool stencilTest = _drawingStencil && _stencilThreshold < 1.f;
    if (texture && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED && !stencilTest && _multiTextureState &&
        textureSlotsOf(_multiTextureState) >= 2) {
        Extra extra;
        extra.mode = Mode::Coverage;
        submit(TextureRef{texture, 0}, _multiTextureState, BlendFunc::ALPHA_PREMULTIPLIED, extra, quad, 4,
               kQuadIndices, 6);
        return;
    }
    drawQuad(texture, fallback, blend, quad);
}

void GLRenderer::drawOutlineQuad(Texture2D* texture, ProgramState* fallback, const BlendFunc& blend,
                                 const Color4B& text, const Color4B& outline, const Vertex quad[4]) {
    const bool stencilTest = _drawingStencil && _stencilThreshold < 1.f;
    if (texture && !stencilTest && _outlineState && textureSlotsOf(_outlineState) >= 2) {
        Extra extra;
        extra.mode = Mode::Outline;
        extra.text = text;
        extra.effect = outline;
        submit(TextureRef{texture, 0}, _outlineState, blend, extra, quad, 4, kQuadIndices, 6);
        return;
    }
    drawQuad(texture, fallback, blend, quad);
}

void GLRenderer::submit(TextureRef texture, ProgramState* state, const BlendFunc& blend, const Extra& given,
                        const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (!_ready || !state || vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) return;
    if (!_clipShapes.empty()) {
        cutToClip(vertices, vertexCount, indices, indexCount);
        if (_cutIndices.empty()) return;
        // Moved out first: a draw inside the cut one's batch search does not
        // come back here.
        std::vector<Vertex> cutVertices = std::move(_cutVertices);
        std::vector<uint16_t> cutIndices = std::move(_cutIndices);
        std::vector<std::vector<Vec2>> shapes = std::move(_clipShapes);
        _clipShapes.clear();
        submit(texture, state, blend, given, cutVertices.data(), cutVertices.size(), cutIndices.data(),
               cutIndices.size());
        _clipShapes = std::move(shapes);
        _cutVertices = std::move(cutVertices);
        _cutIndices = std::move(cutIndices);
        return;
    }
    Extra extra = given;
    if (_drawingStencil && _stencilThreshold < 1.f) {
        state = alphaTestState(!texture.empty(), _stencilThreshold);
        if (!state) return;
        extra = Extra();
    }
    // Plain colour (layers, shapes) is the sprite program over a white
    // picture: the same colour, times exactly 1, in the sprites' batches.
    if (texture.empty() && _pagesEnabled && !_drawingStencil && _whitePicture && state == defaultColorState() &&
        state->getUniforms().empty() && _multiTextureState && textureSlotsOf(_multiTextureState) >= 2) {
        _whiteVertices.assign(vertices, vertices + vertexCount);
        for (Vertex& v : _whiteVertices) v.u = v.v = 0.5f;
        vertices = _whiteVertices.data();
        texture = TextureRef{_whitePicture, 0};
        state = defaultTextureState();
    }
    // The built-in sprite program, untouched by uniforms, is drawn by the
    // program that samples several textures, and so are programs that
    // declare a colour scale it can apply per vertex; other programs do so
    // when they declare the texture index and sampler array.
    int slots = 1;
    if (!texture.empty()) {
        const int multi = _multiTextureState ? textureSlotsOf(_multiTextureState) : 1;
        Program* program = state->getProgram();
        if (state == _multiTextureState || state == _outlineState) {
            slots = textureSlotsOf(state);
        } else if (multi >= 2 && state == defaultTextureState() && state->getUniforms().empty()) {
            state = _multiTextureState;
            slots = multi;
        } else if (multi >= 2 && program && program->getColorScale().declared && texture.texture &&
                   _linker.ensureLinked(*program)) {
            // (A program that does not link draws nothing, as any other.)
            const Program::ColorScale& cs = program->getColorScale();
            extra.scale = cs.factor;
            if (!cs.factorUniform.empty()) {
                const UniformValue* u = state->getUniform(cs.factorUniform);
                if (u && u->count == 1) extra.scale = u->v[0];
            }
            extra.clampToAlpha = cs.clampToAlpha ? 1.f : 0.f;
            extra.grey = cs.grey ? 1.f : 0.f;
            // A factor of 1 held at alpha leaves premultiplied colours (and
            // opaque ones) as they are: a plain sprite.
            if (extra.scale == 1.f && extra.clampToAlpha != 0.f) {
                // Premultiplied colours, or opaque ones, are at most alpha.
                bool identity = texture.texture->hasPremultipliedAlpha() || !texture.texture->hasAlpha();
                for (size_t i = 0; i < vertexCount && identity && !texture.texture->hasPremultipliedAlpha(); ++i)
                    identity = vertices[i].a == 255;
                if (identity) extra.clampToAlpha = 0.f;
            }
            state = _multiTextureState;
            slots = multi;
        } else {
            slots = textureSlotsOf(state);
        }
    }
    // Opaque: every fragment has alpha 1, so any over-blend answers the same.
    bool opaque = extra.mode == Mode::Plain && texture.texture && !texture.texture->hasAlpha() && isOverBlend(blend);
    // The renderer's own programs read pictures from the texture pages, the
    // texture coordinates mapped into the picture's place there (only those
    // inside the picture: clamping beyond it is the picture's own texture's).
    // Alpha pictures go in as coverage (white, premultiplied): only coverage
    // quads read them from a page.
    if (_pagesEnabled && texture.texture && (state == _multiTextureState || state == _outlineState) &&
        (texture.texture->getPixelFormat() == PixelFormat::A8) == (extra.mode == Mode::Coverage)) {
        bool inside = true;
        for (size_t i = 0; i < vertexCount && inside; ++i)
            inside = vertices[i].u >= 0.f && vertices[i].u <= 1.f && vertices[i].v >= 0.f && vertices[i].v <= 1.f;
        TexturePages::Place place;
        if (inside && _pages.place(texture.texture, place)) {
            const float size = float(_pages.pageSize());
            _pagedVertices.assign(vertices, vertices + vertexCount);
            for (Vertex& v : _pagedVertices) {
                v.u = (float(place.x) + v.u * float(place.width)) / size;
                v.v = (float(place.y) + v.v * float(place.height)) / size;
                if (extra.mode == Mode::Coverage) {
                    v.r = uint8_t((v.r * v.a + 127) / 255);
                    v.g = uint8_t((v.g * v.a + 127) / 255);
                    v.b = uint8_t((v.b * v.a + 127) / 255);
                }
            }
            if (extra.mode == Mode::Coverage) extra.mode = Mode::Plain;
            vertices = _pagedVertices.data();
            texture = TextureRef{nullptr, place.page};
        }
    }
    BatchKey key;
    key.state = state;
    key.blend = blend;
    key.multi = slots >= 2;
    if (!key.multi) key.single = texture;

    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (v.a != 255) opaque = false;
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const Rect bounds(x0, y0, x1 - x0, y1 - y0);
    const bool measurable = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
    // A pixel is drawn when its centre is covered: a draw whose bounds reach
    // less than half a pixel past a cut covers no centre beyond it (a
    // quarter pixel is left for rounding), so the cut changes nothing of it.
    constexpr float slack = 0.25f;
    const float px0 = float(_viewportX) + x0 * _pixelScaleX, px1 = float(_viewportX) + x1 * _pixelScaleX;
    const float py0 = float(_viewportY) + y0 * _pixelScaleY, py1 = float(_viewportY) + y1 * _pixelScaleY;
    auto within = [&](int id) {
        const PixelRect& s = _scissorRects[size_t(id)];
        return measurable && px0 >= float(s.x0) - slack && px1 <= float(s.x1) + slack &&
               py0 >= float(s.y0) - slack && py1 <= float(s.y1) + slack;
    };
    if (!_scissorIds.empty()) {
        const int id = _scissorIds.back();
        const PixelRect& s = _scissorRects[size_t(id)];
        if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
        if (measurable && (px1 <= float(s.x0) + slack || px0 >= float(s.x1) - slack ||
                           py1 <= float(s.y0) + slack || py0 >= float(s.y1) - slack))
            return;  // wholly outside: the scissor would drop all of it
        if (!within(id)) key.scissor = id;
    }

    auto slotIn = [&](const Batch& b) {
        if (!key.multi) return 0;
        for (int i = 0; i < b.slotCount; ++i)
            if (b.slots[i] == texture) return i;
        return b.slotCount < slots ? b.slotCount : -1;
    };
    auto fits = [&](const Batch& b) {
        if (b.key.state != key.state || b.key.multi != key.multi || !(b.key.single == key.single)) return false;
        // A draw the cut leaves whole may join a batch that is cut.
        if (b.key.scissor != key.scissor && (key.scissor >= 0 || !within(b.key.scissor))) return false;
        if (b.vertices.size() + vertexCount > MAX_BATCH_VERTICES) return false;
        if (!(b.key.blend == blend) && !(isOverBlend(b.key.blend) && isOverBlend(blend) && (opaque || b.opaque)))
            return false;
        return slotIn(b) >= 0;
    };
    int target = -1;
    size_t compared = 0;
    for (size_t i = _batchesUsed; i-- > 0;) {
        Batch& b = _batches[i];
        if (fits(b)) {
            target = int(i);
            break;
        }
        // Drawn before the batches after it: it must not overlap them.
        if (!measurable || _batchesUsed - i >= LOOKBACK_BATCHES || touches(b.bounds, bounds)) {
            bool overlaps = !measurable || _batchesUsed - i >= LOOKBACK_BATCHES;
            for (size_t k = 0; !overlaps && k < b.rects.size(); ++k) overlaps = touches(b.rects[k], bounds);
            compared += b.rects.size();
            if (overlaps || compared > LOOKBACK_DRAWS) break;
        }
    }
    if (texture.texture && !ensureTextureUploaded(texture.texture, _state))
        return;  // no pixels or a format GL cannot take: nothing to draw
    if (target < 0) {
        if (_batchesUsed == _batches.size()) _batches.emplace_back();
        Batch& b = _batches[_batchesUsed++];
        b.key = key;
        b.slotCount = 0;
        b.hasCoverage = b.hasScale = false;
        b.opaque = true;
        b.bounds = bounds;
        target = int(_batchesUsed - 1);
    }
    Batch& b = _batches[size_t(target)];
    int slot = slotIn(b);
    if (slot == b.slotCount) b.slots[b.slotCount++] = texture;
    if (!(b.key.blend == blend) && b.opaque) b.key.blend = blend;  // what it holds looks the same either way
    b.opaque = b.opaque && opaque;
    if (extra.mode == Mode::Coverage) b.hasCoverage = true;
    if (extra.scale != 1.f || extra.clampToAlpha != 0.f || extra.grey != 0.f) b.hasScale = true;
    b.bounds = b.rects.empty() ? bounds : unite(b.bounds, bounds);
    b.rects.push_back(bounds);

    const float texIndex = float(slot + (extra.mode == Mode::Coverage ? COVERAGE_SLOTS : 0));
    const size_t base = b.vertices.size();
    b.vertices.resize(base + vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        BatchVertex& out = b.vertices[base + i];
        out.v = vertices[i];
        out.texIndex = texIndex;
        out.scale = extra.scale;
        out.clampToAlpha = extra.clampToAlpha;
        out.grey = extra.grey;
        if (extra.mode == Mode::Outline) {
            const Color4B& t = extra.text;
            const Color4B& e = extra.effect;
            out.text[0] = t.r, out.text[1] = t.g, out.text[2] = t.b, out.text[3] = t.a;
            out.effect[0] = e.r, out.effect[1] = e.g, out.effect[2] = e.b, out.effect[3] = e.a;
        }
    }
    for (size_t i = 0; i < indexCount; ++i) {
        // An index outside the given vertices would read another node's.
        const uint16_t index = indices[i] < vertexCount ? indices[i] : 0;
        b.indices.push_back(uint16_t(base + index));
    }
}


bool GLRenderer::applyProgram(ProgramState* state) {
    Program* program = state->getProgram();
    if (!program) return false;
    GLProgramHandle* handle = _linker.ensureLinked(*program);
    if (!handle) return false;
    _state.useProgram(handle->program());
    if (handle->lastProjectionVersion != _projectionVersion) {
        // Vertices arrive in design space, so the model-view part is the
        // identity and both matrices are the projection.
        if (handle->locationP >= 0) glUniformMatrix4fv(handle->locationP, 1, GL_FALSE, _projection);
        if (handle->locationMVP >= 0) glUniformMatrix4fv(handle->locationMVP, 1, GL_FALSE, _projection);
        handle->lastProjectionVersion = _projectionVersion;
    }
    if (handle->lastState != state || handle->lastStateVersion != state->getVersion() || handle->lastFrame != _frame) {
        for (const auto& [name, value] : state->getUniforms()) {
            const GLint location = handle->uniformLocation(name);
            if (location < 0) continue;
            switch (value.count) {
                case 1: glUniform1f(location, value.v[0]); break;
                case 2: glUniform2f(location, value.v[0], value.v[1]); break;
                case 3: glUniform3f(location, value.v[0], value.v[1], value.v[2]); break;
                case 4: glUniform4f(location, value.v[0], value.v[1], value.v[2], value.v[3]); break;
                default: break;
            }
        }
        handle->lastState = state;
        handle->lastStateVersion = state->getVersion();
        handle->lastFrame = _frame;
    }
    return true;
}

void GLRenderer::flush() {
    if (_batchesUsed > 0) _pages.uploadPending(_state);
    for (size_t i = 0; i < _batchesUsed; ++i) {
        Batch& b = _batches[i];
        if (!b.vertices.empty() && !b.indices.empty()) sendBatch(b);
        b.vertices.clear();
        b.indices.clear();
        b.rects.clear();
        b.slotCount = 0;
    }
    _batchesUsed = 0;
}

void GLRenderer::sendBatch(Batch& b) {
    const BatchKey& key = b.key;
    // The renderer's own batches go out with the smallest program that
    // holds them; one texture without glyphs or scales is the built-in
    // sprite program, which ignores the texture index.
    ProgramState* program = key.state;
    if (key.state == _multiTextureState) program = multiTextureVariant(b.slotCount, b.hasCoverage, b.hasScale);
    if (key.state == _outlineState) program = outlineVariant(b.slotCount);
    bool outline = key.state == _outlineState;
    bool scaled = key.state == _multiTextureState && b.hasScale;
    if (_plainProbe && (outline || key.state == _multiTextureState)) {
        program = defaultTextureState();
        outline = scaled = false;
    }
    if (!applyProgram(program)) return;
    // Uploads bind on unit 0, so every texture is up to date before the
    // units are bound.
    GLuint names[GLStateCache::MAX_TEXTURE_UNITS] = {};
    for (int i = 0; i < b.slotCount; ++i)
        names[i] = b.slots[i].texture ? ensureTextureUploaded(b.slots[i].texture, _state) : b.slots[i].glTexture;
    if (!key.multi && key.single.texture && !names[0]) return;
    if (key.multi) {
        for (int i = b.slotCount - 1; i >= 0; --i) _state.bindTexture2D(names[i], i);
    } else {
        _state.bindTexture2D(b.slotCount > 0 ? names[0] : 0);
    }
    _state.blendFunc(key.blend.src, key.blend.dst);
    setGLScissor(key.scissor);
    _state.bindArrayBuffer(_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(BatchVertex)), b.vertices.data(),
                 GL_STREAM_DRAW);
    _state.bindElementBuffer(_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(uint16_t)), b.indices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(BatchVertex);
    const size_t v = offsetof(BatchVertex, v);
    uint32_t attribs = key.multi ? 0xFu : 0x7u;
    if (scaled) attribs |= 1u << ATTRIB_COLOR_SCALE;
    if (outline) attribs |= 1u << ATTRIB_TEXT_COLOR | 1u << ATTRIB_EFFECT_COLOR;
    _state.enableVertexAttribs(attribs);
    glVertexAttribPointer(Program::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(v + offsetof(Vertex, x)));
    glVertexAttribPointer(Program::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(v + offsetof(Vertex, r)));
    glVertexAttribPointer(Program::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(v + offsetof(Vertex, u)));
    if (key.multi)
        glVertexAttribPointer(Program::VERTEX_ATTRIB_TEX_INDEX, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, texIndex)));
    if (scaled)
        glVertexAttribPointer(ATTRIB_COLOR_SCALE, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, scale)));
    if (outline) {
        glVertexAttribPointer(ATTRIB_TEXT_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, text)));
        glVertexAttribPointer(ATTRIB_EFFECT_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(BatchVertex, effect)));
    }
    glDrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++_stats.drawCalls;
    _stats.triangles += b.indices.size() / 3;
}


// --- clipping --------------------------------------------------------------------
//
// Each clipping level owns one stencil bit; a pixel shows at level L when
// the bits of levels 0..L are all set. Inverted levels start with their bit
// set everywhere and the stencil clears it.

void GLRenderer::applyStencilFunction() {
    if (_clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    uint8_t lessOrEqual = 0;
    for (const ClipLevel& c : _clips)
        if (c.active) lessOrEqual |= c.mask;
    if (lessOrEqual == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, lessOrEqual, lessOrEqual);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

std::vector<Vec2> GLRenderer::convexStencilOf(ClippingNode* node, const AffineTransform& world) const {
    auto* stencil = dynamic_cast<DrawNode*>(node->getStencil());
    if (!stencil || node->isInverted() || node->getAlphaThreshold() < 1.f || _drawingStencil) return {};
    if (!stencil->isVisible() || !stencil->getChildren().empty() || stencil->getDisplayedOpacity() == 0) return {};
    const auto& primitives = stencil->getPrimitives();
    if (primitives.size() != 1) return {};
    const DrawNode::Primitive& p = primitives[0];
    using Kind = DrawNode::Primitive::Kind;
    if (p.kind != Kind::Polygon || p.points.size() < 3 || p.fillColor.a <= 0) return {};
    if (p.radius > 0 && p.borderColor.a > 0) return {};
    const AffineTransform at = world.concat(stencil->getNodeToParentTransform());
    std::vector<Vec2> shape;
    for (const Vec2& v : p.points) shape.push_back(at.apply(v));
    // Convex, and turned counter-clockwise.
    double area = 0;
    int turns = 0;
    const size_t n = shape.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = shape[i];
        const Vec2& b = shape[(i + 1) % n];
        const Vec2& c = shape[(i + 2) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
        const double cross = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
        if (cross > 0) turns |= 1;
        if (cross < 0) turns |= 2;
    }
    if (turns == 3 || !std::isfinite(area)) return {};
    // No area (a bar at zero width): the stencil marks no pixel, so the clip
    // lets nothing through.
    if (area == 0) return {shape[0], shape[0], shape[0]};
    if (area < 0) std::reverse(shape.begin(), shape.end());
    return shape;
}

namespace {

// The point of p -> q where the side (sp at p, sq at q) changes sign.
void cutPoint(const Vertex& p, const Vertex& q, double sp, double sq, std::vector<Vertex>& out) {
    auto lerp8 = [](uint8_t a, uint8_t b, double t) { return uint8_t(std::lround(a + (double(b) - a) * t)); };
    const double t = sp / (sp - sq);
    Vertex v;
    v.x = float(p.x + (double(q.x) - p.x) * t);
    v.y = float(p.y + (double(q.y) - p.y) * t);
    v.u = float(p.u + (double(q.u) - p.u) * t);
    v.v = float(p.v + (double(q.v) - p.v) * t);
    v.r = lerp8(p.r, q.r, t);
    v.g = lerp8(p.g, q.g, t);
    v.b = lerp8(p.b, q.b, t);
    v.a = lerp8(p.a, q.a, t);
    out.push_back(v);
}

// Sutherland-Hodgman against one edge: what lies left of a -> b stays.
// Attributes follow linearly, as the rasteriser interpolates them.
void cutAlong(const std::vector<Vertex>& in, const Vec2& a, const Vec2& b, std::vector<Vertex>& out) {
    out.clear();
    const size_t n = in.size();
    auto side = [&](const Vertex& v) {
        return (double(b.x) - a.x) * (double(v.y) - a.y) - (double(b.y) - a.y) * (double(v.x) - a.x);
    };
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = in[i];
        const Vertex& q = in[(i + 1) % n];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // The same point for the edge walked either way, so that two
            // triangles sharing it neither overlap nor leave a gap.
            const bool swap = q.x < p.x || (q.x == p.x && q.y < p.y);
            cutPoint(swap ? q : p, swap ? p : q, swap ? sq : sp, swap ? sp : sq, out);
        }
    }
}

}  // namespace

namespace {
// A clip shape of no area lets nothing through.
bool letsNothingThrough(const std::vector<Vec2>& shape) {
    if (shape.size() < 3) return true;
    double area = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const Vec2& a = shape[i];
        const Vec2& b = shape[(i + 1) % shape.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area == 0;
}
}  // namespace

void GLRenderer::cutToClip(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    _cutVertices.clear();
    _cutIndices.clear();
    const std::vector<Vec2>& shape = _clipShapes.back();
    if (letsNothingThrough(shape)) return;
    std::vector<Vertex> poly, next;
    auto at = [&](uint16_t i) { return vertices[i < vertexCount ? i : 0]; };
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        poly = {at(indices[t]), at(indices[t + 1]), at(indices[t + 2])};
        for (size_t e = 0; e < shape.size() && poly.size() >= 3; ++e) {
            cutAlong(poly, shape[e], shape[(e + 1) % shape.size()], next);
            poly.swap(next);
        }
        if (poly.size() < 3 || _cutVertices.size() + poly.size() > MAX_BATCH_VERTICES) continue;
        const uint16_t base = uint16_t(_cutVertices.size());
        _cutVertices.insert(_cutVertices.end(), poly.begin(), poly.end());
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            _cutIndices.insert(_cutIndices.end(), {base, uint16_t(base + k), uint16_t(base + k + 1)});
    }
}

void GLRenderer::beginStencil(ClippingNode* node, const AffineTransform& world) {
    if (_ready) {
        std::vector<Vec2> shape = convexStencilOf(node, world);
        if (!shape.empty()) {
            // Inside another CPU clip: what both let through.
            if (!_clipShapes.empty()) {
                std::vector<Vertex> poly, next;
                for (const Vec2& p : shape) {
                    Vertex v;
                    v.x = p.x;
                    v.y = p.y;
                    poly.push_back(v);
                }
                const std::vector<Vec2>& outer = _clipShapes.back();
                if (letsNothingThrough(outer)) poly.clear();
                for (size_t e = 0; e < outer.size() && poly.size() >= 3; ++e) {
                    cutAlong(poly, outer[e], outer[(e + 1) % outer.size()], next);
                    poly.swap(next);
                }
                shape.clear();
                for (const Vertex& v : poly) shape.emplace_back(v.x, v.y);
                // Nothing left: a shape that lets nothing through.
                if (shape.size() < 3) shape = {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0)};
            }
            ClipLevel level;
            level.node = node;
            level.cpu = true;
            _clips.push_back(level);
            _clipShapes.push_back(std::move(shape));
            _skipStencilDraws = true;
            return;
        }
    }
    flush();
    ClipLevel level;
    level.node = node;
    size_t used = 0;
    for (const ClipLevel& c : _clips)
        if (c.active) ++used;
    if (!_ready || used >= 8) {
        if (_ready) log("GLRenderer: clipping nested deeper than 8 levels is drawn unclipped");
        _clips.push_back(level);
        _drawingStencil = false;
        applyStencilFunction();
        // The stencil's own pictures must not show.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    level.active = true;
    level.mask = uint8_t(1u << used);
    // Start the level's bit: cleared, or set everywhere when inverted (as
    // far as the open cut lets the clear through).
    applyScissor();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(level.mask);
    glClearStencil(node->isInverted() ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // GL_NEVER lets no fragment reach the colour buffer; the fail operation
    // marks (or, inverted, clears) the level's bit where the stencil draws.
    glStencilFunc(GL_NEVER, level.mask, level.mask);
    glStencilOp(node->isInverted() ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    _clips.push_back(level);
    _drawingStencil = true;
    _stencilThreshold = node->getAlphaThreshold();
}

void GLRenderer::endStencil(ClippingNode*) {
    if (!_clips.empty() && _clips.back().cpu) {
        _skipStencilDraws = false;
        return;
    }
    flush();
    _drawingStencil = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilFunction();
}

void GLRenderer::endClipping(ClippingNode*) {
    if (!_clips.empty() && _clips.back().cpu) {
        _clips.pop_back();
        if (!_clipShapes.empty()) _clipShapes.pop_back();
        _skipStencilDraws = false;
        return;
    }
    flush();
    if (!_clips.empty()) _clips.pop_back();
    applyStencilFunction();
}

// --- scissors ----------------------------------------------------------------------

Rect GLRenderer::designToPixels(const Rect& r) const {
    const float x0 = float(_viewportX) + r.origin.x * _pixelScaleX;
    const float y0 = float(_viewportY) + r.origin.y * _pixelScaleY;
    return Rect(x0, y0, r.size.width * _pixelScaleX, r.size.height * _pixelScaleY);
}

void GLRenderer::setGLScissor(int id) {
    if (id == _glScissor) return;
    _glScissor = id;
    if (id < 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = _scissorRects[size_t(id)];
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0));
}

void GLRenderer::applyScissor() { setGLScissor(_scissorIds.empty() ? -1 : _scissorIds.back()); }

void GLRenderer::pushScissor(const Rect& worldRect) {
    Rect r = designToPixels(worldRect);
    if (!_scissors.empty()) {
        // Inside another cut: only what both let through.
        const Rect& o = _scissors.back();
        const float x0 = std::max(r.origin.x, o.origin.x), y0 = std::max(r.origin.y, o.origin.y);
        const float x1 = std::min(r.origin.x + r.size.width, o.origin.x + o.size.width);
        const float y1 = std::min(r.origin.y + r.size.height, o.origin.y + o.size.height);
        r = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    _scissors.push_back(r);
    // GL cuts to whole pixels: those the rectangle touches.
    PixelRect p;
    p.x0 = int(std::floor(r.origin.x));
    p.y0 = int(std::floor(r.origin.y));
    p.x1 = int(std::ceil(r.origin.x + r.size.width));
    p.y1 = int(std::ceil(r.origin.y + r.size.height));
    _scissorIds.push_back(int(_scissorRects.size()));
    _scissorRects.push_back(p);
}

void GLRenderer::popScissor() {
    if (!_scissors.empty()) _scissors.pop_back();
    if (!_scissorIds.empty()) _scissorIds.pop_back();
}

// --- grids ---------------------------------------------------------------------------
//
// A grid node's subtree is drawn into a picture the size of the window in
// pixels rounded up to powers of two, with the same viewport as the screen,
// then that picture is drawn over the grid's current vertices.

void GLRenderer::beginGrid(NodeGrid* node, const AffineTransform&) {
    flush();
    GridLevel level;
    level.node = node;
    level.previousFramebuffer = _currentFramebuffer;
    level.stencilWasOn = !_clips.empty();
    Grid3D* grid = node->getGrid();
    if (_ready && grid) {
        const int w = int(grid->getTextureSize().width), h = int(grid->getTextureSize().height);
        for (size_t i = 0; i < _gridTargets.size() && !level.target; ++i) {
            RenderTarget* t = _gridTargets[i].get();
            if (!_gridTargetsInUse[i] && t->isValid() && t->width() == w && t->height() == h) {
                level.target = t;
                _gridTargetsInUse[i] = true;
            }
        }
        if (!level.target) {
            auto t = std::make_unique<RenderTarget>();
            if (t->create(w, h)) {
                level.target = t.get();
                _gridTargets.push_back(std::move(t));
                _gridTargetsInUse.push_back(true);
            }
        }
    }
    _grids.push_back(level);
    if (!level.target) return;  // drawn plainly
    _currentFramebuffer = level.target->framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
    setGLScissor(-1);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, level.target->width(), level.target->height());
    glClearColor(0, 0, 0, 0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyViewport();
    // Clipping inside the grid uses the picture's own stencil.
    _clipsOutsideGrid.push_back(std::move(_clips));
    _clips.clear();
    _clipShapesOutsideGrid.push_back(std::move(_clipShapes));
    _clipShapes.clear();
    applyScissor();
}

void GLRenderer::endGrid(NodeGrid* node) {
    flush();
    if (_grids.empty()) return;
    GridLevel level = _grids.back();
    _grids.pop_back();
    if (!level.target) return;
    for (size_t i = 0; i < _gridTargets.size(); ++i)
        if (_gridTargets[i].get() == level.target) _gridTargetsInUse[i] = false;
    _clips = std::move(_clipsOutsideGrid.back());
    _clipsOutsideGrid.pop_back();
    _clipShapes = std::move(_clipShapesOutsideGrid.back());
    _clipShapesOutsideGrid.pop_back();
    _currentFramebuffer = level.previousFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
    applyViewport();
    applyStencilFunction();
    applyScissor();

    Grid3D* grid = node->getGrid();
    if (!grid) return;
    const int cols = int(grid->getGridSize().width), rows = int(grid->getGridSize().height);
    const float tw = grid->getTextureSize().width, th = grid->getTextureSize().height;
    const std::vector<Vec3>& now = grid->getVertices();
    const std::vector<Vec3>& original = grid->getOriginalVertices();
    if (cols <= 0 || rows <= 0 || now.size() != size_t(cols + 1) * size_t(rows + 1) || original.size() != now.size())
        return;
    // Vertices are in picture pixels, which are framebuffer pixels: back to
    // design space for the projection.
    std::vector<Vertex> vertices(now.size());
    for (size_t k = 0; k < now.size(); ++k) {
        Vertex& v = vertices[k];
        v.x = (now[k].x - float(_viewportX)) / _pixelScaleX;
        v.y = (now[k].y - float(_viewportY)) / _pixelScaleY;
        // The picture's first row is its bottom: t grows upwards.
        v.u = original[k].x / tw;
        v.v = original[k].y / th;
    }
    // Rows of cells, as many as fit one batch each.
    std::vector<uint16_t> indices;
    std::vector<Vertex> chunk;
    auto at = [&](int i, int j) { return size_t(i) * size_t(rows + 1) + size_t(j); };
    for (int i = 0; i < cols; ++i) {
        chunk.clear();
        indices.clear();
        for (int j = 0; j <= rows; ++j) {
            chunk.push_back(vertices[at(i, j)]);
            chunk.push_back(vertices[at(i + 1, j)]);
        }
        for (int j = 0; j < rows; ++j) {
            const uint16_t a = uint16_t(j * 2), b = uint16_t(j * 2 + 1), c = uint16_t(j * 2 + 2), d = uint16_t(j * 2 + 3);
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
        drawTrianglesWithGLTexture(level.target->colorTexture(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED,
                                   chunk.data(), chunk.size(), indices.data(), indices.size());
    }
}

// --- context loss ---------------------------------------------------------------

void GLRenderer::onContextLost() {
    _inFrame = false;  // the default programs are made anew
    _glScissor = -2;
    advanceEpoch();
    _state.invalidate();
    _batches.clear();
    _batchesUsed = 0;
    // Gone with the context; deleting them could hit the new context's names.
    _vertexBuffer = _indexBuffer = 0;
    _pages.abandon();
    for (auto& t : _gridTargets) t->abandon();
    _gridTargets.clear();
    _gridTargetsInUse.clear();
}

void GLRenderer::onSurfaceRecreated() {
    auto step = [this](RecreationStep s) {
        if (_observer) _observer(s);
    };
    step(RecreationStep::InvalidateStateCache);
    _state.invalidate();

    step(RecreationStep::ReloadDefaultPrograms);
    ProgramCache::getInstance()->reloadDefaultPrograms();

    step(RecreationStep::ProgramsReloadedHook);
    if (_programsReloadedHook) _programsReloadedHook();

    step(RecreationStep::ReinitPrimitives);
    // Names are still set only when the context survived (onContextLost
    // forgets them); new ones are made either way.
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    createPrimitiveBuffers();
    _state.invalidate();

    step(RecreationStep::ReloadTextures);
    // Textures from files are read again (two-image containers are packed
    // again); every texture is uploaded anew when next drawn, since its GL
    // name belongs to the lost context.
    TextureCache::getInstance()->reloadAllTextures();

    step(RecreationStep::DispatchRecreatedEvent);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);

    step(RecreationStep::SetGLDefaults);
    setGLDefaults();
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (maxTexture > 0) Texture2D::setMaxTextureSize(maxTexture);
}

}  // namespace eng::gles
