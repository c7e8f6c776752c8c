/*
 * Holds the built-in shader sources and a name-to-program table that is filled on first use. The
 * methods that work by name call ensureDefaults first, so the built-ins are in place before a
 * lookup, an addition or a removal. Each built-in is given its sources, name and attribute
 * bindings before it is linked, and a reload repeats this on the same objects. A second table,
 * keyed by program, holds the one state that users of a program share.
 */
#include "engine/render/ProgramCache.h"

#include "engine/base/Log.h"

namespace eng {

namespace shaders {

// Model-view-projection applied in the shader: nodes drawn one by one.
const char* const POSITION_TEXTURE_COLOR_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Vertices already in world space (batched sprites): projection only.
const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Paired with both the MVP and the projection-only vertex shader, so the two must go on declaring
// the same varyings. The precision line is required: GLSL ES gives fragment shaders no default
// precision for floats.
const char* const POSITION_TEXTURE_COLOR_FRAG = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// Has no texture coordinate, though bindStandardAttributes still records an index for a_texCoord;
// GL allows binding a name that the shader does not use.
const char* const POSITION_COLOR_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const POSITION_COLOR_NO_MVP_VERT = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const POSITION_COLOR_FRAG = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Glyph masks: coverage in the texture's alpha, colour from u_textColor.
const char* const LABEL_NORMAL_FRAG = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_textColor;
void main() {
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

// Outlined or glowing glyphs: the texture holds the glyph's coverage in its
// luminance and the coverage of glyph plus outline (or glow) in its alpha.
const char* const LABEL_OUTLINE_FRAG = R"(#version 100
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_textColor;
uniform vec4 u_effectColor;
void main() {
    vec4 sample = texture2D(u_texture, v_texCoord);
    float fill = sample.r;
    float outline = sample.a;
    vec4 color = mix(vec4(u_effectColor.rgb, u_effectColor.a * outline), u_textColor, fill);
    gl_FragColor = v_fragmentColor * color;
}
)";

}  // namespace shaders

ProgramCache* ProgramCache::getInstance() {
    static ProgramCache instance;
    return &instance;
}

namespace {
struct BuiltIn {
    const char* name;
    const char* vert;
    const char* frag;
};

// Loading and reloading both walk this table, and the name is the cache key in each. Both label
// programs use the MVP vertex shader, so their vertices are in node space.
const BuiltIn kBuiltIns[] = {
    {Program::SHADER_POSITION_TEXTURE_COLOR, shaders::POSITION_TEXTURE_COLOR_VERT, shaders::POSITION_TEXTURE_COLOR_FRAG},
    {Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP, shaders::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
     shaders::POSITION_TEXTURE_COLOR_FRAG},
    {Program::SHADER_POSITION_COLOR, shaders::POSITION_COLOR_VERT, shaders::POSITION_COLOR_FRAG},
    {Program::SHADER_POSITION_COLOR_NO_MVP, shaders::POSITION_COLOR_NO_MVP_VERT, shaders::POSITION_COLOR_FRAG},
    {Program::SHADER_LABEL_NORMAL, shaders::POSITION_TEXTURE_COLOR_VERT, shaders::LABEL_NORMAL_FRAG},
    {Program::SHADER_LABEL_OUTLINE, shaders::POSITION_TEXTURE_COLOR_VERT, shaders::LABEL_OUTLINE_FRAG},
};
}  // namespace

void ProgramCache::ensureDefaults() {
    if (!_defaultsLoaded) loadDefaultPrograms();
}

void ProgramCache::loadDefaultPrograms() {
    // Set before the loop, so a linker that asks the cache for a program during link does not
    // start a second load.
    _defaultsLoaded = true;
    for (const BuiltIn& b : kBuiltIns) {
        auto* p = new Program();  // the cache's reference is the only one
        p->initWithByteArrays(b.vert, b.frag);
        p->setName(b.name);
        p->bindStandardAttributes();
        // The result is not checked: a program that fails to link is still cached, with isLinked()
        // false.
        p->link();
        p->updateUniforms();
        _programs.insert(b.name, p);
        // Must follow the insert; releasing first would destroy the program while it has no other
        // owner.
        p->release();
    }
}

// Rebuilds the programs in place, so pointers and program states that refer to them stay valid.
// Names removed from the cache are skipped, and programs added under other names are not touched.
// If the defaults were not loaded yet, they are linked twice, once by the load and once here.
void ProgramCache::reloadDefaultPrograms() {
    ensureDefaults();
    for (const BuiltIn& b : kBuiltIns) {
        Program* p = _programs.at(b.name);
        if (!p) continue;
        // Reset explicitly because initWithByteArrays resets only a linked program, and one whose
        // last link failed must also drop its renderer objects.
        p->reset();
        p->initWithByteArrays(b.vert, b.frag);
        p->bindStandardAttributes();
        p->link();
        p->updateUniforms();
    }
}

Program* ProgramCache::getProgram(const std::string& name) {
    ensureDefaults();
    return _programs.at(name);
}

void ProgramCache::addProgram(Program* program, const std::string& name) {
    if (!program || name.empty()) return;
    // Loading the defaults first keeps a later load from replacing a program added under a
    // built-in name. The program is not linked here, so that is left to the caller.
    ensureDefaults();
    program->setName(name);
    _programs.insert(name, program);
}

void ProgramCache::removeProgram(const std::string& name) {
    // Without this, removing a built-in before the first load would have no effect, since the load
    // would then insert it. A shared state already made for the program stays and keeps the
    // program alive.
    ensureDefaults();
    _programs.erase(name);
}

// Counts the built-ins too, so a fresh cache answers 6.
size_t ProgramCache::size() {
    ensureDefaults();
    return _programs.size();
}

// The key is the program's address. The state retains its program, so that address cannot pass to
// another program while the entry exists. Uniforms set on the result are seen by all who share it.
ProgramState* ProgramCache::getSharedState(Program* program) {
    if (!program) return nullptr;
    if (ProgramState* state = _sharedStates.at(program)) return state;
    ProgramState* state = ProgramState::createUnpooled(program);
    _sharedStates.insert(program, state);
    // Leaves the table as the owner, so a caller must not release the state it gets unless it has
    // retained it.
    state->release();
    return state;
}

}  // namespace eng
