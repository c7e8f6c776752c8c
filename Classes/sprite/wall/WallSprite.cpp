/*
 * Loads one scene's wall picture with a crack overlay centred on it, and switches the overlay as
 * the hit-point ratio passed to updateFrames changes. The pictures are requested under this object
 * as owner, and the destructor releases them together.
 */
#include "sprite/wall/WallSprite.h"

#include "battle/MainGameScene.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

WallSprite* WallSprite::create(const std::string& name) { return eng::createWithInit<WallSprite>(name); }

WallSprite::~WallSprite() { ResourceManager::getInstance()->releaseResources(this); }

bool WallSprite::init(const std::string& name) {
    if (!eng::Node::init()) return false;
    const std::string folder = "images/game/scenes/" + name + "/" + name;
    _brokenPath1 = folder + "_wall_broken_1.png";
    _brokenPath2 = folder + "_wall_broken_2.png";
    ResourceManager* resources = ResourceManager::getInstance();
    _wall = resources->createSprite(this, folder + "_wall.jpg", false);
    _overlay = resources->createSprite(this, _brokenPath1, false);
    // An empty sprite replaces a missing picture, so later code can use both pointers without null
    // checks.
    if (!_wall) _wall = eng::Sprite::create();
    if (!_overlay) _overlay = eng::Sprite::create();
    addChild(_wall);
    addChild(_overlay);
    _overlay->setVisible(false);
    setContentSize(_wall->getContentSize());
    layout();
    _damageStage = 0;
    return true;
}

void WallSprite::layout() {
    LayoutUtil::layoutParentCenter(_wall);
    LayoutUtil::layoutParentCenter(_overlay);
}

// A ratio of 0.8 or more is intact, 0.5 gives stage 1 and 0.1 gives stage 2. Healing works too:
// from stage 2, a ratio of 0.5 goes back to the first cracks.
void WallSprite::updateFrames(float ratio) {
    int target = 0;
    const std::string* path = nullptr;
    if (ratio < 0.2f) {
        target = 2;
        path = &_brokenPath2;
    } else if (ratio < 0.8f) {
        target = 1;
        path = &_brokenPath1;
    } else if (_damageStage != 0) {
        _overlay->setVisible(false);
        _damageStage = 0;
    }
    // Acts only on a change of stage, so repeated blows within a stage neither reload the frame
    // nor replay the sound.
    if (target != 0 && target != _damageStage) {
        _overlay->setVisible(true);
        if (eng::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, *path, false))
            _overlay->setSpriteFrame(frame);
        _damageStage = target;
        eng::Node* parent = getParent();
        auto* scene = parent ? dynamic_cast<MainGameScene*>(parent->getParent()) : nullptr;
        if (!scene || !scene->getVirtual()) SoundManager::getInstance()->playEffect(SoundsConst::WALL_BROKEN);
    }
    layout();
}
