/*
 * Builds a full-screen layer in init, which runs the four build hooks, registers a touch and a
 * keyboard listener and then calls layout. The addChild overloads below funnel into the
 * three-argument one, where a nested menu layer silences this one before it is attached.
 * removeFromParentAndCleanup undoes that for the parent. Pictures are loaded with the layer as
 * their owner, and the destructor releases them by the same key.
 */
#include "ui/VigilorUI.h"

#include "Base/ShineSprite.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/TexturesConst.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

using namespace std::placeholders;

VigilorUI::~VigilorUI() { ResourceManager::getInstance()->releaseResources(this); }

void VigilorUI::addChild(eng::Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

// The null checks here and in the shorter overload only avoid reading from a null child. It then
// travels on to the base class, because the dynamic_cast of null skips the pause.
void VigilorUI::addChild(eng::Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : eng::Node::INVALID_TAG);
}

void VigilorUI::addChild(eng::Node* child, int localZOrder, int tag) {
    // A nested menu layer is modal: what is here stops reacting; the child
    // is added after the pause so that its own listeners stay active.
    if (dynamic_cast<VigilorUI*>(child) && child->getParent() == nullptr && child != this)
        getEventDispatcher()->pauseEventListenersForTarget(this, true);
    eng::Layer::addChild(child, localZOrder, tag);
}

void VigilorUI::removeFromParentAndCleanup(bool cleanup) {
    // The parent has to be read before the base call, which detaches this layer. The resume is
    // recursive like the pause, so it also reaches the parent's widgets.
    if (auto* parent = dynamic_cast<VigilorUI*>(getParent()))
        getEventDispatcher()->resumeEventListenersForTarget(parent, true);
    eng::Layer::removeFromParentAndCleanup(cleanup);
}

// Only a failing base init gives false. Items are built before labels, so an initLabels override
// can rely on what initItems made, but not the other way round.
bool VigilorUI::init() {
    if (!eng::Layer::init()) return false;
    if (!initBackground() || !initButtons() || !initItems() || !initLabels()) return true;

    // Placed by its bottom-left corner, covering the window.
    setIgnoreAnchorPointForPosition(true);
    setPosition(0.f, 0.f);

    // Binding pointers to virtual members still dispatches virtually, so a subclass changes touch
    // handling by overriding the handlers, without registering a listener of its own.
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = std::bind(&VigilorUI::onTouchBegan, this, _1, _2);
    touch->onTouchMoved = std::bind(&VigilorUI::onTouchMoved, this, _1, _2);
    touch->onTouchEnded = std::bind(&VigilorUI::onTouchEnded, this, _1, _2);
    touch->onTouchCancelled = std::bind(&VigilorUI::onTouchCancelled, this, _1, _2);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = std::bind(&VigilorUI::onKeyReleased, this, _1, _2);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // Runs last because overrides place widgets that the build hooks must have created by now.
    layout();
    return true;
}

bool VigilorUI::initBackground() {
    // A missing picture leaves its part out (logged by the loaders); the
    // screen still works.
    ResourceManager* resources = ResourceManager::getInstance();
    _background = resources->createSprite(this, TexturesConst::COMMON_BG, false);
    if (_background) {
        // Z order -1 keeps the picture behind children added at the default 0. The bars become its
        // children, so they move and scale with it.
        addChild(_background, -1, 0);
        _topBar = resources->createSprite(this, TexturesConst::COMMON_BAR_TOP, false);
        _bottomBar = resources->createSprite(this, TexturesConst::COMMON_BAR_BOTTOM, false);
        if (_topBar) _background->addChild(_topBar);
        if (_bottomBar) _background->addChild(_bottomBar);
    } else {
        eng::log("VigilorUI: no common frame, \"%s\" did not load", TexturesConst::COMMON_BG);
    }

    // Made whether or not the background loaded, so subclasses have a parent for their widgets in
    // both cases.
    _contentNode = eng::Node::create();
    _contentNode->setContentSize(
        eng::Size(eng::Director::getInstance()->getWinSize().width, Screen::DESIGN_HEIGHT));
    addChild(_contentNode);
    return true;
}

bool VigilorUI::initButtons() { return true; }
bool VigilorUI::initLabels() { return true; }
bool VigilorUI::initItems() { return true; }

void VigilorUI::layout() {
    if (_background) {
        // Fitting changes the scale, so it has to come before the bounding box is measured.
        LayoutUtil::fitScreen(_background);
        // On short screens the bars move outward until the design height
        // fits between them.
        const float backgroundHeight = _background->getBoundingBox().size.height;
        const float barHeight = _topBar ? _topBar->getBoundingBox().size.height : 0.f;
        const float freeHeight = backgroundHeight - 2.f * barHeight;
        // Half the shortage goes to each bar. With a background 700 high, bars of 50 and a design
        // height of 640, 600 is free, so extra is 20: the top bar goes up by 20 and the bottom
        // bar, with the negated offset, down by 20.
        const float extra =
            freeHeight < Screen::DESIGN_HEIGHT ? (Screen::DESIGN_HEIGHT - freeHeight) * 0.5f : 0.f;
        LayoutUtil::layoutParentCenter(_background);
        if (_topBar) LayoutUtil::layoutParentTop(_topBar, 0.f, extra);
        if (_bottomBar) LayoutUtil::layoutParentBottom(_bottomBar, 0.f, -extra);
    }
    if (_contentNode) LayoutUtil::layoutParentCenter(_contentNode);
}

// Returning true claims the touch, and with swallowing on it goes no further to listeners behind.
// An override that returns false lets it through.
bool VigilorUI::onTouchBegan(eng::Touch*, eng::Event*) { return true; }
void VigilorUI::onTouchMoved(eng::Touch*, eng::Event*) {}
void VigilorUI::onTouchEnded(eng::Touch*, eng::Event*) {}
void VigilorUI::onTouchCancelled(eng::Touch*, eng::Event*) {}

void VigilorUI::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // An open popup uses up the key press; onBackCallback runs only when there was none to remove.
    if (SceneManager::getInstance()->removeLastPopup()) return;
    onBackCallback();
}

void VigilorUI::onBackCallback() {}

eng::MenuItemSprite* VigilorUI::createBackButton(float touchScale) {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* up = resources->createSprite(this, TexturesConst::COMMON_BTN_BACK_A, false);
    eng::Sprite* down = resources->createSprite(this, TexturesConst::COMMON_BTN_BACK_B, false);
    if (!up || !down) return nullptr;
    // The callback keeps a plain pointer to this layer, so the button must not outlive it; adding
    // it below this layer ensures that in normal use.
    eng::MenuItemSprite* back = eng::MenuItemSprite::create(up, down, [this](eng::Ref*) { onBackCallback(); });
    back->setTouchScale(touchScale);
    return back;
}

eng::MenuItemSprite* VigilorUI::createRefreshButton(const eng::MenuItem::Callback& callback) {
    eng::MenuItemSprite* refresh = VigilorUtil::createHighlightButton(TexturesConst::QUEST_BTN_REFRESH, this, callback);
    if (!refresh) return nullptr;
    // The shining sprite is created from the path alone, without an owner, so the texture is
    // registered for this layer first. If that sprite cannot be made, the button keeps its plain
    // normal picture.
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::QUEST_BTN_REFRESH, false);
    if (ShineSprite* shine = ShineSprite::create(TexturesConst::QUEST_BTN_REFRESH)) {
        shine->startShine(-1, 1.f, 1.8f, 1.3f);
        refresh->setNormalImage(shine);
    }
    refresh->setTouchScale(1.5f);
    return refresh;
}
