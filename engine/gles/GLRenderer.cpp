#include "engine/gles/GLRenderer.h"

#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/gles/GLTexture.h"
#include "engine/gles/NodeDrawers.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"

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

GLRenderer::GLRenderer() : _linker(_state) {}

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
    _state.invalidate();
    createPrimitiveBuffers();
    setGLDefaults();
    _ready = true;
    return true;
}

void GLRenderer::shutdown() {
    if (!_ready) return;
    _vertices.clear();
    _indices.clear();
    _batchOpen = false;
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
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
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _state.invalidate();
    _state.blendFunc(blend::ONE, blend::ONE_MINUS_SRC_ALPHA);
}

ProgramState* GLRenderer::defaultTextureState() {
    return ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
}

ProgramState* GLRenderer::defaultColorState() {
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
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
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
    _lastStats = _stats;
}

void GLRenderer::drawNode(Node* node, const AffineTransform& world) {
    if (!node) return;
    if (_ready && drawKnownNode(*this, node, world)) {
        ++_stats.nodesDrawn;
        return;
    }
    ++_stats.nodesSkipped;
    const char* kind = typeid(*node).name();
    if (_ready && _reportedKinds.insert(kind).second) log("GLRenderer: no drawing for node kind %s", kind);
}

// --- batching -------------------------------------------------------------------

void GLRenderer::startBatch(const BatchKey& key, size_t vertexCount) {
    if (_batchOpen && key == _batchKey && _vertices.size() + vertexCount <= MAX_BATCH_VERTICES) return;
    flush();
    _batchKey = key;
    _batchOpen = true;
}

void GLRenderer::drawQuad(Texture2D* texture, ProgramState* state, const BlendFunc& blend, const Vertex quad[4]) {
    static const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, state, blend, quad, 4, kQuadIndices, 6);
}

void GLRenderer::drawTriangles(Texture2D* texture, ProgramState* state, const BlendFunc& blend,
                               const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount) {
    if (!_ready || vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) return;
    if (!state) state = texture ? defaultTextureState() : defaultColorState();
    if (!state) return;
    startBatch(BatchKey{texture, state, blend}, vertexCount);
    const size_t base = _vertices.size();
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        // An index outside the given vertices would read another node's.
        const uint16_t index = indices[i] < vertexCount ? indices[i] : 0;
        _indices.push_back(uint16_t(base + index));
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
    if (!_batchOpen) return;
    _batchOpen = false;
    if (_vertices.empty() || _indices.empty()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    const BatchKey key = _batchKey;
    bool drawable = applyProgram(key.state);
    GLuint texture = 0;
    if (drawable && key.texture) {
        texture = ensureTextureUploaded(key.texture, _state);
        drawable = texture != 0;
    }
    if (drawable) {
        _state.bindTexture2D(texture);
        _state.blendFunc(key.blend.src, key.blend.dst);
        _state.bindArrayBuffer(_vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        _state.bindElementBuffer(_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indices.size() * sizeof(uint16_t)), _indices.data(),
                     GL_STREAM_DRAW);
        _state.enableVertexAttribs(0x7u);
        glVertexAttribPointer(Program::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(Program::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(Program::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(_indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++_stats.drawCalls;
        _stats.triangles += _indices.size() / 3;
    }
    _vertices.clear();
    _indices.clear();
}

// --- context loss ---------------------------------------------------------------

void GLRenderer::onContextLost() {
    advanceEpoch();
    _state.invalidate();
    _vertices.clear();
    _indices.clear();
    _batchOpen = false;
    // Gone with the context; deleting them could hit the new context's names.
    _vertexBuffer = _indexBuffer = 0;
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
