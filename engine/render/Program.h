#pragma once
// Shader programs and per-node program states, as records: a program holds
// its name, its two GLSL ES 1.00 sources and its attribute bindings; a
// program state holds named float and vector uniform values for one use of a
// program. Nothing here touches GL. A renderer installs a ProgramLinker that
// compiles and links for real and keeps its GL objects in the renderer
// handle slot; without one, linking only checks that both sources exist.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RendererHandle.h"

namespace eng {

class Program;

// What a renderer does with programs. Every call happens on the GL thread.
class ProgramLinker {
public:
    virtual ~ProgramLinker() = default;
    // Compile both sources, bind the attributes, link; false on failure.
    virtual bool link(Program& program) = 0;
    // Look up the built-in uniforms of a linked program.
    virtual void updateUniforms(Program& program) = 0;
    // Drop the program's GL objects (the context is gone or a re-link follows).
    virtual void reset(Program& program) = 0;
    // The renderer's last error code, 0 for none; reading clears it.
    virtual uint32_t takeError() = 0;
};

class Program : public Ref {
public:
    // Standard attribute names and the indices they are bound to.
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
    // A program that declares this attribute (float: which of its samplers
    // `u_textures[]` a vertex reads) and that sampler array draws several
    // textures in one draw call; renderers bind it to VERTEX_ATTRIB_TEX_INDEX.
    static constexpr const char* ATTRIBUTE_NAME_TEX_INDEX = "a_texIndex";
    static constexpr int VERTEX_ATTRIB_TEX_INDEX = 3;
    static constexpr const char* UNIFORM_NAME_SAMPLERS = "u_textures";
    // Built-in uniforms a renderer fills before drawing.
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";

    // The engine's built-in programs (see ProgramCache).
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "PositionTextureColor";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "PositionTextureColor_noMVP";
    static constexpr const char* SHADER_POSITION_COLOR = "PositionColor";
    static constexpr const char* SHADER_POSITION_COLOR_NO_MVP = "PositionColor_noMVP";
    static constexpr const char* SHADER_LABEL_NORMAL = "LabelNormal";
    static constexpr const char* SHADER_LABEL_OUTLINE = "LabelOutline";

    static Program* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    void bindAttribLocation(const std::string& attribute, int index);
    // Binds the three standard attributes to their standard indices.
    void bindStandardAttributes();
    const std::map<std::string, int>& getAttributeBindings() const { return _attributes; }

    // False when a source is empty or the renderer's link fails.
    bool link();
    void updateUniforms();
    // Forgets the link (and the renderer's objects); sources stay.
    void reset();
    bool isLinked() const { return _linked; }
    uint32_t getLinkCount() const { return _linkCount; }

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    RendererHandle* getRendererHandle() const { return _rendererHandle.get(); }
    void setRendererHandle(std::unique_ptr<RendererHandle> handle) { _rendererHandle = std::move(handle); }

    // What the program computes, for a renderer that can do the same in its
    // own sprite program: the plain sprite colour c = vertex colour times
    // texel, its rgb times `factor` (or the float uniform `factorUniform` of
    // the node's program state, when named), then, with `clampToAlpha`, at
    // most c.a; then, with `grey`, every channel the luminance
    // dot(rgb, (0.299, 0.587, 0.114)). Nodes of such a program may then batch
    // with plain sprites.
    struct ColorScale {
        bool declared = false;
        float factor = 1.f;
        std::string factorUniform;
        bool clampToAlpha = false;
        bool grey = false;
    };
    void setColorScale(const ColorScale& scale) { _colorScale = scale; }
    const ColorScale& getColorScale() const { return _colorScale; }

    // The renderer's hooks; nullptr (the default) links headless.
    static void setLinker(ProgramLinker* linker);
    static ProgramLinker* getLinker();
    // The renderer's last error code (0 headless); reading clears it.
    static uint32_t takeRendererError();

private:
    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    std::map<std::string, int> _attributes;
    bool _linked = false;
    uint32_t _linkCount = 0;
    ColorScale _colorScale;
    std::unique_ptr<RendererHandle> _rendererHandle;
};

// One uniform value: 1 to 4 floats.
struct UniformValue {
    int count = 0;
    float v[4] = {0, 0, 0, 0};
    bool operator==(const UniformValue& o) const {
        if (count != o.count) return false;
        for (int i = 0; i < count; ++i)
            if (v[i] != o.v[i]) return false;
        return true;
    }
};

class ProgramState : public Ref {
public:
    static ProgramState* create(Program* program);
    // The one state shared by every user of `program` (made on first use).
    static ProgramState* getOrCreateWithProgram(Program* program);
    // The shared state of a program of the ProgramCache; nullptr when the
    // cache has no program by that name.
    static ProgramState* getOrCreateWithProgramName(const std::string& name);
    ~ProgramState() override;

    Program* getProgram() const { return _program; }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // nullptr when the uniform was never set.
    const UniformValue* getUniform(const std::string& name) const;
    // Answers `fallback` when the uniform is unset or not a float.
    float getUniformFloat(const std::string& name, float fallback = 0.f) const;
    const std::map<std::string, UniformValue>& getUniforms() const { return _uniforms; }
    // Bumped on every uniform change, so a renderer re-sends only what changed.
    uint32_t getVersion() const { return _version; }

    // A new state with one reference owned by the caller (no autorelease).
    static ProgramState* createUnpooled(Program* program);

private:
    void set(const std::string& name, int count, float a, float b, float c, float d);
    Program* _program = nullptr;  // retained
    std::map<std::string, UniformValue> _uniforms;
    uint32_t _version = 0;
};

}  // namespace eng
