/*
 * Builds the home screen and turns touches into drags or building taps. The init methods fill
 * eight layer nodes and put the bars over them; layout then places the parts from one number, the
 * offset getShownOffset derives from the stored offset and the running drag. The touch handlers
 * change that drag and call layout again, so the picture follows the finger, and onTouchEnded
 * hands a valid tap to runBuilding. Several tables are indexed by the building constants, so their
 * order must agree with BILLBOARD to STAGE_GATE.
 */
#include "scenes/MainScene.h"

#include <algorithm>
#include <cmath>

#include "Base/LabelEx.h"
#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/UserModel.h"
#include "common/AdManager.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/AssetBar.h"
#include "ui/DailyQuestDialog.h"
#include "ui/GiftpackBtnsPanel.h"
#include "ui/PlayerInfoBar.h"
#include "ui/SettingPopup.h"
#include "ui/ThewBar2.h"
#include "ui/ThewPopup.h"
#include "utils/LayoutUtil.h"

// Factors on the shown offset: at an offset of 100 layer 0 moves 10, layer 1 85, the ground in
// layer 5 100 and the foreground in layer 6 130. Layer 7 has the ground's rate, so the name plates
// keep to the buildings that stand on it.
const float MainScene::PARALLAX[MainScene::LAYERS] = {0.1f, 0.85f, 0.88f, 0.91f, 0.95f, 1.0f, 1.3f, 1.0f};

namespace {
constexpr int NAME_TEXT[MainScene::BUILDINGS] = {TextDefine::MAIN_QUEST, TextDefine::MAIN_HONOR, TextDefine::MAIN_SHOP,
                                                 TextDefine::MAIN_BATTLE, TextDefine::MAIN_STAGE};
// The array is filled on the first call and not at program start, so it does not depend on the
// order in which the files' statics are initialized.
const char* const* highlightPictures() {
    static const char* const pictures[MainScene::BUILDINGS] = {
        TexturesConst::MAIN_BILLBOARD_SELECTED, TexturesConst::MAIN_HONOR_SELECTED, TexturesConst::MAIN_SHOP_SELECTED,
        TexturesConst::MAIN_PVP_SELECTED, TexturesConst::MAIN_PVE_SELECTED};
    return pictures;
}
// In the building's layer: layer 5 for the first three, layer 1 for the
// arena and the stage gate.
const eng::Rect HIT_RECT[MainScene::BUILDINGS] = {{806.f, 235.f, 189.f, 162.f},
                                                  {1283.f, 165.f, 256.f, 194.f},
                                                  {261.f, 159.f, 275.f, 188.f},
                                                  {1045.f, 366.f, 284.f, 223.f},
                                                  {488.f, 376.f, 270.f, 225.f}};
// Bottom-left corners in the building's own layer, as for the hit areas.
const eng::Vec2 HIGHLIGHT_AT[MainScene::BUILDINGS] = {
    {821.f, 267.f}, {1295.f, 179.f}, {246.f, 203.f}, {1085.f, 471.f}, {529.f, 466.f}};
// Centers, not corners: layout sets the armatures' anchor to the middle before it uses these.
const eng::Vec2 BUILDING_AT[MainScene::BUILDINGS] = {
    {904.f, 374.f}, {1418.7f, 249.f}, {421.f, 218.f}, {1187.55f, 466.95f}, {638.9f, 460.45f}};
// Bottom-left corners in layer 7 for all five plates, even for the two buildings that stand in
// layer 1; layout makes up for the different rate.
const eng::Vec2 PLATE_AT[MainScene::BUILDINGS] = {
    {825.f, 200.f}, {1304.f, 116.f}, {290.f, 135.f}, {1080.f, 370.f}, {560.f, 370.f}};
const eng::Vec2 LIGHTNING_AT[3] = {{255.f, 592.f}, {837.f, 591.f}, {1421.f, 592.f}};
// Seconds between two starts of the same lightning. The periods differ, so the three do not keep
// flashing together.
const float LIGHTNING_WAIT[3] = {3.f, 4.3f, 5.7f};
// The picture the cloud particles name.
const char* const CLOUD_PICTURE = "effects/ui/main/main_cloud.png";
constexpr int FIRST_STAGE = 1;
constexpr int ARENA_TUTORIAL_STAGE = 6;
constexpr int FIRST_TUTORIAL_GROUP = 1, ARENA_TUTORIAL_GROUP = 9;
constexpr float TUTORIAL_DELAY = 0.5f;

// Sets the position so that the node's lower left corner lands on (x, y) whatever its anchor. The
// bounding box is used because it includes the node's scale. A 100 by 50 picture anchored in its
// middle and placed at (490, 198) gets the position (540, 223). A null node is skipped, so callers
// can pass pictures that did not load.
void placeLeftBottom(eng::Node* node, float x, float y) {
    if (!node) return;
    const eng::Size size = node->getBoundingBox().size;
    const eng::Vec2 anchor = node->getAnchorPoint();
    node->setPosition(x + size.width * anchor.x, y + size.height * anchor.y);
}

// Starts the armature's looping movement; logs a missing one.
eng::Armature* looping(eng::Armature* armature, const char* name) {
    if (!armature) {
        eng::log("MainScene: no armature \"%s\"", name);
        return nullptr;
    }
    armature->getAnimation()->play("play");
    return armature;
}

GameDocument* doc() {
    return UserModel::getInstance()->getDoc();
}
}  // namespace

