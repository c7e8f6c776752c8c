/*
 * Shows the title picture with its moving parts and, on the first visit of a run, a loading bar in
 * place of the menu. init() builds the background, buttons, bar and labels, places them and starts
 * the animations. Loading begins only in onEnterTransitionDidFinish(), which starts the cache node
 * and this layer's own updates. update() then copies the node's progress to the bar until
 * everything is loaded and GameController reports its data ready, and cacheFinished() swaps the
 * bar for the menu. If the cache is already loaded, cacheFinished() is called directly.
 */
#include "scenes/CoverScene.h"

#include <functional>

#include "Base/LabelEx.h"
#include "Base/WavesEx.h"
#include "Model/UserModel.h"
#include "battle/ShakeContainer.h"
#include "common/AdManager.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/GameCacheManager.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TexturesConst.h"
#include "controllers/GameController.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/grid/NodeGrid.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "scenes/CoverCacheNode.h"
#include "ui/SettingPopup.h"
#include "utils/LayoutUtil.h"
#include "utils/RateHelperJNI.h"
#include "utils/VigilorUtil.h"

namespace {
// The bar's nine-slices: picture size and caps.
constexpr int BAR_PICTURE_WIDTH = 128, BAR_PICTURE_HEIGHT = 32;
// The bar's background and its fill use the same caps, so both stretch alike and the fill's ends
// match the background's.
constexpr int BAR_CAP_X = 32, BAR_CAP_Y = 15;
// Height of the loading text; its place is taken from the bar in layout().
constexpr int LOADING_FONT_SIZE = 28;
// One way of the floating movement. Up and down together take 4 seconds and end where they began.
constexpr float FLOAT_DISTANCE = 5.f, FLOAT_TIME = 2.f;
// The flash grows to 1.4 times the numeral's size while it fades, both within 0.6 seconds.
constexpr float FLASH_SCALE = 1.4f, FLASH_TIME = 0.6f, FLASH_EASE_RATE = 2.f;
// Counts among the layer's own children, above the shaking container and the title, which are
// added with the default order.
constexpr int Z_BAR = 1;
// Counts among the background's children, whose pictures use orders up to 9, so the armatures
// stand in front of them all.
constexpr int Z_ARMATURE = 10;
// Falls in the gap between the third picture (3) and the fifth (5), so the fire burns between
// them.
constexpr int Z_EFFECT = 4;
}  // namespace

CoverScene* CoverScene::create() {
    return eng::createWithInit<CoverScene>();
}

// Matches the calls in this class that pass the screen as owner, for pictures and flashes alike.
CoverScene::~CoverScene() { ResourceManager::getInstance()->releaseResources(this); }

eng::Node* CoverScene::getProgressBackground() const { return _progressBg; }

bool CoverScene::init() {
    if (!eng::Layer::init()) return false;
    // The background comes first because initButtons() hangs the menu on _fg5, which is made
    // there. A false from any of the four stops init() before layout() and the animations, which
    // rely on their nodes.
    if (!initBackground() || !initButtons() || !initItems() || !initLabels()) return false;
    // Placed by its bottom-left corner like every screen.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2::ZERO);
    setPosition(0.f, 0.f);

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    layout();
    // Hiding _progressBg hides the fill, frame and shine too, since they are its children. The
    // label is a child of the layer and has to be hidden separately.
    const bool loaded = GameController::getInstance()->isCacheLoaded();
    if (_progressBg) _progressBg->setVisible(!loaded);
    if (_loadingLabel) _loadingLabel->setVisible(!loaded);
    _menu->setVisible(loaded);
    startPlayEffect();
    return true;
}

// With fromRight, x is the distance from the background's right edge to the picture's right edge:
// on a background 1000 wide, x = 40 puts that edge at 960. Returns null if the picture does not
// load, so members set from it need a check before use.
eng::Sprite* CoverScene::addPicture(const char* path, int z, float x, float y, bool fromRight) {
    eng::Sprite* picture = ResourceManager::getInstance()->createSprite(this, path, false);
    if (!picture || !_background) return picture;
    if (fromRight) {
        picture->setAnchorPoint(eng::Vec2(1.f, 0.f));
        picture->setPosition(_background->getContentSize().width - x, y);
    } else {
        picture->setAnchorPoint(eng::Vec2::ZERO);
        picture->setPosition(x, y);
    }
    _background->addChild(picture, z);
    return picture;
}

