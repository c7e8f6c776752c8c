/*
 * Drives a shader value with ordinary move actions. initWithFile() sets up the program state, the
 * driver child and the per-frame update; startShine() then moves the driver, and update() passes
 * its x on. startShine() uses the driver unchecked, so it needs a successful init first, while a
 * missing program only leaves the brightness without effect.
 */
#include "Base/ShineSprite.h"

#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"

namespace {
const char* const BRIGHT_UNIFORM = "brightVar";
}  // namespace

ShineSprite* ShineSprite::create(const std::string& path) {
    auto* sprite = new ShineSprite();
    if (sprite->initWithFile(path)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

ShineSprite::~ShineSprite() {
    if (_shineAction) _shineAction->release();
    if (_brightState) _brightState->release();
}

bool ShineSprite::initWithFile(const std::string& path) {
    if (!eng::Sprite::initWithFile(path)) return false;
    // The game's programs are linked at launch; before that the sprite is
    // drawn plainly.
    if (eng::Program* program = ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::BrightenEffect)) {
        _brightState = eng::ProgramState::create(program);
        _brightState->retain();
        _brightState->setUniformFloat(BRIGHT_UNIFORM, 1.f);
        setProgramState(_brightState);
    } else {
        eng::log("ShineSprite: no \"%s\" program; \"%s\" does not shine", ShaderProgramName::BrightenEffect, path.c_str());
    }
    _driver = eng::Node::create();
    _driver->setVisible(false);
    // x starts at 1 to match the uniform set above, so the first update changes nothing.
    _driver->setPosition(1.f, 0.f);
    addChild(_driver);
    scheduleUpdate();
    return true;
}

void ShineSprite::startShine(int times, float from, float to, float duration) {
    if (_shineAction) {
        // The reference is kept after a finite run has ended, so this also drops a finished
        // action.
        _driver->stopAction(_shineAction);
        _shineAction->release();
        _shineAction = nullptr;
    }
    const float half = duration / 2.f;
    auto* sweep = eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(half, eng::Vec2(to, 0.f))),
                                        eng::EaseSineOut::create(eng::MoveTo::create(half, eng::Vec2(from, 0.f))));
    eng::Action* action = nullptr;
    // Any negative count repeats without end; converted to unsigned it would become a huge count
    // instead.
    if (times < 0)
        action = eng::RepeatForever::create(sweep);
    else
        action = eng::Repeat::create(sweep, unsigned(times));
    if (_brightState) _brightState->setUniformFloat(BRIGHT_UNIFORM, from);
    // MoveTo starts wherever the driver stands, so the driver is put at the start value before the
    // action runs. With from 1, to 3 and duration 2, x reaches 3 after one second and is back at 1
    // after two.
    _driver->setPosition(from, 0.f);
    if (!action) return;
    _shineAction = action;
    _shineAction->retain();
    _driver->runAction(_shineAction);
}

void ShineSprite::update(float) {
    if (_brightState) _brightState->setUniformFloat(BRIGHT_UNIFORM, _driver->getPositionX());
}
