/*
 * Turns engine programs into GL programs and keeps each result, good or failed, as a
 * GLProgramHandle in the program's renderer slot. link() compiles both stages, binds attributes,
 * links and then has updateUniforms() look up locations and set the samplers. Handles carry the
 * epoch of the context they were made in; one from an earlier epoch is never used or deleted in
 * GL, and ensureLinked() replaces it by linking again. Failures are also kept in a flag until
 * takeError() reports them.
 */
#include "engine/gles/GLProgramLinker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gles/GLState.h"

namespace eng::gles {

// After a context loss the same number may name another program in the new context, so only a
// handle of the current epoch deletes. The state cache forgets the name first: GL may hand it out
// again, and the cache would then take the new program for the one already in use.
GLProgramHandle::~GLProgramHandle() {
    if (_program && _epoch == currentEpoch()) {
        if (GLStateCache* state = activeStateCache()) state->forgetProgram(_program);
        glDeleteProgram(_program);
    }
}

// A location of -1 is cached too, so a missing uniform is asked for only once. Locations hold for
// one link; relinking makes a new handle with an empty map.
GLint GLProgramHandle::uniformLocation(const std::string& name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_program, name.c_str());
    _locations.emplace(name, location);
    return location;
}

GLuint GLProgramLinker::compile(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zero byte, so info.data() is a valid empty string even when the driver reports
    // no log.
    std::vector<char> info(size_t(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(info.size()), nullptr, info.data());
    _lastFailure = info.data();
    log("Program %s: %s shader does not compile: %s", name.c_str(), stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
        info.data());
    glDeleteShader(shader);
    return 0;
}

bool GLProgramLinker::link(Program& program) {
    // Dropping the old handle deletes its GL program, so after a failed relink the earlier version
    // is not drawn either.
    program.setRendererHandle(nullptr);
    GLuint vertex = compile(GL_VERTEX_SHADER, program.getVertexSource(), program.getName());
    // Skipped when the vertex stage failed, which leaves that stage's message in _lastFailure.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, program.getFragmentSource(), program.getName()) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        markFailed(program);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    bool texIndexBound = false, texIndexSlotTaken = false;
    // Bindings take effect only at the next link, so all of them precede glLinkProgram.
    for (const auto& [attribute, index] : program.getAttributeBindings()) {
        glBindAttribLocation(id, GLuint(index), attribute.c_str());
        if (attribute == Program::ATTRIBUTE_NAME_TEX_INDEX) texIndexBound = true;
        if (index == Program::VERTEX_ATTRIB_TEX_INDEX) texIndexSlotTaken = true;
    }
    // Harmless for programs without it; lets one that declares it batch
    // across textures without binding it itself.
    if (!texIndexBound && !texIndexSlotTaken)
        glBindAttribLocation(id, GLuint(Program::VERTEX_ATTRIB_TEX_INDEX), Program::ATTRIBUTE_NAME_TEX_INDEX);
    glLinkProgram(id);
    // The program keeps what it needs; the shader objects can go.
    glDetachShader(id, vertex);
    glDetachShader(id, fragment);
    // A shader still attached would only be marked for deletion; detached above, it is freed now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint logLength = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &logLength);
        std::vector<char> info(size_t(logLength > 0 ? logLength : 1), '\0');
        glGetProgramInfoLog(id, GLsizei(info.size()), nullptr, info.data());
        _lastFailure = info.data();
        log("Program %s: link failed: %s", program.getName().c_str(), info.data());
        glDeleteProgram(id);
        markFailed(program);
        return false;
    }
    // The handle goes in before updateUniforms(), which fetches it from the program.
    program.setRendererHandle(std::make_unique<GLProgramHandle>(id, currentEpoch()));
    updateUniforms(program);
    return true;
}