bool CoverScene::initBackground() {
    _shake = ShakeContainer::createContainer();
    if (!_shake) return false;
    // The container takes the layer's size so that centring the background in it centres it on the
    // screen.
    _shake->setContentSize(getContentSize());
    addChild(_shake);
    _background = ResourceManager::getInstance()->createSprite(this, TexturesConst::COVER_BACKGROUND, false);
    // The one picture this method insists on; the others are left out if they do not load.
    if (!_background) return false;
    _shake->addChild(_background);

    // The third argument of some calls is a position and the second the drawing order, which
    // differs from the order of the calls: COVER_FG4 comes last here and is drawn at 9, in front
    // of the grid at 7.
    _fg1 = addPicture(TexturesConst::COVER_FG1, 1, 0.f, 89.f, false);
    addPicture(TexturesConst::COVER_FG2, 2, 0.f, 0.f, false);
    _fg3 = addPicture(TexturesConst::COVER_FG3, 3, 0.f, 45.f, false);
    _fg5 = addPicture(TexturesConst::COVER_FG5, 5, 0.f, 0.f, true);
    addPicture(TexturesConst::COVER_FG6, 6, 417.f, 177.f, false);
    addPicture(TexturesConst::COVER_FG4, 9, 0.f, 0.f, false);

    // A node of its own for the seventh picture, so that the wave action run on it in
    // startPlayEffect() bends this picture alone.
    _grid = eng::NodeGrid::create();
    _grid->setPosition(545.f, 250.f);
    if (eng::Sprite* fg7 = ResourceManager::getInstance()->createSprite(this, TexturesConst::COVER_FG7, false)) {
        fg7->setAnchorPoint(eng::Vec2::ZERO);
        _grid->addChild(fg7, 7);
    }
    _background->addChild(_grid, 7);

    // The flash data has to be loaded before the armatures below are created from it by name.
    FlashManager::loadFlash(this, FlashsConst::COVER);
    FlashManager::loadFlash(this, FlashsConst::COVER_DRAGON_EFFECT);
    const eng::Size bg = _background->getContentSize();
    _cover = eng::Armature::create("fengmian_play");
    if (_cover) {
        _cover->setPosition(bg.width / 2.f - 15.f, bg.height / 2.f - 30.f);
        _background->addChild(_cover, Z_ARMATURE);
    }
    _dragon = eng::Armature::create("longshenshenshang_play");
    if (_dragon) {
        // The dragon is placed relative to the cover armature: half the width less 65 and half the
        // height less 10. Without that armature it starts from the plain centre.
        const eng::Vec2 at = _cover ? _cover->getPosition() : eng::Vec2(bg.width / 2.f, bg.height / 2.f);
        _dragon->setPosition(at.x - 50.f, at.y + 20.f);
        _background->addChild(_dragon, Z_ARMATURE);
    }
    return true;
}

// Returns null if either picture is missing, which makes initButtons() and so init() fail. The
// callback is a member pointer, called on this screen when the item is chosen.
eng::MenuItem* CoverScene::createButton(const char* up, const char* down, void (CoverScene::*callback)()) {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* normal = resources->createSprite(this, up, false);
    eng::Sprite* pressed = resources->createSprite(this, down, false);
    if (!normal || !pressed) return nullptr;
    auto* item = eng::MenuItemSprite::create(normal, pressed, [this, callback](eng::Ref*) { (this->*callback)(); });
    item->setAnchorPoint(eng::Vec2::ZERO);
    return item;
}

