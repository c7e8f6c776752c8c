#pragma once
// Compiles and links engine programs for real. Installed as the programs'
// linker while a renderer runs; each linked program keeps its GL program and
// its uniform locations in its renderer slot.
#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/Program.h"

namespace eng::gles {

class GLStateCache;

class GLProgramHandle : public RendererHandle {
public:
    GLProgramHandle(GLuint program, uint32_t epoch) : _program(program), _epoch(epoch) {}
    ~GLProgramHandle() override;
    GLuint program() const { return _program; }
    uint32_t epoch() const { return _epoch; }

    // -1 when the program has no such active uniform.
    GLint uniformLocation(const std::string& name);
    GLint locationP = -1;
    GLint locationMVP = -1;
    GLint locationSampler = -1;
    // Textures one draw can sample (the program's `u_textures[]`, chosen per
    // vertex by `a_texIndex`); 1 for programs of one texture.
    int textureSlots = 1;

    // What was last sent, so that unchanged uniforms are not sent again.
    const ProgramState* lastState = nullptr;
    uint32_t lastStateVersion = 0;
    uint64_t lastProjectionVersion = 0;
    uint64_t lastFrame = 0;

private:
    GLuint _program;
    uint32_t _epoch;
    std::map<std::string, GLint> _locations;
};

class GLProgramLinker : public ProgramLinker {
public:
    explicit GLProgramLinker(GLStateCache& state) : _state(state) {}
    bool link(Program& program) override;
    void updateUniforms(Program& program) override;
    void reset(Program& program) override;
    // glGetError, or GL_INVALID_OPERATION when a compile or link failed since
    // the last call (a failed program is unusable, as GL reports once it is
    // used).
    uint32_t takeError() override;

    // The GL program of `program` in the current context, linking it first
    // when it was linked headless or in a lost context; nullptr when it
    // cannot be linked.
    GLProgramHandle* ensureLinked(Program& program);

    // Compile or link messages of the last failure.
    const std::string& lastFailure() const { return _lastFailure; }

private:
    void markFailed(Program& program);
    GLuint compile(GLenum stage, const std::string& source, const std::string& name);
    GLStateCache& _state;
    bool _failed = false;
    std::string _lastFailure;
};

}  // namespace eng::gles