void GLProgramLinker::updateUniforms(Program& program) {
    auto* handle = dynamic_cast<GLProgramHandle*>(program.getRendererHandle());
    if (!handle || handle->epoch() != currentEpoch()) return;
    handle->locationP = handle->uniformLocation(Program::UNIFORM_NAME_P_MATRIX);
    handle->locationMVP = handle->uniformLocation(Program::UNIFORM_NAME_MVP_MATRIX);
    handle->locationSampler = handle->uniformLocation(Program::UNIFORM_NAME_SAMPLER);
    // No state is null and projection versions count from 1, so the renderer sends the uniforms
    // and the matrix again at the next use.
    handle->lastState = nullptr;
    handle->lastProjectionVersion = 0;
    if (handle->locationSampler >= 0) {
        // glUniform calls write to the program in use; going through the cache keeps its record
        // right.
        _state.useProgram(handle->program());
        glUniform1i(handle->locationSampler, 0);
    }
    // Several textures per draw: the vertex attribute at its index and the
    // sampler array, element i reading texture unit i.
    handle->textureSlots = 1;
    // The answer is -1 when the program has no such active attribute, and it then stays at one
    // texture.
    if (glGetAttribLocation(handle->program(), Program::ATTRIBUTE_NAME_TEX_INDEX) == Program::VERTEX_ATTRIB_TEX_INDEX) {
        GLint uniforms = 0;
        glGetProgramiv(handle->program(), GL_ACTIVE_UNIFORMS, &uniforms);
        const std::string arrayName = std::string(Program::UNIFORM_NAME_SAMPLERS) + "[0]";
        for (GLint i = 0; i < uniforms; ++i) {
            char name[64] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(handle->program(), GLuint(i), sizeof(name), nullptr, &size, &type, name);
            // Drivers may report an array as "name[0]" or as the bare name; both are accepted.
            if (type != GL_SAMPLER_2D || (arrayName != name && std::string(Program::UNIFORM_NAME_SAMPLERS) != name))
                continue;
            GLint units = 0;
            glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
            // The smallest of the array size, the hardware units and the cache's limit. With an
            // array of 8 and 4 units, slots is 4 and the elements get units 0, 1, 2, 3. Below 2
            // the program keeps textureSlots at 1.
            const int slots = std::min({int(size), int(units), GLStateCache::MAX_TEXTURE_UNITS});
            if (slots < 2) break;
            std::vector<GLint> unitOf(static_cast<size_t>(slots));
            for (int k = 0; k < slots; ++k) unitOf[size_t(k)] = k;
            _state.useProgram(handle->program());
            glUniform1iv(glGetUniformLocation(handle->program(), arrayName.c_str()), slots, unitOf.data());
            handle->textureSlots = slots;
            break;
        }
    }
}

void GLProgramLinker::reset(Program& program) {
    program.setRendererHandle(nullptr);
}

// A GL error takes precedence and clears the flag as well, so a failed link is not reported a
// second time. With no GL error pending, a failed link answers GL_INVALID_OPERATION once and 0 on
// the next call.
uint32_t GLProgramLinker::takeError() {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        _failed = false;
        return error;
    }
    if (_failed) {
        _failed = false;
        return GL_INVALID_OPERATION;
    }
    return 0;
}

// The marker is a handle with program 0: its destructor deletes nothing, and ensureLinked()
// answers nullptr for it until the epoch changes or the program is linked again.
void GLProgramLinker::markFailed(Program& program) {
    _failed = true;
    // Remembered for this context, so a broken program is not compiled again
    // on every draw.
    program.setRendererHandle(std::make_unique<GLProgramHandle>(0, currentEpoch()));
}

GLProgramHandle* GLProgramLinker::ensureLinked(Program& program) {
    auto* handle = dynamic_cast<GLProgramHandle*>(program.getRendererHandle());
    if (handle && handle->epoch() == currentEpoch()) return handle->program() ? handle : nullptr;
    // Linked headless (before the renderer ran) or in a lost context.
    if (program.getVertexSource().empty() || program.getFragmentSource().empty()) return nullptr;
    if (!program.link()) return nullptr;
    // Fetched again because linking replaced the handle, so the earlier pointer no longer holds.
    // The cast answers null if the slot holds another kind of handle.
    handle = dynamic_cast<GLProgramHandle*>(program.getRendererHandle());
    return handle && handle->program() ? handle : nullptr;
}

}  // namespace eng::gles
