/*
 * Builds an engine program from two shader stages. read loads the sources and has to come first,
 * because link and reset both build from whatever the source strings hold. link makes a new
 * program object, reset reuses the present one, and both finish in build.
 */
#include "Shader/ShaderProgram.h"

#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"

ShaderProgram::ShaderProgram(std::string name, std::string vshPath, std::string fshPath)
    : _name(std::move(name)), _vshPath(std::move(vshPath)), _fshPath(std::move(fshPath)) {}

ShaderProgram::~ShaderProgram() {
    if (_program) _program->release();
}

std::string ShaderProgram::readStage(const std::string& fileName, const char* builtIn) {
    // An empty name chooses the built-in stage; a named file that is missing gives an empty source
    // and does not fall back to it.
    if (fileName.empty()) return builtIn;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename("shader/" + fileName);
    if (fullPath.empty()) {
        eng::log("ShaderProgram: shader file shader/%s is missing", fileName.c_str());
        return std::string();
    }
    return files->getStringFromFile(fullPath);
}

void ShaderProgram::read() {
    _vertexSource = readStage(_vshPath, eng::shaders::POSITION_TEXTURE_COLOR_VERT);
    _fragmentSource = readStage(_fshPath, eng::shaders::POSITION_TEXTURE_COLOR_FRAG);
}

void ShaderProgram::checkGLError(const char* operation, int line) {
    // Asked for after each build step, so the logged line number points to the step just done.
    const uint32_t error = eng::Program::takeRendererError();
    if (error != 0)
        eng::log("OpenGL error 0x%04X in %s %s %d\n", unsigned(error), "Classes/Shader/ShaderProgram", operation, line);
}

void ShaderProgram::link() {
    // Nodes that were given the previous program keep it through their
    // program states; the manager only lets go of its own reference.
    eng::Program* program = new eng::Program();
    program->setName(_name);
    // The reference gained from new is held in _program until the next link or the destructor
    // releases it. The swap comes before build, which works on _program.
    if (_program) _program->release();
    _program = program;
    build("link");
}

void ShaderProgram::reset() {
    if (!_program) {
        // Nothing to reset before the first link: build it instead.
        link();
        return;
    }
    // The object stays the same, so nodes holding it use the rebuilt program, made from the
    // sources already read.
    _program->reset();
    build("reset");
}

void ShaderProgram::build(const char* operation) {
    _program->initWithByteArrays(_vertexSource, _fragmentSource);
    checkGLError(operation, __LINE__);
    // Attribute bindings take effect only at the next link, so they must come before it.
    _program->bindAttribLocation(eng::Program::ATTRIBUTE_NAME_POSITION, eng::Program::VERTEX_ATTRIB_POSITION);
    _program->bindAttribLocation(eng::Program::ATTRIBUTE_NAME_COLOR, eng::Program::VERTEX_ATTRIB_COLOR);
    _program->bindAttribLocation(eng::Program::ATTRIBUTE_NAME_TEX_COORD, eng::Program::VERTEX_ATTRIB_TEX_COORD);
    checkGLError(operation, __LINE__);
    _program->link();
    checkGLError(operation, __LINE__);
    // Uniform locations exist only once the program is linked.
    _program->updateUniforms();
    checkGLError(operation, __LINE__);
    // Subclasses add their colour description here, after a reset as well as after a link.
    describe(*_program);
}
