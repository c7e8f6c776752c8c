#pragma once
// Armature: a skeletal animation on screen, made by name from the animation
// data store (ArmatureDataManager). Bone: one part of it, a node placed by
// its pose, whose display node is a sprite showing the bone's current
// display frame (from the sprite-frame cache).
//
// Layout: bones hang under an inner node, so that the armature's content
// box is the box around its bones' displays in the setup pose and the
// default anchor point keeps the armature's own origin at its position.
// Setting another anchor moves that point of the box onto the position.
//
// The armature moves on in its per-frame update (game time, paused with
// the node); opacity and colour cascade to every display.
#include <map>
#include <memory>
#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/scene/Node.h"

namespace eng {

class Armature;
class Sprite;

class Bone : public Node {
public:
    const std::string& getBoneName() const { return _data.name; }
    const BoneData& getBoneData() const { return _data; }
    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parentBone; }

    // The sprite of the bone's displays; nullptr for a bone without any.
    Sprite* getDisplayRenderNode() const { return _display; }
    // -1 when nothing is shown.
    int getDisplayIndex() const { return _displayIndex; }
    // Shows display `index` (-1 or an index outside the list shows none).
    void changeDisplayWithIndex(int index);

protected:
    friend class Armature;
    Bone() = default;
    bool initWithData(const BoneData& data, Armature* armature, Bone* parent);

private:
    BoneData _data;
    Armature* _armature = nullptr;
    Bone* _parentBone = nullptr;
    Sprite* _display = nullptr;  // a child
    int _displayIndex = -1;
};

class Armature : public Node {
public:
    // nullptr with a log line when the store has no armature of that name.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const ArmatureData& getArmatureData() const { return *_data; }

    // Every bone by name.
    const std::map<std::string, Bone*>& getBoneDic() const { return _bones; }
    Bone* getBone(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

protected:
    Armature() = default;

private:
    using Node::init;  // an armature is made from its name only
    void applyPoses();
    // The box around the displays in the setup pose, in the bones' space.
    Rect displayBounds() const;

    std::shared_ptr<const ArmatureData> _data;
    std::unique_ptr<ArmatureAnimation> _animation;
    Node* _root = nullptr;                 // a child, holding the root bones
    std::map<std::string, Bone*> _bones;   // owned by the tree
    std::vector<Bone*> _boneOrder;         // in the data's bone order
};

}  // namespace eng
