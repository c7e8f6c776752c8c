#pragma once
// The player of an armature's movements. It keeps the movement time, turns
// it into one pose per bone and reports the movement events. It owns no
// node: the Armature drives it from its per-frame update and applies the
// poses to its bones.
//
// Timing: a movement of D frames at the armature's frame rate F lasts D / F
// seconds of game time divided by the speed scale. The time is summed in
// double; the movement counts as ended in the first update where the sum
// reaches D / F - 1e-6 s (the rule the scheduler and the actions use), so
// frame times that add up to the duration end it exactly then, never a frame
// early or late. A movement that does not loop then stops on its last pose
// and reports COMPLETE; a looping one reports LOOP_COMPLETE and carries the
// surplus time into its next cycle.
//
// Events: START is reported by the first update after play(), before that
// update's time moves the movement; COMPLETE or LOOP_COMPLETE follow in the
// same update when the movement ends there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace eng {

class Armature;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

struct MovementEvent {
    MovementEventType type;
    std::string movementID;
};

class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data);

    // Starts a movement. durationTo: frames of blending from the current
    // pose into the movement (-1: the movement's own blend); the blend runs
    // over the movement's first frames and does not lengthen it. loop: -1
    // the movement's own setting, 0 once, 1 looping. False with a log line
    // when the armature has no movement of that name (nothing changes then).
    bool play(const std::string& movementName, int durationTo = -1, int loop = -1);
    bool playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Stops where it is; no event.
    void stop();
    void pause();
    void resume();

    // Multiplies the movement speed; negative values count as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return _speedScale; }

    // Playing: started, not ended, not stopped or paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    // The last movement ran to its end (never for a looping one).
    bool isComplete() const { return _complete; }
    bool isLooping() const { return _loop; }
    const std::string& getCurrentMovementID() const { return _movementName; }
    // Position in the current cycle, in frames.
    float getCurrentFrame() const;
    // Completed loops of the current movement.
    int getLoopCount() const { return _loops; }
    int getMovementCount() const { return int(_data->movements.size()); }
    const ArmatureData& getArmatureData() const { return *_data; }

    void setMovementEventCallFunc(MovementEventCallback callback) { _callback = std::move(callback); }
    // Told whenever play() sets new poses outside advance() (the armature
    // applies them to its bones at once).
    void setPoseListener(std::function<void()> listener) { _poseListener = std::move(listener); }
    const MovementEventCallback& getMovementEventCallFunc() const { return _callback; }

    // Moves the time on by dt seconds of game time and recomputes the poses;
    // appends the events of this step in order.
    void advance(float dt, std::vector<MovementEvent>& events);

    // Current pose of the bone at `index` in the armature data's bone list.
    const BonePose& getBonePose(size_t index) const { return _poses.at(index); }
    const std::vector<BonePose>& getBonePoses() const { return _poses; }
    // Bumped by every play(); lets a caller notice a restart made by an
    // event handler.
    unsigned getPlayGeneration() const { return _generation; }

private:
    void computePoses();

    std::shared_ptr<const ArmatureData> _data;
    const MovementData* _movement = nullptr;
    std::string _movementName;
    std::vector<BonePose> _poses;
    std::vector<BonePose> _blendFrom;
    std::vector<const BoneTrack*> _tracks;  // per bone, for the current movement
    double _time = 0.0;        // seconds into the current cycle (at speed 1)
    double _blendTime = 0.0;   // seconds of blending left to cover, at its start
    bool _blending = false;
    double _blendElapsed = 0.0;
    float _speedScale = 1.f;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    bool _loop = false;
    bool _startPending = false;
    int _loops = 0;
    unsigned _generation = 0;
    MovementEventCallback _callback;
    std::function<void()> _poseListener;
};

}  // namespace eng
