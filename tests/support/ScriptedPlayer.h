#pragma once
// A scripted player for battle tests: it aims at the monster nearest the
// bow, holds the touch for a while, tracking the monster as it walks, lets
// go, rests, and holds again. It plays only through the engine's injected
// touches, so the battle sees what a finger on the screen would give.
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/testkit/HeadlessApp.h"
#include "sprite/monster/Monster.h"

namespace weapon_test {

// Frames of each phase of the scripted player (at 60 frames a second).
struct Rhythm {
    int holdFrames = 45;
    int restFrames = 15;
};

class ScriptedPlayer {
public:
    // The live monsters as the battle tests them (in their layer's space).
    using Monsters = std::function<std::vector<Monster*>()>;

    ScriptedPlayer(eng::testkit::HeadlessApp& app, eng::Node* bow, Monsters monsters, Rhythm rhythm = Rhythm(),
                   int touchId = 0)
        : _app(app), _bow(bow), _monsters(std::move(monsters)), _rhythm(rhythm), _touchId(touchId) {}

    // One frame of play (always exactly one frame runs).
    void step() {
        const bool haveTarget = nearestTarget(_target);
        if (_holding) {
            if (!haveTarget || ++_phaseFrames >= _rhythm.holdFrames) {
                release();
                return;
            }
            _app.touchMove(_touchId, _target);
            return;
        }
        if (haveTarget && ++_phaseFrames >= _rhythm.restFrames) {
            _holding = true;
            _phaseFrames = 0;
            ++_presses;
            _app.touchDown(_touchId, _target);
            return;
        }
        _app.step();
    }

    // Plays until done() holds or the time runs out; answers whether done()
    // held. The touch is let go at the end.
    bool playUntil(const std::function<bool()>& done, float seconds) {
        const int frames = int(seconds * 60.f) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) break;
            step();
        }
        if (_holding) release();
        return done();
    }

    int presses() const { return _presses; }
    int releases() const { return _releases; }
    bool isHolding() const { return _holding; }

private:
    void release() {
        _holding = false;
        _phaseFrames = 0;
        ++_releases;
        _app.touchUp(_touchId, _target);
    }

    // The centre of the nearest monster's weak part, in design units.
    bool nearestTarget(eng::Vec2& out) const {
        if (!_bow->getParent()) return false;
        const eng::Vec2 bow = _bow->getParent()->convertToWorldSpace(_bow->getPosition());
        float best = std::numeric_limits<float>::max();
        bool found = false;
        for (Monster* monster : _monsters()) {
            if (!monster->getParent() || monster->isInactive()) continue;
            const eng::Vec2 at = monster->getParent()->convertToWorldSpace(monster->getMonsterCenterPos());
            const float distance = (at - bow).lengthSquared();
            if (distance < best) {
                best = distance;
                out = at;
                found = true;
            }
        }
        return found;
    }

    eng::testkit::HeadlessApp& _app;
    eng::Node* _bow;
    Monsters _monsters;
    Rhythm _rhythm;
    int _touchId;
    eng::Vec2 _target;
    bool _holding = false;
    int _phaseFrames = 0;
    int _presses = 0;
    int _releases = 0;
};

}  // namespace weapon_test