MainScene* MainScene::create() {
    return eng::createWithInit<MainScene>();
}

// The animation data has to be loaded before the base class's init, because initBackground creates
// its armatures by name.
bool MainScene::init() {
    FlashManager::loadFlash(this, FlashsConst::BUILDING_EFFECT);
    FlashManager::loadFlash(this, FlashsConst::GIFTPACK_EFFECT);
    return VigilorUI::init();
}

// The first three constants, up to SHOP, stand on the ground; ARENA and STAGE_GATE stand on the
// island. Hit areas, highlights and armatures rely on this one choice, so a new building constant
// must be put on the right side of SHOP.
eng::Node* MainScene::buildingLayer(int building) const {
    return building <= SHOP ? _layers[5] : _layers[1];
}

bool MainScene::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    auto sprite = [&](const char* path) { return resources->createSprite(this, path, false); };
    _farBackground = sprite(TexturesConst::MAIN_BG_2);
    _ground = sprite(TexturesConst::MAIN_GROUND);
    // These two pictures are required because the layers' size comes from them and layout uses
    // them unchecked. Other pictures and armatures may be missing; their pointers then stay null
    // and are tested before use.
    if (!_farBackground || !_ground) {
        eng::log("MainScene: the landscape's pictures did not load");
        return false;
    }
    // The layers share one size and a middle anchor, so layout can center them in the window and
    // add just the offset times the layer's rate.
    const eng::Size layerSize(_ground->getContentSize().width, _farBackground->getContentSize().height);
    for (int i = 0; i < LAYERS; ++i) {
        _layers[i] = eng::Node::create();
        _layers[i]->setContentSize(layerSize);
        _layers[i]->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(_layers[i], i);
    }

    // Layer 0: the far background, lightning and clouds.
    _layers[0]->addChild(_farBackground);
    int i = 0;
    for (const char* name : {"lightening_play_1", "lightening_play_2", "lightening_play_3"}) {
        // The slot is filled and the index moved on before the null test, so a missing armature
        // does not shift the positions and waits of the ones after it.
        eng::Armature* lightning = _lightnings[i] = eng::Armature::create(name);
        const float wait = LIGHTNING_WAIT[i++];
        if (!lightning) continue;
        _layers[0]->addChild(lightning);
        // The call takes no time, so the wait is the whole period. The lambda may hold the bare
        // pointer because the action runs on that same armature and ends with it.
        lightning->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::CallFunc::create([lightning] { lightning->getAnimation()->play("play"); }),
                                   eng::DelayTime::create(wait)})));
    }
    // The clouds' picture is counted for the screen, so that it goes with it.
    resources->loadTexture(this, CLOUD_PICTURE, false);
    _clouds = eng::ParticleSystem::create(TexturesConst::PLIST_MAIN_CLOUD);
    if (_clouds) {
        _clouds->setFadeOut(true, 0.5f);
        // Grouped particles move with their emitter, so clouds already in the air shift with layer
        // 0 during a drag.
        _clouds->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
        _layers[0]->addChild(_clouds);
    }

    // Layer 1: the island, the stage gate and the arena.
    _islandLeft = sprite(TexturesConst::MAIN_ISLAND_LEFT);
    _pve = sprite(TexturesConst::MAIN_PVE);
    _pvp = sprite(TexturesConst::MAIN_PVP);
    if (_islandLeft) _layers[1]->addChild(_islandLeft);
    // Within layer 1 the island lies at 0, these pictures at 1, the door lights and building
    // armatures at 2 and the highlights at 3.
    if (_pve) _layers[1]->addChild(_pve, 1);
    if (_pvp) _layers[1]->addChild(_pvp, 1);
    i = 0;
    for (const char* light : {"normal_stage_door_light", "battle_stage_door_light"}) {
        // Slot 0 is the stage gate's light and slot 1 the arena's, the reverse of the building
        // order; layout places them by these slots.
        eng::Armature* armature = _doorLights[i++] = looping(eng::Armature::create(light), light);
        if (armature) _layers[1]->addChild(armature, 2);
    }

    // Layers 2 to 4: the floating stones, farthest first.
    static const char* const left[3] = {TexturesConst::MAIN_STONE_LEFT_1, TexturesConst::MAIN_STONE_LEFT_2,
                                        TexturesConst::MAIN_STONE_LEFT_3};
    static const char* const right[3] = {TexturesConst::MAIN_STONE_RIGHT_1, TexturesConst::MAIN_STONE_RIGHT_2,
                                         TexturesConst::MAIN_STONE_RIGHT_3};
    for (int i = 0; i < 3; ++i) {
        // Index 0 goes to layer 4, the nearest of the three, and index 2 to layer 2. The positions
        // in layout use the same index.
        eng::Node* layer = _layers[4 - i];
        _stonesLeft[i] = sprite(left[i]);
        _stonesRight[i] = sprite(right[i]);
        if (_stonesLeft[i]) layer->addChild(_stonesLeft[i]);
        if (_stonesRight[i]) layer->addChild(_stonesRight[i]);
    }

    // Layer 5: the ground; layer 6 the foreground.
    _layers[5]->addChild(_ground);
    _foregroundStone = sprite(TexturesConst::MAIN_FOREGROUND_STONE);
    _foregroundWeed = sprite(TexturesConst::MAIN_FOREGROUND_WEED);
    if (_foregroundStone) _layers[6]->addChild(_foregroundStone);
    if (_foregroundWeed) _layers[6]->addChild(_foregroundWeed);

    // The buildings' armatures and highlights, in their layers.
    int b = 0;
    // The names stand in the order of the building constants, since b is the slot.
    for (const char* building : {"quest_play", "honor_play", "shop_play", "battle_stage_play", "normal_stage_play"})
        _buildings[b++] = looping(eng::Armature::create(building), building);
    for (b = 0; b < BUILDINGS; ++b) {
        eng::Node* layer = buildingLayer(b);
        // In layer 1 the armature must rise above the pictures at 1. In layer 5 it shares 0 with
        // the ground and is drawn over it because the ground was added earlier.
        if (_buildings[b]) layer->addChild(_buildings[b], b >= ARENA ? 2 : 0);
        _highlights[b] = sprite(highlightPictures()[b]);
        if (_highlights[b]) {
            // Hidden until onTouchBegan finds the building under the finger; touchFinished hides
            // it again.
            _highlights[b]->setVisible(false);
            layer->addChild(_highlights[b], 3);
        }
        _hitRects[b] = HIT_RECT[b];
    }
    // Only while a finished daily quest waits to be looked at.
    if (_buildings[BILLBOARD]) _buildings[BILLBOARD]->setVisible(doc()->getQuestFinish());

    // Empty nodes the size of the hit areas, which give the tutorial something to point at. As
    // children of layer 1 they move along when the landscape is dragged.
    _pvpFocus = eng::Node::create();
    _pveFocus = eng::Node::create();
    for (auto [focus, b] : {std::pair<eng::Node*, int>{_pvpFocus, ARENA}, {_pveFocus, STAGE_GATE}}) {
        focus->setContentSize(HIT_RECT[b].size);
        focus->setPosition(HIT_RECT[b].origin);
        _layers[1]->addChild(focus);
    }
    return true;
}

