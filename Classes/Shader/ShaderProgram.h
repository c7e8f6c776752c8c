#pragma once
// One of the game's shader programs: a name, the file names of its two
// stages under "shader/" in the assets (an empty name stands for the
// engine's built-in position-texture-colour source of that stage), the
// sources read from them and the engine program linked from them.
#include <string>

namespace eng {
class Program;
}

class ShaderProgram {
public:
    virtual const std::string& getName() const { return _name; }
    virtual const std::string& getVshPath() const { return _vshPath; }
    virtual const std::string& getFshPath() const { return _fshPath; }
    // The engine program of the last link; nullptr before the first.
    virtual eng::Program* getProgram() const { return _program; }
    virtual ~ShaderProgram();

    // Reads both sources (a missing file gives an empty source).
    virtual void read();
    // A new engine program from the sources, with the standard attributes
    // bound, linked and its built-in uniforms updated. GL errors are logged;
    // nothing else happens on failure.
    virtual void link();
    // The same steps on the existing program object after dropping its GL
    // program.
    virtual void reset();

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

protected:
    ShaderProgram(std::string name, std::string vshPath, std::string fshPath);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    // Tells the engine program what its sources compute, where the renderer
    // can do the same in its own batches (after every link).
    virtual void describe(eng::Program& program) const { (void)program; }

private:
    // Steps 2 to 4 of a link on `_program`; `operation` names it in the log.
    void build(const char* operation);
    static std::string readStage(const std::string& fileName, const char* builtIn);
    static void checkGLError(const char* operation, int line);

    std::string _name;
    std::string _vshPath;
    std::string _fshPath;
    eng::Program* _program = nullptr;  // one reference held
    std::string _vertexSource;
    std::string _fragmentSource;
};