bool CoverScene::initButtons() {
    _playBtn = createButton(TexturesConst::COVER_PLAY_UP, TexturesConst::COVER_PLAY_DOWN, &CoverScene::onPlayCallback);
    _rateBtn = createButton(TexturesConst::COVER_RATE_UP, TexturesConst::COVER_RATE_DOWN, &CoverScene::onRateCallback);
    _settingBtn = createButton(TexturesConst::COVER_SETTING_UP, TexturesConst::COVER_SETTING_DOWN,
                               &CoverScene::onSettingCallback);
    if (!_playBtn || !_rateBtn || !_settingBtn) return false;
    _menu = eng::Menu::create();
    _menu->addChild(_playBtn);
    _menu->addChild(_rateBtn);
    _menu->addChild(_settingBtn);
    _menu->setPosition(0.f, 0.f);
    // As a child of _fg5 the menu is scaled and moved with the background, and the buttons keep
    // their places on the picture at any screen size.
    if (_fg5) {
        _menu->setContentSize(_fg5->getContentSize());
        _fg5->addChild(_menu);
    } else {
        addChild(_menu, Z_BAR);
    }
    _menu->setVisible(GameController::getInstance()->isCacheLoaded());
    return true;
}

bool CoverScene::initItems() {
    ResourceManager* resources = ResourceManager::getInstance();
    _progressFrame = resources->createSprite(this, TexturesConst::COVER_PROGRESS_FRAME, false);
    // createScale9Sprite() is not given the screen as owner, unlike createSprite(); this is why
    // the two pictures are registered separately below.
    _progressBg = VigilorUtil::createScale9Sprite(TexturesConst::COVER_PROGRESS_BG, BAR_PICTURE_WIDTH,
                                                  BAR_PICTURE_HEIGHT, BAR_CAP_X, BAR_CAP_Y, BAR_CAP_X, BAR_CAP_Y);
    _progress = VigilorUtil::createScale9Sprite(TexturesConst::COVER_PROGRESS, BAR_PICTURE_WIDTH, BAR_PICTURE_HEIGHT,
                                                BAR_CAP_X, BAR_CAP_Y, BAR_CAP_X, BAR_CAP_Y);
    if (!_progressBg || !_progress) return false;
    // Both pictures stay loaded as long as the screen.
    resources->addTexture(this, TexturesConst::COVER_PROGRESS_BG, false);
    resources->addTexture(this, TexturesConst::COVER_PROGRESS, false);
    _progressBg->setPreferredSize(eng::Size(BAR_WIDTH, BAR_HEIGHT));
    // Equal sizes let one fraction serve for the fill's width and for the shine's position.
    _progress->setPreferredSize(_progressBg->getPreferredSize());

    // The stencil starts empty, so nothing of the fill is seen until update() draws into it.
    _stencil = eng::DrawNode::create();
    _clipper = eng::ClippingNode::create(_stencil);
    // The size must be set before the fill is centred in the clipper, and it gives the stencil the
    // same corner and extent as the bar.
    _clipper->setContentSize(_progress->getContentSize());
    _clipper->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _clipper->addChild(_progress);
    LayoutUtil::layoutParentCenter(_progress);

    _shine = resources->createSprite(this, TexturesConst::COVER_PROGRESS_SHINE, false);
    if (_shine) _shine->setScale(1.f, 0.5f);

    addChild(_progressBg, Z_BAR);
    _progressBg->addChild(_clipper);
    if (_progressFrame) _progressBg->addChild(_progressFrame);
    if (_shine) _progressBg->addChild(_shine);
    return true;
}

bool CoverScene::initLabels() {
    ResourceManager* resources = ResourceManager::getInstance();
    _titleNumeral = resources->createSprite(this, TexturesConst::COVER_TITLE_III, false);
    _title = resources->createSprite(this, TexturesConst::COVER_TITLE_VIGILOR, false);
    // The word first: the numeral sits clear of it, below, so their order
    // shows nothing different, and the numeral's additive flash then closes
    // the frame instead of holding the word in a batch after it.
    if (_title) addChild(_title);
    if (_titleNumeral) addChild(_titleNumeral);
    _loadingLabel = LabelManager::createLabel("Loading...", 0, LOADING_FONT_SIZE, eng::Color3B::WHITE, false);
    if (_loadingLabel) {
        _loadingLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
        _loadingLabel->setAdditionalKerning(1.f);
        _loadingLabel->setVisible(!GameController::getInstance()->isCacheLoaded());
        addChild(_loadingLabel, Z_BAR);
    }
    return true;
}