bool MainScene::initButtons() {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* up = resources->createSprite(this, TexturesConst::MAIN_SETTING_UP, false);
    eng::Sprite* down = resources->createSprite(this, TexturesConst::MAIN_SETTING_DOWN, false);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(getContentSize());
    if (up && down) {
        _settingBtn = eng::MenuItemSprite::create(up, down, [this](eng::Ref*) { onSettingCallback(); });
        menu->addChild(_settingBtn);
    }
    addChild(menu, Z_SETTINGS);
    return true;
}

bool MainScene::initLabels() {
    for (int b = 0; b < BUILDINGS; ++b) {
        _namePlates[b] =
            ResourceManager::getInstance()->createSprite(this, TexturesConst::MAIN_BG_BUILDING_NAME, false);
        if (!_namePlates[b]) continue;
        _layers[7]->addChild(_namePlates[b]);
        _nameLabels[b] = LabelManager::createLabel(NAME_TEXT[b], 0, 20, eng::Color3B::WHITE, false);
        if (!_nameLabels[b]) continue;
        // The stage gate's plate also shows the current stage: on stage 7 its text ends in ".7".
        if (b == STAGE_GATE)
            _nameLabels[b]->setString(_nameLabels[b]->getString() + "." + std::to_string(doc()->getStageId()));
        _nameLabels[b]->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        _namePlates[b]->addChild(_nameLabels[b]);
    }
    // The mark is made under the same condition that shows the billboard's armature; otherwise
    // _questMark stays null and layout passes over it.
    if (doc()->getQuestFinish() && _namePlates[BILLBOARD]) {
        _questMark = ResourceManager::getInstance()->createSprite(this, TexturesConst::COMMON_RED_DOT, false);
        if (_questMark) _namePlates[BILLBOARD]->addChild(_questMark, 1);
    }
    return true;
}

