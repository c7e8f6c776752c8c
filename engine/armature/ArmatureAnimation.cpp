/*
 * Runs one movement at a time as a clock plus a list of poses. play() looks up the tracks and
 * resets the clock, advance() adds scaled time and settles blend, end and wrap, and both finish in
 * computePoses(), which rewrites _poses from the clock. Poses and tracks share one index, the
 * bone's place in the armature data. Events are only appended to the caller's list; the stored
 * callback is not called here.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Same deadline rule as the scheduler and the actions.
constexpr double kTimeEpsilon = 1e-6;
// A huge frame time (a debugger stop) must not report thousands of loops.
constexpr int kMaxLoopEventsPerStep = 64;
}  // namespace

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)) {
    _poses.reserve(_data->bones.size());
    for (const BoneData& b : _data->bones) _poses.push_back(b.setup);
}

bool ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const MovementData* mov = _data->findMovement(movementName);
    if (!mov) {
        log("armature: \"%s\" has no movement \"%s\"", _data->name.c_str(), movementName.c_str());
        return false;
    }
    _movement = mov;
    _movementName = mov->name;
    _tracks.clear();
    // Pointers into _data, which the shared pointer keeps alive; a null entry marks a bone the
    // movement does not animate.
    for (const BoneData& b : _data->bones) _tracks.push_back(mov->findTrack(b.name));
    _loop = loop < 0 ? mov->loop : loop != 0;
    int blendFrames = durationTo < 0 ? mov->blend : durationTo;
    _blending = blendFrames > 0;
    _blendTime = double(blendFrames) / double(_data->frameRate);
    _blendElapsed = 0.0;
    // Must be copied before computePoses() below overwrites the poses. A play() in the middle of a
    // blend thus starts from the mixed pose reached so far.
    if (_blending) _blendFrom = _poses;
    _time = 0.0;
    _loops = 0;
    _playing = true;
    _paused = false;
    _complete = false;
    _startPending = true;
    ++_generation;
    computePoses();
    if (_poseListener) _poseListener();
    return true;
}

bool ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || index >= int(_data->movements.size())) {
        log("armature: \"%s\" has no movement %d", _data->name.c_str(), index);
        return false;
    }
    return play(_data->movements[size_t(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop() {
    _playing = false;
    _paused = false;
    // A movement stopped before its first update reports no START.
    _startPending = false;
}

void ArmatureAnimation::pause() {
    if (_playing) _paused = true;
}

void ArmatureAnimation::resume() { _paused = false; }

// Written as scale > 0 so that NaN becomes 0 too.
void ArmatureAnimation::setSpeedScale(float scale) { _speedScale = scale > 0.f ? scale : 0.f; }

float ArmatureAnimation::getCurrentFrame() const { return float(_time * double(_data->frameRate)); }

void ArmatureAnimation::advance(float dt, std::vector<MovementEvent>& events) {
    if (!_playing || _paused || !_movement) return;
    if (_startPending) {
        _startPending = false;
        events.push_back({MovementEventType::START, _movementName});
    }
    double step = double(dt) * double(_speedScale);
    if (step < 0.0) step = 0.0;
    const double duration = double(_movement->duration) / double(_data->frameRate);
    _time += step;
    if (_blending) {
        _blendElapsed += step;
        if (_blendElapsed >= _blendTime - kTimeEpsilon) _blending = false;
    }
    if (_time >= duration - kTimeEpsilon) {
        if (!_loop) {
            _time = duration;
            _playing = false;
            _complete = true;
            // The last pose must be the movement's own, even when the blend is longer than the
            // movement.
            _blending = false;
            events.push_back({MovementEventType::COMPLETE, _movementName});
        } else {
            int reported = 0;
            // Example: 30 frames at 60 per second last 0.5 s; a time of 1.2 s becomes 0.7, then
            // 0.2, with two loop events, and the pose is taken at frame 12.
            while (_time >= duration - kTimeEpsilon) {
                _time -= duration;
                ++_loops;
                if (reported < kMaxLoopEventsPerStep) {
                    events.push_back({MovementEventType::LOOP_COMPLETE, _movementName});
                    ++reported;
                } else {
                    // Skip the rest of the backlog in one go.
                    _time = std::fmod(_time, duration);
                }
            }
            // A cycle ended up to 1e-6 s early leaves a tiny negative rest after the subtraction.
            if (_time < 0.0) _time = 0.0;
        }
    }
    computePoses();
}

void ArmatureAnimation::computePoses() {
    if (!_movement) return;
    const float frame = getCurrentFrame();
    float blendT = 1.f;
    if (_blending && _blendTime > 0.0) blendT = float(std::min(1.0, _blendElapsed / _blendTime));
    for (size_t i = 0; i < _data->bones.size(); ++i) {
        const BoneData& bone = _data->bones[i];
        const BoneTrack* track = _tracks[i];
        BonePose target = track ? track->evaluate(frame) : bone.setup;
        if (_blending && i < _blendFrom.size()) {
            BonePose mixed = BonePose::lerp(_blendFrom[i], target, blendT);
            // A display cannot be mixed: lerp() keeps the old pose's index, so the new movement's
            // display is set here and shows from the first blended frame.
            mixed.displayIndex = target.displayIndex;
            _poses[i] = mixed;
        } else {
            _poses[i] = target;
        }
    }
}

}  // namespace eng
