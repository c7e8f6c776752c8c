/*
 * Turns an armature XML document into checked data and samples that data for playback.
 * parseArmatureXml() hands each armature element to a Parser, which descends through bones,
 * movements, tracks and keys, and the first problem ends the whole parse. Playback relies on what
 * is checked on the way: ordered keys, known bones, display indexes inside their lists. At play
 * time BoneTrack::evaluate() finds the key pair around a frame, eases between them and mixes the
 * two poses.
 */
#include "engine/armature/ArmatureData.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Limits that keep a broken or hostile file from asking for absurd amounts
// of work per frame.
constexpr int kMaxDuration = 1 << 20;
constexpr size_t kMaxBones = 1024;
constexpr size_t kMaxDisplays = 256;
// A movement lasts at least one frame; above this rate a frame is shorter
// than the player's time tolerance and its loop bookkeeping cannot advance.
constexpr float kMaxFrameRate = 1000.f;
}  // namespace

float applyTweenEasing(TweenEasing easing, float t) {
    if (t <= 0.f) return 0.f;
    // None holds to the very end, so even t = 1 answers 0; the other curves meet 1 exactly,
    // without rounding from sin or cos.
    if (t >= 1.f) return easing == TweenEasing::None ? 0.f : 1.f;
    switch (easing) {
        case TweenEasing::None: return 0.f;
        case TweenEasing::Linear: return t;
        case TweenEasing::SineIn: return 1.f - std::cos(t * kPi * 0.5f);
        case TweenEasing::SineOut: return std::sin(t * kPi * 0.5f);
        case TweenEasing::SineInOut: return -0.5f * (std::cos(kPi * t) - 1.f);
        case TweenEasing::QuadIn: return t * t;
        case TweenEasing::QuadOut: return -t * (t - 2.f);
        // Two parabolas joined at t = 0.5: t = 0.25 gives u = 0.5 and the result 0.125, while t =
        // 0.75 gives u = 0.5 after the shift and the result 0.875.
        case TweenEasing::QuadInOut: {
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * u * u;
            u -= 1.f;
            return -0.5f * (u * (u - 2.f) - 1.f);
        }
    }
    return t;
}

// Names match exactly, case included; out keeps its value on an unknown one, so a caller may put a
// default there first.
bool parseTweenEasing(const std::string& name, TweenEasing& out) {
    static const std::pair<const char*, TweenEasing> table[] = {
        {"none", TweenEasing::None},         {"linear", TweenEasing::Linear},
        {"sineIn", TweenEasing::SineIn},     {"sineOut", TweenEasing::SineOut},
        {"sineInOut", TweenEasing::SineInOut}, {"quadIn", TweenEasing::QuadIn},
        {"quadOut", TweenEasing::QuadOut},   {"quadInOut", TweenEasing::QuadInOut},
    };
    for (const auto& [text, value] : table) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

BonePose BonePose::lerp(const BonePose& a, const BonePose& b, float t) {
    BonePose r = a;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    // A plain mix of numbers, not the shorter way round: 350 to 10 turns back through 180, and 0
    // to 720 makes two full turns.
    r.rotation = a.rotation + (b.rotation - a.rotation) * t;
    r.scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
    r.scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    r.opacity = a.opacity + (b.opacity - a.opacity) * t;
    return r;
}

BonePose BoneTrack::evaluate(float frame) const {
    if (keys.empty()) return BonePose();
    if (frame <= float(keys.front().frame)) return keys.front().pose;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const KeyFrameData& a = keys[i];
        const KeyFrameData& b = keys[i + 1];
        // Strictly less, so a frame right on a key goes on to the pair that starts there, or to
        // the last key, and gets that key's own display. With linear keys at frames 0 and 10 and x
        // from 0 to 100, frame 2.5 gives t = 0.25 and x = 25.
        if (frame < float(b.frame)) {
            float t = (frame - float(a.frame)) / float(b.frame - a.frame);
            return BonePose::lerp(a.pose, b.pose, applyTweenEasing(a.easing, t));
        }
    }
    return keys.back().pose;
}