eng::Node* MainScene::createAssetBar() {
    return AssetBar2::create();
}

eng::Node* MainScene::createGiftpackPanel() {
    // The timed offers and the turntable button, over the whole screen.
    GiftpackBtnsPanel* panel = GiftpackBtnsPanel::create();
    if (panel) panel->setName("giftpack_panel");
    return panel;
}

bool MainScene::initItems() {
    _playerInfo = PlayerInfoBar::create();
    _assetBar = createAssetBar();
    _thewBar = ThewBar2::create();
    _giftpackPanel = createGiftpackPanel();
    // The bars share the order 7 with the name plates' layer and are drawn over it because they
    // are added later, so initBackground has to run first.
    if (_playerInfo) addChild(_playerInfo, Z_BARS);
    if (_assetBar) addChild(_assetBar, Z_BARS);
    if (_thewBar) addChild(_thewBar, Z_BARS);
    if (_giftpackPanel) addChild(_giftpackPanel, Z_GIFTPACK);
    return true;
}

// Half the width by which the landscape exceeds the window is the limit on either side. With a
// landscape of 1700 and a window of 960 the excess is 740, so a stored 300 plus a drag of 100
// shows as 370. In a window wider than the landscape the excess is held at 0, which keeps the
// clamp's bounds in order and the picture centered.
float MainScene::getShownOffset() const {
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float excess = std::max(_layers[0]->getContentSize().width - width, 0.f);
    return std::clamp(_storedOffset + _currentDrag, -excess / 2.f, excess / 2.f);
}

