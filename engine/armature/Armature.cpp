/*
 * Builds a tree of bone nodes from named animation data and moves it with the poses of an
 * ArmatureAnimation. init creates the bones in data order under _root, connects the animation and
 * sizes the armature from its first pose. On each update the animation advances, applyPoses copies
 * its poses to the bones, and only then are the collected movement events handed to the handler.
 * Bones and poses are matched by index alone, so _boneOrder has to keep the order of the data.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

// --- Bone ---------------------------------------------------------------------

bool Bone::initWithData(const BoneData& data, Armature* armature, Bone* parent) {
    if (!Node::init()) return false;
    _data = data;
    _armature = armature;
    _parentBone = parent;
    setName(data.name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // A bone without displays gets no sprite and only carries its children.
    if (!_data.displays.empty()) {
        _display = Sprite::create();
        if (!_display) return false;
        addChild(_display);
    }
    changeDisplayWithIndex(_data.setup.displayIndex);
    return true;
}

void Bone::changeDisplayWithIndex(int index) {
    if (index < 0 || index >= int(_data.displays.size())) index = -1;
    // applyPoses calls this for every posed bone on each update, so the early return keeps the
    // cache lookup to real changes. As the index is stored before the lookup, a missing frame is
    // logged once per change and not on each update.
    if (index == _displayIndex) return;
    _displayIndex = index;
    if (!_display) return;
    if (index < 0) {
        _display->setVisible(false);
        return;
    }
    const std::string& frameName = _data.displays[size_t(index)];
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        // Without its picture the bone shows nothing, but the animation goes on.
        log("armature: bone \"%s\" has no sprite frame \"%s\" in the cache", _data.name.c_str(), frameName.c_str());
        _display->setVisible(false);
        return;
    }
    _display->setSpriteFrame(frame);
    _display->setVisible(true);
}

// --- Armature -----------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
    Armature* armature = new Armature();
    if (armature->init(name)) {
        // Only a fully built armature goes to the autorelease pool; a failed one is deleted
        // directly and must not be in the pool as well.
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        log("armature: no animation data named \"%s\"", name.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setName(name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _root = Node::create();
    _root->setCascadeOpacityEnabled(true);
    _root->setCascadeColorEnabled(true);
    addChild(_root);

    for (const BoneData& bd : _data->bones) {
        // getBone finds only bones made so far, so a parent has to come before its children in the
        // data. A bone whose parent is not found hangs on _root.
        Bone* parent = bd.parent.empty() ? nullptr : getBone(bd.parent);
        Bone* bone = new Bone();
        if (!bone->initWithData(bd, this, parent)) {
            delete bone;
            return false;
        }
        bone->autorelease();
        (parent ? static_cast<Node*>(parent) : _root)->addChild(bone, bd.z);
        _bones[bd.name] = bone;
        _boneOrder.push_back(bone);
    }

    _animation = std::make_unique<ArmatureAnimation>(_data);
    _animation->setPoseListener([this] { applyPoses(); });
    // Has to run before displayBounds, which measures the displays where the bones stand now.
    applyPoses();

    // The content box is the setup pose's; the anchor keeps the origin in place.
    Rect box = displayBounds();
    // Example: a box with origin (-30, -10) and size 60 x 100 moves _root to (30, 10) and gives
    // the anchor (0.5, 0.1), which is that same point. The armature's position is thus where the
    // skeleton's origin lies.
    _root->setPosition(Vec2(-box.origin.x, -box.origin.y));
    setContentSize(box.size);
    // The size test avoids dividing by zero when no display is visible.
    setAnchorPoint(box.size.width > 0.f && box.size.height > 0.f
                       ? Vec2(-box.origin.x / box.size.width, -box.origin.y / box.size.height)
                       : Vec2::ZERO);
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = _bones.find(name);
    return it == _bones.end() ? nullptr : it->second;
}

Rect Armature::displayBounds() const {
    bool any = false;
    Rect box;
    for (Bone* bone : _boneOrder) {
        Sprite* display = bone->getDisplayRenderNode();
        if (!display || !display->isVisible()) continue;
        // Display space -> the root's space, through the bone chain.
        AffineTransform t = display->getNodeToParentTransform();
        // Stops below _root, so the result does not depend on the offset that init gives _root
        // afterwards.
        for (Node* n = bone; n && n != _root; n = n->getParent()) t = n->getNodeToParentTransform().concat(t);
        const Size& s = display->getContentSize();
        Rect r = t.apply(Rect(0, 0, s.width, s.height));
        // The first rectangle replaces the default box, which would otherwise be merged into the
        // bounds.
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    return any ? box : Rect::ZERO;
}

void Armature::applyPoses() {
    const std::vector<BonePose>& poses = _animation->getBonePoses();
    for (size_t i = 0; i < _boneOrder.size() && i < poses.size(); ++i) {
        Bone* bone = _boneOrder[i];
        const BonePose& p = poses[i];
        bone->setPosition(Vec2(p.x, p.y));
        bone->setRotation(p.rotation);
        bone->setScaleX(p.scaleX);
        bone->setScaleY(p.scaleY);
        // Clamped before the cast, as a pose value outside 0 to 255 does not fit the byte; 127.6
        // becomes 128.
        bone->setOpacity(uint8_t(std::lround(std::clamp(p.opacity, 0.f, 255.f))));
        bone->changeDisplayWithIndex(p.displayIndex);
    }
}

void Armature::onEnter() {
    Node::onEnter();
    // On every entry: a removal with clean-up drops the update.
    scheduleUpdate();
}

void Armature::update(float dt) {
    std::vector<MovementEvent> events;
    _animation->advance(dt, events);
    // Done before the events go out, so the handler sees the bones in their new pose.
    applyPoses();
    if (events.empty()) return;
    // The handler may remove (and so free) this armature, restart it or
    // replace itself: keep both alive for the round.
    ArmatureAnimation::MovementEventCallback handler = _animation->getMovementEventCallFunc();
    if (!handler) return;
    retain();
    const unsigned generation = _animation->getPlayGeneration();
    for (const MovementEvent& e : events) {
        // A movement started by the handler drops the old movement's events.
        if (_animation->getPlayGeneration() != generation) break;
        handler(this, e.type, e.movementID);
    }
    // Has to stay last, since it may free this armature if the handler removed it.
    release();
}

}  // namespace eng
