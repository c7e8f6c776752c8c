/*
 * Keeps shader programs and their uniform values as records and hands the real compiling to one
 * process-wide linker, when one is installed. A program goes from sources and attribute bindings
 * through link to updateUniforms; reset takes it back to unlinked but keeps sources and bindings.
 * Each program state holds a reference to its program, and the shared states come from
 * ProgramCache.
 */
#include "engine/render/Program.h"

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"

namespace eng {

namespace {
// Not owned: nothing here deletes it, so it must stay alive until another linker or nullptr is
// set.
ProgramLinker* g_linker = nullptr;
}

void Program::setLinker(ProgramLinker* linker) { g_linker = linker; }
ProgramLinker* Program::getLinker() { return g_linker; }
uint32_t Program::takeRendererError() { return g_linker ? g_linker->takeError() : 0u; }

// The result of the init is dropped, so an empty source shows up only when link returns false. The
// reference goes to the autorelease pool, so a caller that keeps the program must retain it.
Program* Program::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new Program();
    p->initWithByteArrays(vertexSource, fragmentSource);
    p->autorelease();
    return p;
}

bool Program::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    // Runs before the sources change, so the renderer can drop what it built from the old ones.
    // The program then needs a new link.
    if (_linked) reset();
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    return !_vertexSource.empty() && !_fragmentSource.empty();
}

// Only records the pair, replacing an earlier index for the same name. Bind before link, which is
// when the linker is handed the program.
void Program::bindAttribLocation(const std::string& attribute, int index) { _attributes[attribute] = index; }

void Program::bindStandardAttributes() {
    bindAttribLocation(ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    bindAttribLocation(ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR);
    bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD);
}

bool Program::link() {
    // Counts attempts, failed ones included. Clearing the flag next means that a failure leaves
    // the program unlinked, even if it was linked before.
    ++_linkCount;
    _linked = false;
    if (_vertexSource.empty() || _fragmentSource.empty()) {
        log("Program %s: cannot link without %s source", _name.c_str(),
            _vertexSource.empty() ? "a vertex" : "a fragment");
        return false;
    }
    if (g_linker && !g_linker->link(*this)) {
        log("Program %s: link failed", _name.c_str());
        return false;
    }
    _linked = true;
    return true;
}

void Program::updateUniforms() {
    if (_linked && g_linker) g_linker->updateUniforms(*this);
}

void Program::reset() {
    // The linker goes first, while the renderer handle it may need still exists.
    if (g_linker) g_linker->reset(*this);
    _rendererHandle.reset();
    _linked = false;
}

ProgramState* ProgramState::createUnpooled(Program* program) {
    if (!program) return nullptr;
    auto* s = new ProgramState();
    program->retain();
    s->_program = program;
    return s;
}

ProgramState* ProgramState::create(Program* program) {
    ProgramState* s = createUnpooled(program);
    if (s) s->autorelease();
    return s;
}

ProgramState* ProgramState::getOrCreateWithProgram(Program* program) {
    return ProgramCache::getInstance()->getSharedState(program);
}

ProgramState* ProgramState::getOrCreateWithProgramName(const std::string& name) {
    Program* program = ProgramCache::getInstance()->getProgram(name);
    return program ? getOrCreateWithProgram(program) : nullptr;
}

ProgramState::~ProgramState() {
    if (_program) _program->release();
}

// Setting a name again with another count changes its type: a float overwritten by a vec2 makes
// getUniformFloat answer its fallback. The version moves on even when the value is unchanged.
void ProgramState::set(const std::string& name, int count, float a, float b, float c, float d) {
    UniformValue& u = _uniforms[name];
    u.count = count;
    u.v[0] = a;
    u.v[1] = b;
    u.v[2] = c;
    u.v[3] = d;
    ++_version;
}

void ProgramState::setUniformFloat(const std::string& name, float value) { set(name, 1, value, 0, 0, 0); }
void ProgramState::setUniformVec2(const std::string& name, const Vec2& value) { set(name, 2, value.x, value.y, 0, 0); }
void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) { set(name, 3, x, y, z, 0); }
void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    set(name, 4, x, y, z, w);
}

const UniformValue* ProgramState::getUniform(const std::string& name) const {
    auto it = _uniforms.find(name);
    // Map nodes do not move, so the pointer stays good across later sets and then shows the new
    // value.
    return it == _uniforms.end() ? nullptr : &it->second;
}

float ProgramState::getUniformFloat(const std::string& name, float fallback) const {
    const UniformValue* u = getUniform(name);
    return u && u->count == 1 ? u->v[0] : fallback;
}

}  // namespace eng