// The pointer leads into tracks and holds only while that vector is unchanged. Null is an ordinary
// answer: ArmatureAnimation then uses the bone's setup pose.
const BoneTrack* MovementData::findTrack(const std::string& bone) const {
    for (const BoneTrack& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

const BoneData* ArmatureData::findBone(const std::string& boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return &b;
    return nullptr;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const MovementData& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

std::vector<std::string> ArmatureData::getMovementNames() const {
    std::vector<std::string> names;
    for (const MovementData& m : movements) names.push_back(m.name);
    return names;
}

namespace {

// Reads the elements of one document into the data structures. A method returns false on the first
// problem, which its caller passes straight up, and error then holds the reason. The read methods
// leave the value alone when the attribute is absent, so callers put the default there first.
struct Parser {
    std::string error;

    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    // Optional float attribute; a present but malformed or non-finite value
    // is an error.
    bool readFloat(const pugi::xml_node& node, const char* attr, float& value, const std::string& where) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return true;
        const char* text = a.value();
        char* end = nullptr;
        // strtod sets errno on overflow but does not clear it, so an old ERANGE would fail a good
        // number.
        errno = 0;
        double d = std::strtod(text, &end);
        // Checked as a float too: a double beyond float range becomes infinity.
        if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(d) ||
            std::fabs(d) > double(std::numeric_limits<float>::max()))
            return fail(where + ": attribute " + attr + " is not a number: \"" + text + "\"");
        value = float(d);
        return true;
    }

    // The whole text must be a base 10 integer: "12.5" stops at the point and is refused. The
    // lowest value taken is -2147483647.
    bool readInt(const pugi::xml_node& node, const char* attr, int& value, const std::string& where) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return true;
        const char* text = a.value();
        char* end = nullptr;
        errno = 0;
        long l = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || errno == ERANGE || l < -2147483647L || l > 2147483647L)
            return fail(where + ": attribute " + attr + " is not an integer: \"" + text + "\"");
        value = int(l);
        return true;
    }

    bool readBool(const pugi::xml_node& node, const char* attr, bool& value, const std::string& where) {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return true;
        std::string text = a.value();
        if (text == "true" || text == "1") value = true;
        else if (text == "false" || text == "0") value = false;
        else return fail(where + ": attribute " + attr + " is not true or false: \"" + text + "\"");
        return true;
    }

    bool readEasing(const pugi::xml_node& node, TweenEasing& value, const std::string& where) {
        pugi::xml_attribute a = node.attribute("easing");
        if (!a) return true;
        if (!parseTweenEasing(a.value(), value))
            return fail(where + ": unknown easing \"" + std::string(a.value()) + "\"");
        return true;
    }

    // Pose attributes over a base pose (the bone's setup for keys).
    bool readPose(const pugi::xml_node& node, BonePose& pose, const std::string& where, const char* displayAttr) {
        if (!readFloat(node, "x", pose.x, where) || !readFloat(node, "y", pose.y, where) ||
            !readFloat(node, "rotation", pose.rotation, where) || !readFloat(node, "scaleX", pose.scaleX, where) ||
            !readFloat(node, "scaleY", pose.scaleY, where) || !readFloat(node, "opacity", pose.opacity, where) ||
            !readInt(node, displayAttr, pose.displayIndex, where))
            return false;
        // A shorthand that yields to the single axes: scale 2 with scaleY 3 gives 2 by 3. It
        // overwrites only an axis without its own attribute, which on a key means the scale taken
        // from the setup pose.
        if (node.attribute("scale")) {
            float s = 1.f;
            if (!readFloat(node, "scale", s, where)) return false;
            if (!node.attribute("scaleX")) pose.scaleX = s;
            if (!node.attribute("scaleY")) pose.scaleY = s;
        }
        if (pose.opacity < 0.f || pose.opacity > 255.f) return fail(where + ": opacity outside 0..255");
        // The display index is not range-checked here: that needs the bone's display list, so
        // parseBone() and parseTrack() do it.
        return true;
    }

    bool parseBone(const pugi::xml_node& node, ArmatureData& arm, std::set<std::string>& names) {
        BoneData bone;
        bone.name = node.attribute("name").value();
        std::string where = "armature \"" + arm.name + "\" bone \"" + bone.name + "\"";
        if (bone.name.empty()) return fail("armature \"" + arm.name + "\": a bone has no name");
        if (!names.insert(bone.name).second) return fail(where + ": defined twice");
        bone.parent = node.attribute("parent").value();
        // Only bones already stored count, and this one is stored last, so a bone cannot be its
        // own parent, no cycle can form and parents come before children.
        if (!bone.parent.empty() && !arm.findBone(bone.parent))
            return fail(where + ": parent \"" + bone.parent + "\" is not a bone defined before it");
        if (!readInt(node, "z", bone.z, where) || !readPose(node, bone.setup, where, "displayIndex")) return false;
        for (pugi::xml_node d : node.children("display")) {
            std::string frame = d.attribute("frame").value();
            if (frame.empty()) return fail(where + ": a display has no frame");
            bone.displays.push_back(frame);
            if (bone.displays.size() > kMaxDisplays) return fail(where + ": too many displays");
        }
        // The default index 0 would be out of range for a bone without displays, so it becomes -1.
        // A displayIndex of 0 written out on such a bone is still refused below.
        if (!node.attribute("displayIndex") && bone.displays.empty()) bone.setup.displayIndex = -1;
        if (bone.setup.displayIndex < -1 || bone.setup.displayIndex >= int(bone.displays.size()))
            return fail(where + ": displayIndex outside its displays");
        arm.bones.push_back(std::move(bone));
        if (arm.bones.size() > kMaxBones) return fail("armature \"" + arm.name + "\": too many bones");
        return true;
    }

    bool parseTrack(const pugi::xml_node& node, const ArmatureData& arm, MovementData& mov, TweenEasing defaultEasing,
                    std::set<std::string>& tracked) {
        BoneTrack track;
        track.bone = node.attribute("bone").value();
        std::string where = "armature \"" + arm.name + "\" movement \"" + mov.name + "\" track \"" + track.bone + "\"";
        // Looks among the bones read so far, so in the document a bone must stand before the
        // movement that animates it.
        const BoneData* bone = arm.findBone(track.bone);
        if (!bone) return fail(where + ": no such bone");
        if (!tracked.insert(track.bone).second) return fail(where + ": bone has two tracks");
        for (pugi::xml_node k : node.children("key")) {
            KeyFrameData key;
            // Each key starts from the setup pose, not from the key before: with a setup y of 5, a
            // key giving y = 20 and a next key giving only x, y goes back to 5.
            key.pose = bone->setup;
            key.easing = defaultEasing;
            std::string kw = where + " key";
            if (!k.attribute("frame")) return fail(kw + ": no frame");
            if (!readInt(k, "frame", key.frame, kw) || !readPose(k, key.pose, kw, "display") || !readEasing(k, key.easing, kw))
                return false;
            // A key at the duration itself is allowed: a movement that does not loop stops on it.
            if (key.frame < 0 || key.frame > mov.duration) return fail(kw + ": frame outside 0..duration");
            // BoneTrack::evaluate() divides by the gap between two keys, so equal frames would
            // divide by zero, and a falling order would break its scan.
            if (!track.keys.empty() && key.frame <= track.keys.back().frame)
                return fail(kw + ": frames must increase");
            if (key.pose.displayIndex < -1 || key.pose.displayIndex >= int(bone->displays.size()))
                return fail(kw + ": display outside the bone's displays");
            track.keys.push_back(key);
        }
        if (track.keys.empty()) return fail(where + ": no keys");
        mov.tracks.push_back(std::move(track));
        return true;
    }

    bool parseMovement(const pugi::xml_node& node, ArmatureData& arm, std::set<std::string>& names) {
        MovementData mov;
        mov.name = node.attribute("name").value();
        std::string where = "armature \"" + arm.name + "\" movement \"" + mov.name + "\"";
        if (mov.name.empty()) return fail("armature \"" + arm.name + "\": a movement has no name");
        if (!names.insert(mov.name).second) return fail(where + ": defined twice");
        if (!node.attribute("duration")) return fail(where + ": no duration");
        TweenEasing easing = TweenEasing::Linear;
        if (!readInt(node, "duration", mov.duration, where) || !readBool(node, "loop", mov.loop, where) ||
            !readInt(node, "blend", mov.blend, where) || !readEasing(node, easing, where))
            return false;
        // At least one frame keeps the player's loop moving: it subtracts the duration until the
        // time has dropped below it.
        if (mov.duration < 1 || mov.duration > kMaxDuration) return fail(where + ": duration must be 1 or more frames");
        if (mov.blend < 0) return fail(where + ": negative blend");
        // Starts empty for every movement: a bone may have a track in each, but not two in one.
        std::set<std::string> tracked;
        for (pugi::xml_node t : node.children("track"))
            if (!parseTrack(t, arm, mov, easing, tracked)) return false;
        arm.movements.push_back(std::move(mov));
        return true;
    }

    bool parseArmature(const pugi::xml_node& node, float frameRate, std::shared_ptr<const ArmatureData>& out) {
        auto arm = std::make_shared<ArmatureData>();
        arm->name = node.attribute("name").value();
        if (arm->name.empty()) return fail("an armature has no name");
        arm->frameRate = frameRate;
        if (!readFloat(node, "frameRate", arm->frameRate, "armature \"" + arm->name + "\"")) return false;
        // Tests the rate that counts, the armature's own or the one inherited from the document,
        // which has not been range-checked before.
        if (!(arm->frameRate > 0.f) || arm->frameRate > kMaxFrameRate)
            return fail("armature \"" + arm->name + "\": frameRate must be above 0 and at most 1000");
        std::set<std::string> boneNames, movementNames;
        // Children are handled in document order, on which the parent and track lookups depend;
        // elements with other names are skipped.
        for (pugi::xml_node child : node.children()) {
            std::string tag = child.name();
            if (tag == "bone") {
                if (!parseBone(child, *arm, boneNames)) return false;
            } else if (tag == "movement") {
                if (!parseMovement(child, *arm, movementNames)) return false;
            }
        }
        out = arm;
        return true;
    }
};

}  // namespace

bool parseArmatureXml(const std::string& xml, ArmatureFileData& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = std::string("not well-formed XML: ") + res.description();
        return false;
    }
    pugi::xml_node root = doc.child("armatures");
    if (!root) {
        error = "the root element is not <armatures>";
        return false;
    }
    Parser p;
    float frameRate = 60.f;
    if (!p.readFloat(root, "frameRate", frameRate, "<armatures>")) {
        error = p.error;
        return false;
    }
    // Collected aside and moved to out at the end, so one bad armature refuses the whole document.
    ArmatureFileData result;
    std::set<std::string> names;
    for (pugi::xml_node a : root.children("armature")) {
        std::shared_ptr<const ArmatureData> arm;
        if (!p.parseArmature(a, frameRate, arm)) {
            error = p.error;
            return false;
        }
        // ArmatureDataManager keeps armatures by name, so two of one name in a document could not
        // both be found.
        if (!names.insert(arm->name).second) {
            error = "armature \"" + arm->name + "\" defined twice";
            return false;
        }
        result.armatures.push_back(std::move(arm));
    }
    if (result.armatures.empty()) {
        error = "no <armature> in the document";
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace eng