// Works from the outside in: the background is scaled and centred first, because the bar is placed
// from its final box and the label from the bar.
void CoverScene::layout() {
    if (_background) {
        LayoutUtil::fitScreen(_background);
        LayoutUtil::layoutParentCenter(_background);
    }
    if (_fg5) {
        LayoutUtil::layout(_playBtn, 0.f, 0.f, _fg5, 0.f, 0.f, true, 280.f, 245.f);
        LayoutUtil::layout(_rateBtn, 0.f, 0.f, _fg5, 0.f, 0.f, true, 424.f, 340.f);
        LayoutUtil::layout(_settingBtn, 0.5f, 0.5f, _fg5, 0.f, 0.f, true, 444.f, 125.f);
    }
    if (_title) LayoutUtil::layoutParentRightTop(_title, -20.f, -20.f);
    if (_titleNumeral && _title) LayoutUtil::layoutCenter(_titleNumeral, _title);
    if (_progressBg && _background) {
        // The bar is a child of the layer, placed at a point of the (scaled)
        // background.
        const eng::Rect box = _background->getBoundingBox();
        // A box starting at x = -40 and 1200 wide puts the bar at 560; starting at y = 0 and 640
        // high, it puts it at 128.
        _progressBg->setPosition(box.getMinX() + box.size.width * 0.5f, box.getMinY() + box.size.height * 0.2f);
        LayoutUtil::layoutParentCenter(_clipper);
        if (_progressFrame) LayoutUtil::layoutParentCenter(_progressFrame, 0.f, 8.f);
        if (_loadingLabel) LayoutUtil::layoutBottom(_loadingLabel, _progressBg, 0.f, -10.f);
    }
}

// Positions are in the background's own coordinates, so the particles scale with it. A file that
// gives no particle system is skipped.
void CoverScene::initEffects() {
    if (!_background) return;
    const eng::Size bg = _background->getContentSize();
    auto add = [&](const char* file, int z, const eng::Vec2& at, const eng::Vec2& anchor) {
        eng::ParticleSystem* particles = eng::ParticleSystem::create(file);
        if (!particles) return;
        particles->setAnchorPoint(anchor);
        particles->setPosition(at);
        _background->addChild(particles, z);
    };
    add(TexturesConst::PLIST_COVER_FIREFLOWER_LIGHT, Z_EFFECT, eng::Vec2(690.f, 30.f), eng::Vec2::ZERO);
    add(TexturesConst::PLIST_COVER_FIREFLOWER_DARK, Z_EFFECT, eng::Vec2(690.f, 30.f), eng::Vec2::ZERO);
    add(TexturesConst::PLIST_COVER_STAR, 0, eng::Vec2(bg.width, bg.height), eng::Vec2(1.f, 1.f));
    add(TexturesConst::PLIST_COVER_SMOKE1, 0, eng::Vec2(814.f, 390.f), eng::Vec2::ZERO);
    add(TexturesConst::PLIST_COVER_SMOKE1, 0, eng::Vec2(1019.f, 406.f), eng::Vec2::ZERO);
}

void CoverScene::startPlayEffect() {
    // The two moves are equal and opposite, so the picture does not drift however long they
    // repeat. Null is accepted because the pictures are optional.
    auto floatForever = [](eng::Node* node) {
        if (!node) return;
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::EaseSineInOut::create(eng::MoveBy::create(FLOAT_TIME, eng::Vec2(0.f, FLOAT_DISTANCE))),
            eng::EaseSineInOut::create(eng::MoveBy::create(FLOAT_TIME, eng::Vec2(0.f, -FLOAT_DISTANCE))))));
    };
    floatForever(_fg1);
    floatForever(_fg3);

    if (_grid) {
        WavesEx* waves = WavesEx::create(3.f, eng::Size(20.f, 20.f), 2, 5.f, true, true);
        waves->setLimitX(0.4f, 0.6f);
        waves->setLimitY(0.225f, 0.32f);
        _grid->runAction(eng::RepeatForever::create(waves));
    }
    if (_cover) _cover->getAnimation()->play("play", -1, 1);
    if (_dragon) _dragon->getAnimation()->play("play", -1, 1);

    // The call stands before the delay, so the first flash comes at once. flashTitle() uses
    // _titleNumeral unchecked and relies on this test.
    if (_titleNumeral)
        runAction(eng::RepeatForever::create(eng::Sequence::create(eng::CallFunc::create([this] { flashTitle(); }),
                                                                   eng::DelayTime::create(TITLE_FLASH_INTERVAL))));
    initEffects();
}

