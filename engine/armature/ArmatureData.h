#pragma once
// Skeletal animation descriptions as data: armatures made of bones, each bone
// with a setup pose and a list of displays (sprite-frame names), and named
// movements holding per-bone keyframe tracks. The XML form is described in
// docs/formats-armature.md; parseArmatureXml turns a document into these
// structures or refuses it with a reason.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// How a keyframe moves towards the next one.
enum class TweenEasing {
    None,  // hold this key's values until the next key
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
};

// Maps t in [0, 1] through the easing curve (None answers 0: hold).
float applyTweenEasing(TweenEasing easing, float t);
// "none", "linear", "sineIn", ...; false for an unknown name.
bool parseTweenEasing(const std::string& name, TweenEasing& out);

// A bone's local transform relative to its parent bone (or the armature):
// position, rotation in degrees clockwise, scale, opacity 0..255 and the
// index of the display shown (-1 shows none).
struct BonePose {
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float opacity = 255.f;
    int displayIndex = 0;

    // Component-wise mix: a + (b - a) * t; the display index is a's.
    static BonePose lerp(const BonePose& a, const BonePose& b, float t);
};

struct BoneData {
    std::string name;
    std::string parent;  // empty: child of the armature
    int z = 0;           // drawing order among siblings
    BonePose setup;
    std::vector<std::string> displays;  // sprite-frame names
};

struct KeyFrameData {
    int frame = 0;  // frame index inside the movement, 0..duration
    BonePose pose;
    TweenEasing easing = TweenEasing::Linear;  // towards the next key
};

struct BoneTrack {
    std::string bone;
    std::vector<KeyFrameData> keys;  // strictly increasing frames, at least one

    // The pose at `frame` (fractional): before the first key the first key's
    // pose, after the last the last's, between two keys the first eased
    // towards the second (display index always from the earlier key).
    BonePose evaluate(float frame) const;
};

struct MovementData {
    std::string name;
    int duration = 1;      // in frames, at least 1
    bool loop = false;
    int blend = 0;         // default blend-in time in frames
    std::vector<BoneTrack> tracks;

    const BoneTrack* findTrack(const std::string& bone) const;
};

struct ArmatureData {
    std::string name;
    float frameRate = 60.f;              // frames per second of its movements
    std::vector<BoneData> bones;         // parents always before children
    std::vector<MovementData> movements; // in document order

    const BoneData* findBone(const std::string& name) const;
    const MovementData* findMovement(const std::string& name) const;
    std::vector<std::string> getMovementNames() const;
};

// Every armature of one description document, in document order.
struct ArmatureFileData {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

// Parses a whole description. False with `error` naming the first problem;
// nothing is half-filled on failure (out is only written on success).
bool parseArmatureXml(const std::string& xml, ArmatureFileData& out, std::string& error);

}  // namespace eng
