#pragma once
// Programs by name, with the engine's built-in programs loaded on first use.
// GL thread only.
#include <string>

#include "engine/base/RefContainers.h"
#include "engine/render/Program.h"

namespace eng {

// Sources of the built-in programs (GLSL ES 1.00).
namespace shaders {
extern const char* const POSITION_TEXTURE_COLOR_VERT;
extern const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT;
extern const char* const POSITION_TEXTURE_COLOR_FRAG;
extern const char* const POSITION_COLOR_VERT;
extern const char* const POSITION_COLOR_NO_MVP_VERT;
extern const char* const POSITION_COLOR_FRAG;
extern const char* const LABEL_NORMAL_FRAG;
extern const char* const LABEL_OUTLINE_FRAG;
}  // namespace shaders

class ProgramCache {
public:
    static ProgramCache* getInstance();

    // nullptr when no program has the name.
    Program* getProgram(const std::string& name);
    // Adds or replaces; the program takes the name.
    void addProgram(Program* program, const std::string& name);
    void removeProgram(const std::string& name);
    size_t size();

    // Builds and links the built-in programs (again).
    void loadDefaultPrograms();
    // Links the built-in programs again in place (a renderer lost its context).
    void reloadDefaultPrograms();
    // The shared program states, one per program.
    ProgramState* getSharedState(Program* program);
    void clearSharedStates() { _sharedStates.clear(); }

private:
    ProgramCache() = default;
    void ensureDefaults();
    RefMap<std::string, Program*> _programs;
    // Each state retains its program, so a key stays a live program.
    RefMap<const Program*, ProgramState*> _sharedStates;
    bool _defaultsLoaded = false;
};

}  // namespace eng
