/*
 * Shakes its children by moving itself around the origin. shake stores a strength and a mode and
 * turns updates on; update then jumps to a new offset at each step, lowers the strength, and
 * finally recentres and turns updates off. Positions are set outright, so any other position given
 * to the container is lost once it shakes.
 */
#include "battle/ShakeContainer.h"

#include <cmath>

#include "battle/MainGameScene.h"
#include "utils/SystemRandom.h"

float ShakeContainer::s_stepTimer = 0.f;
float ShakeContainer::s_virtualStepTimer = 0.f;

ShakeContainer* ShakeContainer::createContainer(bool isVirtual) {
    ShakeContainer* container = eng::createWithInit<ShakeContainer>();
    if (container) container->_virtual = isVirtual;
    return container;
}

void ShakeContainer::shake(float amplitude, ShakeMode mode) {
    // A shake of equal strength is accepted and replaces the running one, mode included.
    if (_amplitude > amplitude) return;
    stepTimer() = 0.f;
    _mode = mode;
    _amplitude = amplitude;
    setPosition(0.f, 0.f);
    scheduleUpdate();
}

void ShakeContainer::update(float dt) {
    float& timer = stepTimer();
    timer += dt;
    if (timer < STEP_TIME) return;
    timer = 0.f;
    if (_amplitude > 0.f) {
        float angle = 0.f;
        if (_mode == SHAKE_VERTICAL) {
            // The sign of the current offset picks the opposite side: from 0 the first step goes
            // up, the next down.
            angle = getPositionY() > 0.f ? float(-M_PI / 2) : float(M_PI / 2);
        } else if (_mode == SHAKE_HORIZONTAL) {
            angle = getPositionX() >= 0.f ? float(M_PI) : 0.f;
        } else {
            // Visual only: not a recorded stream, a replay need not match it.
            angle = float(double(SystemRandom::forScene(_virtual).next()) / 2147483648.0 * M_PI);
        }
        _direction = eng::Vec2(std::cos(angle), std::sin(angle));
        _target = _direction * _amplitude;
        setPosition(_target);
        // This may end below zero; the next step then takes the other branch, which resets it to 0
        // and stops.
        _amplitude -= DECAY_PER_SECOND * dt;
    } else {
        setPosition(0.f, 0.f);
        _amplitude = 0.f;
        unscheduleUpdate();
    }
}

void ShakeContainer::pauseObject(eng::Node* node, bool recursive) {
    if (!node || dynamic_cast<MainGameScene*>(node)) return;
    node->pause();
    if (!recursive) return;
    for (eng::Node* child : node->getChildren()) pauseObject(child, true);
}

void ShakeContainer::resumeObject(eng::Node* node, bool recursive) {
    if (!node) return;
    node->resume();
    if (!recursive) return;
    for (eng::Node* child : node->getChildren()) resumeObject(child, true);
}

void ShakeContainer::pauseGame() { pauseObject(this, true); }
void ShakeContainer::resumeGame() { resumeObject(this, true); }