void CoverScene::flashTitle() {
    eng::Sprite* flash = eng::Sprite::createWithTexture(_titleNumeral->getTexture());
    if (!flash) return;
    flash->setBlendFunc(eng::BlendFunc::ADDITIVE);
    _titleNumeral->addChild(flash);
    LayoutUtil::layoutParentCenter(flash);
    // Growing and fading run together, then the sprite removes itself; otherwise each flash would
    // leave an invisible child on the numeral.
    flash->runAction(eng::Sequence::create(
        eng::EaseOut::create(eng::Spawn::create(eng::ScaleTo::create(FLASH_TIME, FLASH_SCALE),
                                                eng::FadeOut::create(FLASH_TIME)),
                             FLASH_EASE_RATE),
        eng::RemoveSelf::create()));
}

void CoverScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // On this path neither the cover music nor the loading is started.
    if (GameController::getInstance()->isCacheLoaded()) {
        cacheFinished();
        return;
    }
    SoundManager::getInstance()->playBackgroundMusic(SoundsConst::COVER_BGM, true);
    GameCacheManager* caches = GameCacheManager::getInstance();
    caches->init();
    _cacheNode = caches->getCoverNode();
    if (_cacheNode) {
        // The node is put into the scene and started before this layer's updates, so update()
        // reads a progress with the real total behind it.
        addChild(_cacheNode);
        _cacheNode->startCache();
    }
    scheduleUpdate();
}

void CoverScene::update(float) {
    // Without a cache node the progress counts as complete, and only the data is waited for.
    const float p = _cacheNode ? _cacheNode->getProcessPecent() : 1.f;
    // Rounds down: with 199 of 200 steps done, 99.5 becomes 99, so 100 is reached only when the
    // last step is done.
    const int percent = int(p * 100.f);
    if (_stencil && _progress) {
        // The stencil lives in the clipping node, whose origin is the bar's
        // bottom-left corner.
        const eng::Size size = _progress->getContentSize();
        // The old rectangle is dropped before the new one is drawn. At p = 0.25 a fill 400 wide
        // shows its left 100.
        _stencil->clear();
        _stencil->drawSolidRect(eng::Vec2::ZERO, eng::Vec2(size.width * p, size.height),
                                eng::Color4F(1.f, 1.f, 1.f, 1.f));
    }
    if (_shine && _progressBg) {
        const eng::Size size = _progressBg->getContentSize();
        _shine->setPosition(size.width * p, size.height * 0.5f);
    }
    // A full bar may stay up for some frames until the data is ready. cacheFinished() ends the
    // updates, so it is not called again from here.
    if (percent == 100 && GameController::getInstance()->isDataReady()) cacheFinished();
}

void CoverScene::cacheFinished() {
    unscheduleUpdate();
    if (_progressBg) _progressBg->setVisible(false);
    if (_loadingLabel) _loadingLabel->setVisible(false);
    // Recorded in GameController and not in this screen, so a cover screen built later finds it
    // and shows its menu at once.
    GameController::getInstance()->setCacheLoaded();
    _menu->setVisible(true);
    AdManager::getInstance()->showBannerAdBottomLeft();
    StringManager::getInstance()->init();
}

void CoverScene::onPlayCallback() {
    // Takes down the banner that cacheFinished() put up, before the main scene slides in.
    AdManager::getInstance()->hideBannerAd();
    UserModel::getInstance()->init();
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK);
}

void CoverScene::onRateCallback() {
    RateHelperJNI::rate();
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

void CoverScene::onSettingCallback() {
    // If no popup can be made, the press only gives its sound.
    if (SettingPopup* popup = SettingPopup::create()) SceneManager::getInstance()->addPopup(popup, false);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

bool CoverScene::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void CoverScene::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    // One press closes one popup; the game is ended only when there was none to close.
    if (SceneManager::getInstance()->removeLastPopup()) return;
    onBackCallback();
}

void CoverScene::onBackCallback() { eng::Director::getInstance()->end(); }