// Runs again on each touch move. Positions are computed afresh from the offset and not added to
// the old ones, so repeated calls do not drift. It needs the layers and the two required pictures
// from a successful initBackground.
void MainScene::layout() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    setContentSize(win);
    const float offset = getShownOffset();
    for (int i = 0; i < LAYERS; ++i) _layers[i]->setPosition(win.width / 2.f + offset * PARALLAX[i], win.height / 2.f);

    const eng::Size layerSize = _layers[0]->getContentSize();
    // Layer 0.
    _farBackground->setPosition(layerSize.width / 2.f, layerSize.height / 2.f);
    if (_clouds) _clouds->setPosition(layerSize.width / 2.f, layerSize.height - 75.f);
    for (int i = 0; i < 3; ++i)
        if (_lightnings[i]) _lightnings[i]->setPosition(LIGHTNING_AT[i]);
    // The pictures by their bottom-left corners.
    placeLeftBottom(_islandLeft, 0.f, 200.f);
    placeLeftBottom(_pve, 490.f, 198.f);
    placeLeftBottom(_pvp, 1061.f, 198.f);
    placeLeftBottom(_foregroundWeed, -100.f, 0.f);
    if (_foregroundStone) LayoutUtil::layoutParentRightBottom(_foregroundStone, 100.f, 0.f);
    static const eng::Vec2 left[3] = {{656.f, 278.f}, {676.f, 321.f}, {634.f, 334.f}};
    static const eng::Vec2 right[3] = {{1105.f, 276.f}, {1130.f, 313.f}, {1157.f, 346.f}};
    for (int i = 0; i < 3; ++i) {
        placeLeftBottom(_stonesLeft[i], left[i].x, left[i].y);
        placeLeftBottom(_stonesRight[i], right[i].x, right[i].y);
    }
    LayoutUtil::layoutParentBottom(_ground);
    for (int b = 0; b < BUILDINGS; ++b) {
        placeLeftBottom(_highlights[b], HIGHLIGHT_AT[b].x, HIGHLIGHT_AT[b].y);
        if (_buildings[b]) {
            _buildings[b]->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            _buildings[b]->setPosition(BUILDING_AT[b]);
        }
        // The arena's and the gate's plates follow layer 1.
        const float follow = b >= ARENA ? offset * (PARALLAX[1] - PARALLAX[7]) : 0.f;
        // The plates' layer moves at rate 1.0 but the island at 0.85, so the plates of the arena
        // and the gate are pulled back by the difference. At an offset of 200 that is -30, and the
        // plate moves 170 on the screen, just like its building.
        placeLeftBottom(_namePlates[b], PLATE_AT[b].x + follow, PLATE_AT[b].y);
        if (_nameLabels[b]) LayoutUtil::layoutParentCenter(_nameLabels[b], 0.f, -3.f);
    }
    if (_doorLights[0]) _doorLights[0]->setPosition(641.f, 461.f);
    if (_doorLights[1]) _doorLights[1]->setPosition(1182.f, 462.f);

    // The bars over the landscape.
    if (_playerInfo) LayoutUtil::layout(_playerInfo, 0.f, 1.f, this, 0.f, 1.f, true, 0.f, 0.f);
    if (_assetBar) LayoutUtil::layout(_assetBar, 1.f, 1.f, this, 1.f, 1.f, true, -15.f, -15.f);
    // Placed against the asset bar, which therefore has to be in its final place already.
    if (_thewBar && _assetBar) LayoutUtil::layoutLeft(_thewBar, _assetBar, -10.f, 0.f);
    if (_giftpackPanel) LayoutUtil::layout(_giftpackPanel, 0.5f, 0.5f, this, 0.5f, 0.5f, true, 0.f, 0.f);
    // The mark is a child of the plate but is aligned to the label, hence the false flag; the
    // label was placed in the loop above.
    if (_questMark && _nameLabels[BILLBOARD])
        LayoutUtil::layout(_questMark, 1.f, 1.f, _nameLabels[BILLBOARD], 1.f, 1.f, false, 10.f, 6.f);
    if (_settingBtn) placeLeftBottom(_settingBtn, 10.f, 10.f);
}

// Only the origin is converted; the size stays right as long as the layers are moved and not
// scaled. With a landscape of 1700, a window of 960 and an offset of 200, the shop's left edge at
// 261 comes to 480 + 200 - 850 + 261 = 91.
eng::Rect MainScene::getHitRect(int building) const {
    const eng::Rect& rect = _hitRects[building];
    return eng::Rect(buildingLayer(building)->convertToWorldSpace(rect.origin), rect.size);
}

int MainScene::getSelectItem(const eng::Vec2& point) const {
    // Should two areas overlap, the building with the lower index wins.
    for (int b = 0; b < BUILDINGS; ++b)
        if (getHitRect(b).containsPoint(point)) return b;
    return -1;
}

bool MainScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // One finger at a time: a second touch is refused while the first is down, so it cannot
    // overwrite the drag's start.
    if (_dragging) return false;
    _dragging = true;
    _tapValid = true;
    _touchStart = touch->getLocation();
    _currentDrag = 0.f;
    _selected = getSelectItem(_touchStart);
    if (_selected >= 0 && _highlights[_selected]) _highlights[_selected]->setVisible(true);
    return true;
}

void MainScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_dragging) return;
    _currentDrag = touch->getLocation().x - _touchStart.x;
    // Once lost, the tap does not come back: a finger that goes 25 units aside and returns to its
    // start has dragged. Exactly 20 still counts as a tap.
    if (std::fabs(_currentDrag) > TAP_DISTANCE) _tapValid = false;
    layout();
}

void MainScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // The building and the tap state are read first, because touchFinished may move the layers and
    // clears _selected. The callback comes last, when the drag is already closed, since it may
    // change the screen.
    const int building = getSelectItem(touch->getLocation());
    const int started = _selected;
    const bool tap = _tapValid;
    touchFinished(touch);
    if (tap && building >= 0 && building == started) runBuilding(building);
}

// The drag made so far is kept, but no building is opened.
void MainScene::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    touchFinished(touch);
}

void MainScene::touchFinished(eng::Touch* touch) {
    if (_dragging) {
        // The final position is taken once more, as the touch may end away from the last reported
        // move.
        _currentDrag = touch->getLocation().x - _touchStart.x;
        layout();
    }
    // Moving the drag into the stored offset leaves their sum as it was: a stored 50 and a drag of
    // 30 show 80 before and after, so no further layout is needed.
    _storedOffset += _currentDrag;
    _currentDrag = 0.f;
    _dragging = false;
    if (_selected >= 0 && _highlights[_selected]) _highlights[_selected]->setVisible(false);
    _selected = -1;
}

void MainScene::runBuilding(int building) {
    switch (building) {
        case BILLBOARD: onBillboardCallback(); break;
        case HONOR: onHonorCallback(); break;
        case SHOP: onShopCallback(); break;
        case ARENA: onPvpCallback(); break;
        case STAGE_GATE: onPveCallback(); break;
        default: break;
    }
}

void MainScene::onBillboardCallback() {
    SceneManager::getInstance()->runWithScene(DailyQuestDialog::create(), SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

void MainScene::onHonorCallback() {
    SceneManager::getInstance()->slideToHonorScene(SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

void MainScene::onShopCallback() {
    SceneManager::getInstance()->slideToShopScene(0, 1, SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

void MainScene::onPvpCallback() {
    SceneManager::getInstance()->slideToBattleScene(SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

void MainScene::onPveCallback() {
    const int stage = doc()->getStageId();
    // The battle is set up for the current stage before any screen change, on both paths below.
    BattleModel::getInstance()->initBattleInfo(stage, 0, 0);
    if (stage == FIRST_STAGE) {
        // The first stage goes straight into battle.
        if (PlayerModel::getInstance()->costThew(0, 1, false))
            SceneManager::getInstance()->slideToLoadingScene(SceneManager::TRANSITION_SLIDE_IN_R);
        else
            SceneManager::getInstance()->addPopup(ThewPopup::create(0), false);
    } else {
        // Later stages go to the equipment screen, and no stamina is asked for here.
        SceneManager::getInstance()->slideToEquipScene(0, 1, SceneManager::TRANSITION_SLIDE_IN_R);
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
}

void MainScene::onSettingCallback() {
    SceneManager::getInstance()->addPopup(SettingPopup::create(), false);
}

void MainScene::onBackCallback() {
    // Slides in from the left, opposite to the buildings' screens, which come from the right.
    SceneManager::getInstance()->slideToCoverScene(SceneManager::TRANSITION_SLIDE_IN_L);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

// The tutorial waits for the end of the transition. It is asked for on two stages only, and the
// empty focus nodes stand for the gate and the arena in its lists.
void MainScene::onEnterTransitionDidFinish() {
    VigilorUI::onEnterTransitionDidFinish();
    const int stage = doc()->getStageId();
    if (stage == FIRST_STAGE) {
        eng::Node* info = _playerInfo;
        SceneManager::getInstance()->showTutorial(FIRST_TUTORIAL_GROUP, {info, info, _thewBar, _pveFocus},
                                                  TUTORIAL_DELAY);
    } else if (stage == ARENA_TUTORIAL_STAGE) {
        SceneManager::getInstance()->showTutorial(ARENA_TUTORIAL_GROUP, {_pvpFocus, _pvpFocus}, TUTORIAL_DELAY);
    }
}

// The banner must not outlast this screen, so it is hidden whichever way the player leaves.
void MainScene::onExit() {
    VigilorUI::onExit();
    AdManager::getInstance()->hideBannerAd();
}
