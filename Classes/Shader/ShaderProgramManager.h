#pragma once
// The game's thirteen shader programs by name. Built on first use, linked at
// launch and again whenever the GL surface is created anew. GL thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Shader/ShaderProgram.h"

class ShaderProgramManager {
public:
    static ShaderProgramManager* getInstance();

    // Links the thirteen programs in their fixed order.
    void link();
    // Resets every program, in name order.
    void reset();
    // The named program's engine program (nullptr for an unknown name or
    // before the first link).
    eng::Program* getProgram(const std::string& name) const;
    // nullptr for an unknown name.
    ShaderProgram* getShader(const std::string& name) const;

    // The names in their fixed (link) order.
    const std::vector<std::string>& getNames() const { return _order; }

    // Test support only: the state of a manager made now (sources read again
    // through the current search paths, nothing linked), so that a test in a
    // process where the launch already linked can see the unlinked start.
    void resetForTests();

private:
    ShaderProgramManager();
    ShaderProgramManager(const ShaderProgramManager&) = delete;
    ShaderProgramManager& operator=(const ShaderProgramManager&) = delete;
    void addAll();
    void add(ShaderProgram* shader);

    std::map<std::string, std::unique_ptr<ShaderProgram>> _shaders;
    std::vector<std::string> _order;
};
