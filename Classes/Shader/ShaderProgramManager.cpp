/*
 * Owns the shader programs in a map by name and keeps a separate list of the names in the order
 * they were added. The constructor creates the programs and has each read its sources;
 * getProgram() answers nullptr until link() has run. link() follows the list, while reset() walks
 * the map and so goes in name order.
 */
#include "Shader/ShaderProgramManager.h"

#include "Shader/BattleCardBossShader.h"
#include "Shader/BattleCardNormalShader.h"
#include "Shader/BattleSkillPortraitShader.h"
#include "Shader/BrightenEffectShader.h"
#include "Shader/ButtonPressedShader.h"
#include "Shader/ButtonPressed_noMVPShader.h"
#include "Shader/ColorEffectShader.h"
#include "Shader/DarkEffectShader.h"
#include "Shader/DefaultEtcShader.h"
#include "Shader/DefaultShader.h"
#include "Shader/FreezeEffectShader.h"
#include "Shader/GrayEffectShader.h"
#include "Shader/GrayEffect_noMVPShader.h"

ShaderProgramManager* ShaderProgramManager::getInstance() {
    static ShaderProgramManager instance;
    return &instance;
}

ShaderProgramManager::ShaderProgramManager() { addAll(); }

void ShaderProgramManager::resetForTests() {
    // Nodes drawn with a dropped program keep it through their program states.
    _shaders.clear();
    // The list has to be emptied together with the map, or addAll() would append the names a
    // second time and link() would link each program twice.
    _order.clear();
    addAll();
}

void ShaderProgramManager::addAll() {
    add(new DefaultShader());
    add(new DefaultEtcShader());
    add(new ButtonPressedShader());
    add(new ButtonPressed_noMVPShader());
    add(new GrayEffectShader());
    add(new GrayEffect_noMVPShader());
    add(new DarkEffectShader());
    add(new ColorEffectShader());
    add(new BattleCardBossShader());
    add(new BattleCardNormalShader());
    add(new BattleSkillPortraitShader());
    add(new BrightenEffectShader());
    add(new FreezeEffectShader());
}

void ShaderProgramManager::add(ShaderProgram* shader) {
    shader->read();
    _order.push_back(shader->getName());
    // The map takes ownership here. Names must be unique: a second program of the same name would
    // delete the first and leave its name twice in the list.
    _shaders[shader->getName()].reset(shader);
}

void ShaderProgramManager::link() {
    for (const std::string& name : _order) _shaders.at(name)->link();
}

void ShaderProgramManager::reset() {
    for (auto& [name, shader] : _shaders) shader->reset();
}

eng::Program* ShaderProgramManager::getProgram(const std::string& name) const {
    const ShaderProgram* shader = getShader(name);
    return shader ? shader->getProgram() : nullptr;
}

ShaderProgram* ShaderProgramManager::getShader(const std::string& name) const {
    auto it = _shaders.find(name);
    return it == _shaders.end() ? nullptr : it->second.get();
}
