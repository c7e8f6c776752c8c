/*
 * Shows one piece of equipment at a time: its picture on a glowing mark, its level, attribute bars
 * and skills, and buttons to equip, upgrade or evolve it. Picking a type fills the card chooser,
 * whose callback leads to one refresh routine that reads the piece's record and rewrites the
 * widgets from it. Widgets are built once with placeholder contents, and a refresh changes their
 * texts, textures and visibility, then lays everything out again. Textures are requested with the
 * owning node as key, and each destructor gives them back under the same key. The background must
 * be built before the rest, because later steps measure and parent to it.
 */
#include "ui/ArcheryInfoPanel.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Model/ArcheryAttributeMgr.h"
#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "Model/UserModel.h"
#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "common/Constants.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Program.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "sprite/weapon/BowSprite.h"
#include "sprite/weapon/TurretSprite.h"
#include "ui/ArcheryChooseNode.h"
#include "ui/ArcheryRoads.h"
#include "ui/ArcherySkillPanel.h"
#include "ui/ProgressBar.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Tags by which a row's children are found again. A row is a plain node with no fields for its
// parts, so creation, layout, updating and the getters at the end all depend on these values
// staying distinct.
constexpr int TAG_VALUE = 80, TAG_BAR = 81, TAG_BAR_BG = 82, TAG_ICON = 83, TAG_NAME = 84;
// Attribute types whose value is printed differently: the first is shown divided by ten, the
// second as "value/maximum". Other types print the plain number.
constexpr int KIND_ATTACK_SPEED = 1, KIND_FORGING_EXP = 2;
// The piece type that is never put in a slot: its equip button stays hidden and its upgrade opens
// a screen of its own.
constexpr int RESEARCH = 3;
const eng::Color3B ATTRIBUTE_AREA_SHADE(96, 78, 62);

std::string text(int id) { return StringManager::getInstance()->getString(id); }
}  // namespace

// The lock texts of a piece or a slot: "need complete stage N unlock".
std::string archeryUnlockText(int stage) {
    // The stage number is joined straight to the word before it, so a gap between them has to come
    // from the localized string itself.
    return text(TextDefine::EQUIP_NEED) + " " + text(TextDefine::EQUIP_NEED_COMPLETE) + " " +
           text(TextDefine::EQUIP_NEED_STAGE) + std::to_string(stage) + " " + text(TextDefine::EQUIP_NEED_UNLOCK);
}

// ---- ArcheryShowItem

namespace {
// Has to match the uniform's name in the brighten shader, which every picture shown here is drawn
// with.
constexpr const char* BRIGHT_UNIFORM = "brightVar";
}  // namespace

ArcheryShowItem* ArcheryShowItem::create() { return eng::createWithInit<ArcheryShowItem>(); }

// Gives back the reference that setBrightState took, and the textures that were requested with
// this node as their owner.
ArcheryShowItem::~ArcheryShowItem() {
    if (_brightState) _brightState->release();
    ResourceManager::getInstance()->releaseResources(this);
}

// The mark comes first because the particles are its children, and the layers come before layout,
// which centres them. The red tint set here lasts until the first loadData, which recolours the
// mark pale blue.
bool ArcheryShowItem::init() {
    if (!eng::Node::init()) return false;
    setContentSize(eng::Size(265.f, 285.f));
    ResourceManager* resources = ResourceManager::getInstance();
    _magicMark = resources->createSprite(this, TexturesConst::ARCHERY_PANEL_MAGICMARK, false);
    if (_magicMark) {
        _magicMark->setColor(eng::Color3B(224, 73, 66));
        addChild(_magicMark);
    }
    _magicParticles = addParticles(TexturesConst::PLIST_UI_P_MAGIC);
    initBowItem();
    initTurretItem();
    initResearchItem();
    scheduleUpdate();
    layout();
    return true;
}

// A particle effect rising from the mark, moving with it.
eng::ParticleSystem* ArcheryShowItem::addParticles(const char* file) {
    // The effect hangs on the mark, so without a mark there is none. Callers have to accept null,
    // which also comes back when the particle file can't be read.
    if (!_magicMark) return nullptr;
    eng::ParticleSystem* particles = eng::ParticleSystem::create(file);
    if (!particles) {
        eng::log("ArcheryShowItem: no particles %s", file);
        return nullptr;
    }
    particles->setPositionType(eng::ParticleSystem::PositionType::RELATIVE);
    _magicMark->addChild(particles, 10);
    LayoutUtil::layoutParentBottom(particles, 0.f, 20.f);
    return particles;
}

// One layer per piece type, as large as the item itself, so that centring a picture in its layer
// centres it in the item. Z-order 1 keeps the layers above the mark, and loadData shows one by
// hiding the others.
eng::Node* ArcheryShowItem::makeLayer() {
    eng::Node* layer = eng::Node::create();
    layer->setContentSize(getContentSize());
    addChild(layer, 1);
    return layer;
}

void ArcheryShowItem::initBowItem() {
    _bowLayer = makeLayer();
    // The shadow is a second copy of the bow picture under the real one, turned by the same angle
    // and drawn at opacity 100 of 255. The texture given here is only a first filling; loadData
    // swaps in the shown bow's picture.
    _bowShadow = ResourceManager::getInstance()->createSprite(this, TexturesConst::BOW_1101, false);
    if (_bowShadow) {
        _bowShadow->setRotation(-135.f);
        _bowShadow->setOpacity(100);
        _bowLayer->addChild(_bowShadow);
    }
    _bowSprite = BowSprite::create();
    if (_bowSprite) {
        _bowSprite->setRotation(-135.f);
        _bowLayer->addChild(_bowSprite, 1);
    }
}

// The turret and research pictures are made when a piece of their type is
// first shown: the dialog opens on the bows, and their pictures would be
// read for nothing.
void ArcheryShowItem::initTurretItem() { _turretLayer = makeLayer(); }

void ArcheryShowItem::initResearchItem() { _researchLayer = makeLayer(); }

// Makes the sprite on the first call and returns the same one afterwards. If creation fails the
// field stays null, so the caller skips the turret and the next call tries again.
TurretSprite* ArcheryShowItem::makeTurretSprite() {
    if (!_turretSprite && _turretLayer) {
        _turretSprite = TurretSprite::create();
        if (_turretSprite) _turretLayer->addChild(_turretSprite);
    }
    return _turretSprite;
}

// Works like makeTurretSprite. The starting icon only serves to create the sprite; loadData
// replaces it with the piece's own whenever a path is found for it.
eng::Sprite* ArcheryShowItem::makeResearchSprite() {
    if (!_researchSprite && _researchLayer) {
        _researchSprite = ResourceManager::getInstance()->createSprite(this, TexturesConst::RESEARCH_ICON_3101, false);
        if (_researchSprite) _researchLayer->addChild(_researchSprite);
    }
    return _researchSprite;
}

// Takes the new reference before dropping the old one. In the other order, passing in the state
// already held could destroy it before it was retained. Null is allowed and just clears the field.
void ArcheryShowItem::setBrightState(eng::ProgramState* state) {
    if (state) state->retain();
    if (_brightState) _brightState->release();
    _brightState = state;
}

// Switches the display to another piece. The type is worked out from the id, not passed in, and
// picks the visible layer. An id without a record is accepted and falls back to model 0.
void ArcheryShowItem::loadData(int id) {
    EquipController* equips = EquipController::getInstance();
    ResourceManager* resources = ResourceManager::getInstance();
    _type = equips->getPosId(id);
    EquipDoc* record = UserDataManager::getInstance()->getEquipDoc(id);
    _model = record ? equips->getModelId(record->evo_id) : 0;
    if (_bowLayer) _bowLayer->setVisible(_type == 1);
    if (_turretLayer) _turretLayer->setVisible(_type == 2);
    if (_researchLayer) _researchLayer->setVisible(_type == 3);
    // Each piece gets a state of its own, so that a flash lights only it.
    eng::Program* program = ShaderProgramManager::getInstance()->getProgram(ShaderProgramName::BrightenEffect);
    setBrightState(program ? eng::ProgramState::create(program) : nullptr);
    // Sprites of one piece share a single state, so one write of the uniform in update lights the
    // bow, or all three turret parts, together. Without a program the sprites keep the state they
    // had.
    auto brighten = [this](eng::Sprite* sprite) {
        if (sprite && _brightState) sprite->setProgramState(_brightState);
    };
    if (_type == 1 && _bowSprite) {
        _bowSprite->enableSoul(record && record->soul != 0);
        _bowSprite->loadData(_model);
        brighten(_bowSprite->getSprite());
        if (_bowShadow) {
            const std::string shadow = GameResources::getBowImg(_model);
            if (!shadow.empty()) {
                // Requested under this owner before it is set by name, so that the destructor's
                // releaseResources covers it.
                resources->loadTexture(this, shadow, false);
                _bowShadow->setTexture(shadow);
            }
            // Tinting the bow's own picture black turns it into a silhouette.
            _bowShadow->setColor(eng::Color3B::BLACK);
        }
    } else if (_type == 2 && makeTurretSprite()) {
        // The turret is loaded by piece id and evolution level, unlike the bow and the research
        // icon, which go by model id.
        _turretSprite->loadData(id, record ? record->evo_lv : 0);
        for (eng::Sprite* part : {_turretSprite->getPedestal(), _turretSprite->getTurret(), _turretSprite->getMagicStone()})
            brighten(part);
    } else if (_type == 3 && makeResearchSprite()) {
        const std::string icon = GameResources::getResearchIcon(_model);
        if (!icon.empty()) {
            resources->loadTexture(this, icon, false);
            _researchSprite->setTexture(icon);
        }
        // The one sprite serves every research piece, so the angle is written each time: without
        // the 0 the tilt of piece 33 would stay on the piece shown after it.
        _researchSprite->setRotation(id == 33 ? 55.f : 0.f);
        brighten(_researchSprite);
    }
    // Stops a flash still running for the previous piece. The state is new, so the uniform must be
    // written here as well: update writes nothing until a flash starts.
    _brightness = 1.f;
    _brightening = false;
    if (_brightState) _brightState->setUniformFloat(BRIGHT_UNIFORM, _brightness);
    if (_magicMark) _magicMark->setColor(eng::Color3B(167, 200, 237));
    // Needed on each load, since the turret or research sprite may just have been made and has no
    // position yet.
    layout();
}

// Removes the burst of an earlier upgrade first, so repeated upgrades don't pile up effects on the
// mark. The field then takes the new effect, or null if it can't be made.
void ArcheryShowItem::startUpgradeEffect() {
    startBrighten();
    if (_upgradeParticles) _upgradeParticles->removeFromParent();
    _upgradeParticles = addParticles(TexturesConst::PLIST_UI_P_MAGIC_UPGRADE);
}

// Jumps to double brightness and falls back to normal at 2 per second, so the flash lasts about
// half a second. Calling it during a flash starts it over.
void ArcheryShowItem::startBrighten() {
    _brightness = 2.f;
    _target = 1.f;
    _speed = -2.f;
    _brightening = true;
}

// Steps the brightness and stops exactly on the target. From 1.1 with dt 0.1 the step gives 0.9,
// which is past the target 1, so it is set to 1 and the flash ends. The sign of the speed tells
// which side counts as past.
void ArcheryShowItem::update(float dt) {
    if (!_brightening) return;
    _brightness += _speed * dt;
    if ((_speed < 0.f && _brightness < _target) || (_speed > 0.f && _brightness > _target)) {
        _brightness = _target;
        _brightening = false;
    }
    if (_brightState) _brightState->setUniformFloat(BRIGHT_UNIFORM, _brightness);
}

void ArcheryShowItem::layout() {
    if (_magicMark) LayoutUtil::layoutParentBottom(_magicMark, 0.f, 20.f);
    for (eng::Node* layer : {_bowLayer, _turretLayer, _researchLayer})
        if (layer) LayoutUtil::layoutParentCenter(layer);
    if (_bowSprite) LayoutUtil::layoutParentCenter(_bowSprite, 8.f, 10.f);
    // The shadow copies the bow's position, so the bow has to be placed first.
    if (_bowShadow && _bowSprite) _bowShadow->setPosition(_bowSprite->getPosition() + eng::Vec2(3.f, -5.f));
    if (_turretSprite) {
        // The turret hangs below the pedestal's top by more than the
        // pedestal's height: its foot, not the node's, stands 40 up.
        float overhang = 0.f;
        // With a turret 120 high on a pedestal of 80, the overhang is 40 and the node goes 80 up.
        // A turret no taller than its pedestal gives 0, and the node stays at 40.
        if (_turretSprite->getTurret() && _turretSprite->getPedestal())
            overhang = std::max(0.f, _turretSprite->getTurret()->getContentSize().height -
                                         _turretSprite->getPedestal()->getContentSize().height);
        LayoutUtil::layoutParentBottom(_turretSprite, 0.f, 40.f + overhang);
    }
    if (_researchSprite && _magicMark) LayoutUtil::layoutCenter(_researchSprite, _magicMark, 0.f, 5.f);
}

// ---- ArcheryInfoPanel

ArcheryInfoPanel* ArcheryInfoPanel::create(const eng::Size& size) { return eng::createWithInit<ArcheryInfoPanel>(size); }

// The listeners' callbacks capture this panel, so they must be gone before it is: an event
// arriving later would run on a destroyed object.
ArcheryInfoPanel::~ArcheryInfoPanel() {
    for (eng::EventListener* listener : _listeners)
        if (listener) getEventDispatcher()->removeEventListener(listener);
    ResourceManager::getInstance()->releaseResources(this);
}

// The order matters: rows, skill panel and labels take their sizes or parents from what
// initBackground makes. Any step returning false fails the whole init.
bool ArcheryInfoPanel::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    setContentSize(size);
    if (!initBackground() || !initButtons() || !initItems() || !initLabels()) return false;
    layout();
    return true;
}

bool ArcheryInfoPanel::initBackground() {
    ResourceManager* resources = ResourceManager::getInstance();
    for (const char* file : {TexturesConst::COMMON_PANEL_BG_DEEP, TexturesConst::HONOR_ITEM_BGTITLE,
                             TexturesConst::ARCHERY_LEVEL_BG, TexturesConst::COMMON_PANEL_BG_LIGHT})
        resources->loadTexture(this, file, false);
    const eng::Size size = getContentSize();
    // The one background part that can't be missing: initItems uses it without a check, so init
    // fails here instead. The other parts are tested before use.
    _mainBg = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 32, 32, 32, 32);
    if (!_mainBg) return false;
    // The 160 taken off leaves a column at the left for the chooser, beside which layout places
    // this background. A panel 960 wide gets a background of 800 and, further down, an attribute
    // area of 400.
    _mainBg->setPreferredSize(eng::Size(size.width - 160.f, size.height));
    addChild(_mainBg);
    _titleBg = VigilorUtil::createScale9Sprite(TexturesConst::HONOR_ITEM_BGTITLE, 128, 37, 10, 1, 10, 1);
    if (_titleBg) {
        _titleBg->setPreferredSize(eng::Size(_mainBg->getContentSize().width, 37.f));
        _mainBg->addChild(_titleBg);
    }
    _elementBadge = resources->createSprite(this, TexturesConst::ARCHERY_PANEL_ATTRIBUTE_BG, false);
    if (_elementBadge) {
        _elementBadge->setScale(0.9f);
        addChild(_elementBadge);
        _elementIcon = resources->createSprite(this, TexturesConst::ELEMENT_ICON_WIND, false);
        if (_elementIcon) _elementBadge->addChild(_elementIcon);
    }
    _levelPlate = VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_LEVEL_BG, 202, 2, 1, 0, 1, 1);
    if (_levelPlate) {
        _levelPlate->setPreferredSize(eng::Size(202.f, 24.f));
        _mainBg->addChild(_levelPlate, 1);
    }
    _attrArea = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 32, 32, 32, 32);
    if (_attrArea) {
        _attrArea->setPreferredSize(eng::Size(_mainBg->getContentSize().width - 400.f, 170.f));
        // The rows' white names and values need a dark ground: the light
        // panel is shaded down to a warm brown here.
        _attrArea->setColor(ATTRIBUTE_AREA_SHADE);
        addChild(_attrArea);
    }
    return true;
}

bool ArcheryInfoPanel::initButtons() {
    // Only the first callback: onItemUpdate sets it again for each piece, to upgrading or
    // evolving.
    _upgradeBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                     [this](eng::Ref*) { onUpgradeCallback(); });
    _equipBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_GREEN, this,
                                                   [this](eng::Ref*) { onEquipCallback(); });
    eng::Menu* menu = eng::Menu::create();
    // At the origin and as large as the panel, so the buttons can be laid out against the
    // attribute area, which is a child of the panel.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(getContentSize());
    if (_equipBtn) {
        menu->addChild(_equipBtn);
        // This label lies over the button as a child, while the disabled picture below brings its
        // own "equipped" label. Whoever disables the button must therefore hide this one too, or
        // both texts show at once.
        _equipLabel = LabelManager::createLabel(TextDefine::EQUIP_EQUIP, 2, 22, eng::Color3B::WHITE, false);
        if (_equipLabel) {
            _equipBtn->addChild(_equipLabel, 1);
            LayoutUtil::layoutParentCenter(_equipLabel);
        }
        ResourceManager::getInstance()->loadTexture(this, TexturesConst::ARCHERY_EQUIP_BG, false);
        eng::Scale9Sprite* equipped =
            VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_EQUIP_BG, 32, 32, 14, 14, 14, 14);
        if (equipped) {
            // The same size as the enabled picture, so the button keeps its outline when it is
            // disabled.
            equipped->setPreferredSize(_equipBtn->getContentSize());
            LabelEx* label = LabelManager::createLabel(TextDefine::EQUIP_EQUIPPED, 2, 22, eng::Color3B::WHITE, false);
            if (label) {
                equipped->addChild(label);
                LayoutUtil::layoutParentCenter(label);
            }
            _equipBtn->setDisabledImage(equipped);
        }
    }
    if (_upgradeBtn) {
        menu->addChild(_upgradeBtn);
        _upgradeLabel = LabelManager::createLabel(TextDefine::EQUIP_UPGRADE, 2, 22, eng::Color3B::WHITE, false);
        if (_upgradeLabel) {
            _upgradeBtn->addChild(_upgradeLabel, 1);
            LayoutUtil::layoutParentCenter(_upgradeLabel);
        }
    }
    addChild(menu, 2);
    return true;
}

// Builds one attribute row of icon, bar on its plate, name and value. The texts and icon passed in
// are placeholders that onItemUpdate replaces before the row is shown with a piece.
eng::Node* ArcheryInfoPanel::createInfoNode(const char* name, const char* value, const char* icon, const char* bar) {
    eng::Node* row = eng::Node::create();
    const float areaWidth = _attrArea ? _attrArea->getContentSize().width : 400.f;
    row->setContentSize(eng::Size(areaWidth - 30.f, 35.f));
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* iconSprite = resources->createSprite(this, icon, false);
    if (iconSprite) row->addChild(iconSprite, 0, TAG_ICON);
    eng::ProgressBar* progress = eng::ProgressBar::create(bar, 10);
    // For an area 400 wide the full bar is 320 and its plate 322. updateInfoNode relies on that
    // difference of 2 when it works out the bar's width from the plate.
    const eng::Size barSize(areaWidth - 80.f, 20.f);
    resources->loadTexture(this, TexturesConst::ARCHERY_PANEL_PROGRESS_BG, false);
    eng::Scale9Sprite* barBg =
        VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_PANEL_PROGRESS_BG, 30, 20, 10, 5, 10, 5);
    if (barBg) {
        barBg->setPreferredSize(eng::Size(barSize.width + 2.f, barSize.height));
        row->addChild(barBg, 0, TAG_BAR_BG);
    }
    if (progress) {
        resources->loadTexture(this, bar, false);
        progress->setContentSize(barSize);
        row->addChild(progress, 1, TAG_BAR);
    }
    LabelEx* nameLabel = LabelManager::createLabel(name, 4, 18, eng::Color3B::WHITE, false);
    LabelEx* valueLabel = LabelManager::createLabel(value, 4, 18, eng::Color3B::WHITE, false);
    if (nameLabel) row->addChild(nameLabel, 2, TAG_NAME);
    if (valueLabel) row->addChild(valueLabel, 2, TAG_VALUE);
    layoutRow(row);
    return row;
}

// The parts are placed as a chain: the icon sets the plate, and the plate sets bar, name and
// value. It has to run again after a text or bar width changes, because the value is aligned by
// its right edge.
void ArcheryInfoPanel::layoutRow(eng::Node* row) {
    eng::Node* icon = row->getChildByTag(TAG_ICON);
    eng::Node* barBg = row->getChildByTag(TAG_BAR_BG);
    eng::Node* bar = row->getChildByTag(TAG_BAR);
    eng::Node* name = row->getChildByTag(TAG_NAME);
    eng::Node* value = row->getChildByTag(TAG_VALUE);
    if (icon) LayoutUtil::layoutParentLeft(icon, 5.f, 0.f);
    if (barBg && icon) LayoutUtil::layout(barBg, 0.f, 0.f, icon, 1.f, 0.5f, false, 3.f, 0.f);
    if (bar && barBg) LayoutUtil::layout(bar, 0.f, 0.5f, barBg, 0.f, 0.5f, false, 0.f, 0.f);
    if (name && barBg) LayoutUtil::layout(name, 0.f, 1.f, barBg, 0.f, 0.f, false, 5.f, 0.f);
    if (value && barBg) LayoutUtil::layout(value, 1.f, 1.f, barBg, 1.f, 0.f, false, -5.f, 0.f);
}

// The full width is read from the plate, not the bar, whose own width shrinks with each ratio. A
// plate of 322 at ratio 0.25 gives a bar of 80. Ratios outside 0 to 1 are clamped, so the bar
// can't leave its plate.
void ArcheryInfoPanel::updateInfoNode(eng::Node* row, const std::string& value, float ratio) {
    if (!row) return;
    ratio = std::clamp(ratio, 0.f, 1.f);
    if (auto* label = dynamic_cast<eng::Label*>(row->getChildByTag(TAG_VALUE))) label->setString(value);
    eng::Node* barBg = row->getChildByTag(TAG_BAR_BG);
    if (eng::Node* bar = row->getChildByTag(TAG_BAR); bar && barBg) {
        const eng::Size bg = barBg->getContentSize();
        bar->setContentSize(eng::Size((bg.width - 2.f) * ratio, bg.height));
    }
    layoutRow(row);
}

bool ArcheryInfoPanel::initItems() {
    for (int i = 0; i < ROWS; ++i) {
        _rows[i] = createInfoNode("DAM:", "90000:90000", TexturesConst::ATTR_ICON_ATK, TexturesConst::ARCHERY_PANEL_PROGRESS);
        if (_attrArea) _attrArea->addChild(_rows[i]);
    }
    // The chooser reports its card through this callback, also while loadData is filling it;
    // _loadingType then holds back the redraw.
    _chooseNode = ArcheryChooseNode::create(1, [this](int id, bool chosen) { onItemUpdate(id, chosen); });
    addChild(_chooseNode, 1);
    _skillPanel = ArcherySkillPanel::create(eng::Size(_mainBg->getContentSize().width - 20.f, 200.f));
    if (_skillPanel) _mainBg->addChild(_skillPanel, 1);
    // Under the level plate (z-order 1), which overlaps the mark's foot.
    _showItem = ArcheryShowItem::create();
    if (_showItem) _mainBg->addChild(_showItem, 0);
    eng::EventDispatcher* events = getEventDispatcher();
    // A weapon change and a skill change both run the same handler. The handles are kept because
    // the destructor needs them to unregister.
    _listeners[0] = events->addCustomEventListener(Constants::DATAUPDATE_WEAPON, [this](eng::EventCustom*) { onDataUpdate(); });
    _listeners[1] = events->addCustomEventListener(Constants::DATAUPDATE_SKILL, [this](eng::EventCustom*) { onDataUpdate(); });
    return true;
}

bool ArcheryInfoPanel::initLabels() {
    _nameLabel = LabelManager::createLabel("", 3, 16, eng::Color3B::WHITE, false);
    if (_nameLabel) addChild(_nameLabel, 1);
    _levelLabel = LabelManager::createLabel("", 4, 18, eng::Color3B::WHITE, false);
    if (_levelLabel && _levelPlate) _levelPlate->addChild(_levelLabel);
    _lockLabel = LabelManager::createLabel("", 0, 20, eng::Color3B::RED, false);
    if (_lockLabel) {
        _lockLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        // Wrapped to the attribute area's width, so it stays inside the panel.
        _lockLabel->setAlignment(eng::TextHAlignment::CENTER);
        if (_attrArea) _lockLabel->setMaxLineWidth(_attrArea->getContentSize().width);
        // Hidden until onItemUpdate shows a piece that isn't owned yet and fills in its unlock
        // text.
        _lockLabel->setVisible(false);
        addChild(_lockLabel, 1);
    }
    return true;
}

// The ratio of the panel's bounding box to a design size of 704 by 500: a box 1056 wide gives 1.5.
float ArcheryInfoPanel::getFitX() const { return getBoundingBox().size.width / 704.f; }
float ArcheryInfoPanel::getFitY() const { return getBoundingBox().size.height / 500.f; }

// Each part is placed against one placed before it: chooser, then background and badge, then the
// name beside the badge; picture, then level plate; attribute area, then rows and buttons. Moving
// a line above its reference would use an outdated position. It runs after every refresh, so it
// must give the same result when repeated.
void ArcheryInfoPanel::layout() {
    const Screen* screen = Screen::getCurrentScreen();
    const float s = screen ? screen->getFitScreenScaleX() : 1.f;
    if (_chooseNode) LayoutUtil::layoutParentLeftTop(_chooseNode);
    if (_mainBg && _chooseNode) LayoutUtil::layout(_mainBg, 0.f, 1.f, _chooseNode, 1.f, 1.f, false, 10.f, 0.f);
    // The gap grows with the screen's horizontal fit scale: 10 at scale 1, and 0.2 * 100 + 10 = 30
    // at 1.2.
    if (_elementBadge && _chooseNode)
        LayoutUtil::layout(_elementBadge, 0.f, 1.f, _chooseNode, 1.f, 1.f, false, (s - 1.f) * 100.f + 10.f, 0.f);
    if (_skillPanel) LayoutUtil::layoutParentBottom(_skillPanel, 0.f, 10.f);
    if (_showItem) LayoutUtil::layoutParentLeftTop(_showItem, 62.f, -32.f);
    if (_titleBg) LayoutUtil::layoutParentTop(_titleBg);
    if (_nameLabel && _elementBadge) LayoutUtil::layoutRight(_nameLabel, _elementBadge, 5.f, -2.f);
    if (_elementIcon) LayoutUtil::layoutParentCenter(_elementIcon, 4.f, -4.f);
    if (_levelPlate && _showItem) LayoutUtil::layoutBottom(_levelPlate, _showItem, 0.f, 60.f);
    if (_levelLabel) LayoutUtil::layoutParentCenter(_levelLabel);
    if (_attrArea) {
        LayoutUtil::layoutParentRightTop(_attrArea, -8.f, -50.f);
        // The middle row is centred and the other two are placed from it. It is laid out even
        // while hidden, so a piece with a single row still has that row in the upper place.
        if (_rows[1]) LayoutUtil::layoutParentCenter(_rows[1]);
        if (_rows[0] && _rows[1]) LayoutUtil::layoutTop(_rows[0], _rows[1], 0.f, 8.f);
        if (_rows[2] && _rows[1]) LayoutUtil::layoutBottom(_rows[2], _rows[1], 0.f, -8.f);
        if (_lockLabel) LayoutUtil::layoutBottom(_lockLabel, _attrArea, 0.f, -30.f);
        if (_equipBtn) LayoutUtil::layout(_equipBtn, 0.f, 1.f, _attrArea, 0.f, 0.f, false, 0.f, -11.f);
        if (_upgradeBtn) LayoutUtil::layout(_upgradeBtn, 1.f, 1.f, _attrArea, 1.f, 0.f, false, 0.f, -11.f);
    }
}

// The type is stored first because onItemUpdate uses it to find the slot, the attributes and the
// buttons to show. A type without pieces ends early, with nothing redrawn.
void ArcheryInfoPanel::loadData(int type) {
    _type = type;
    const auto pieces = EquipController::getInstance()->getEquips(type);
    if (pieces.empty()) return;
    // Only a default: while the chooser loads, its callback may replace this with the card it
    // selects, and the last line then shows that piece.
    _selectedId = pieces.front().id;
    // The chooser reports the card it selects; the piece is then shown once
    // as chosen afresh, not first as a refresh as well.
    if (_chooseNode) {
        _loadingType = true;
        _chooseNode->loadData(type);
        _loadingType = false;
    }
    onItemUpdate(_selectedId, true);
}

void ArcheryInfoPanel::onItemUpdate(int id, bool chosen) {
    // Stored ahead of the loading check, since that is how the chooser's pick reaches loadData
    // while the redraw is held back.
    _selectedId = id;
    if (_loadingType) return;
    // The second argument tells the skill panel whether the piece was newly chosen (-1) or only
    // refreshed (-2).
    if (_skillPanel) _skillPanel->loadData(id, chosen ? -1 : -2);
    if (_showItem) _showItem->loadData(id);
    GameDocument* doc = GameDocument::getInstance();
    EquipController* equips = EquipController::getInstance();
    const int slot = UserModel::getInstance()->getEquipIdx(_type);
    EquipDoc* record = UserDataManager::getInstance()->getEquipDoc(id);
    if (!record) return;
    // Level 0 marks a piece not yet unlocked. It hides both buttons and brings up the lock text.
    const bool owned = record->level > 0;
    if (_equipBtn) {
        _equipBtn->setVisible(owned && _type != RESEARCH);
        // Slots come in pairs, and ^ 1 gives the other one: 0 becomes 1 and 1 becomes 0. A piece
        // in either slot counts as equipped, so the button can't put it into both.
        const bool inSlot = doc->getPositionEquip(slot, _type) == id || doc->getPositionEquip(slot ^ 1, _type) == id;
        _equipBtn->setEnabled(!inSlot);
        if (_equipLabel) _equipLabel->setVisible(!inSlot);
    }
    if (_elementIcon) {
        const std::string icon = GameResources::getElementIcon(equips->getElementId(id));
        ResourceManager::getInstance()->loadTexture(this, icon, false);
        _elementIcon->setTexture(icon);
    }
    // The limit belongs to the evolution stage, not to the piece, so it is looked up through
    // evo_id. Reaching it turns the upgrade button into an evolve button.
    const int maxLevel = equips->getMaxLevel(record->evo_id);
    _atMaximum = record->level == maxLevel;
    // A locked piece has level 0 but is shown as "Lv.1"; one at its limit reads "Lv.MAX".
    if (_levelLabel)
        _levelLabel->setString("Lv." + (_atMaximum ? std::string("MAX") : std::to_string(std::max(record->level, 1))));
    if (_lockLabel) _lockLabel->setVisible(!owned);
    if (_nameLabel) _nameLabel->setString(StringManager::getInstance()->getEquipName(record->evo_id));

    // Bows and turrets have two rows, research one: the rows beyond those
    // the piece has stay hidden rather than showing the placeholders.
    std::unique_ptr<ArcheryAttribute> attributes = ArcheryAttributeMgr::getInstance()->getArcheryAttribute(_type, id);
    // Limited to ROWS because the count indexes the fixed row array. Without attributes it is 0,
    // and all rows are hidden.
    const int shown = attributes ? std::clamp(attributes->growingCount, 0, ROWS) : 0;
    for (int i = 0; i < ROWS; ++i) {
        if (!_rows[i]) continue;
        _rows[i]->setVisible(i < shown);
        if (i >= shown) continue;
        const ArcheryAttributeItem& item = attributes->items[i];
        const ArcheryAttributeMgr::Info* info = ArcheryAttributeMgr::getInstance()->getArcheryAttributeInfo(item.type);
        if (auto* name = dynamic_cast<eng::Label*>(_rows[i]->getChildByTag(TAG_NAME)))
            name->setString((info ? info->name : std::string()) + ":");
        if (auto* icon = dynamic_cast<eng::Sprite*>(_rows[i]->getChildByTag(TAG_ICON)); icon && info && !info->icon.empty()) {
            ResourceManager::getInstance()->loadTexture(this, info->icon, false);
            icon->setTexture(info->icon);
        }
        // Attack speed is printed as a tenth with the remainder cut off, so 125 reads "12". The
        // bar below uses the undivided numbers: 125 of 250 still fills half.
        std::string value = std::to_string(item.type == KIND_ATTACK_SPEED ? item.value / 10 : item.value);
        if (item.type == KIND_FORGING_EXP) value.append(1, '/').append(std::to_string(item.maxValue));
        // A maximum of 0 gives an empty bar instead of a division by zero.
        const float ratio = item.maxValue == 0 ? 0.f : float(item.value) / float(item.maxValue);
        updateInfoNode(_rows[i], value, ratio);
    }
    if (!owned && _lockLabel) _lockLabel->setString(archeryUnlockText(equips->getUnlockStageId(id)));
    if (_upgradeLabel) _upgradeLabel->setString(text(_atMaximum ? TextDefine::EQUIP_EVOLVE : TextDefine::EQUIP_UPGRADE));
    if (_upgradeBtn) {
        if (_atMaximum)
            _upgradeBtn->setCallback([this](eng::Ref*) { onEvolveCallback(); });
        else
            _upgradeBtn->setCallback([this](eng::Ref*) { onUpgradeCallback(); });
        // Hidden for locked pieces, and also at the limit when there is no further stage to evolve
        // into, which a target of 0 stands for.
        _upgradeBtn->setVisible(owned && (!_atMaximum || equips->getEvoTarget(record->evo_id) != 0));
    }
    // The new texts have other widths, and the turn to another piece may have changed what is
    // visible, so positions are worked out again.
    layout();
}

// Writes the selected piece into the current slot of its type first; the chooser and the user data
// are told after that, so they find the new state in the document.
void ArcheryInfoPanel::onEquipCallback() {
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK);
    const int slot = UserModel::getInstance()->getEquipIdx(_type);
    GameDocument::getInstance()->setPositionEquip(slot, _type, _selectedId);
    if (_chooseNode) _chooseNode->equip();
    // Shows the equipped look at once, without a full refresh, and keeps a second tap from
    // equipping again. Button and label change together, as in onItemUpdate.
    if (_equipBtn) _equipBtn->setEnabled(false);
    if (_equipLabel) _equipLabel->setVisible(false);
    UserDataManager::getInstance()->updateWeaponEquipped(_type);
}

// Reads the level afresh instead of trusting _atMaximum, so a piece that has reached its limit
// since the last refresh goes to evolving. That check comes before the research one, so research
// at its limit evolves too.
void ArcheryInfoPanel::onUpgradeCallback() {
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
    EquipDoc* record = UserDataManager::getInstance()->getEquipDoc(_selectedId);
    if (!record) return;
    if (record->level == EquipController::getInstance()->getMaxLevel(record->evo_id))
        ArcheryRoads::openEvolve(_selectedId);
    else if (_type == RESEARCH)
        ArcheryRoads::openResearchUpgrade(_selectedId);
    else
        ArcheryRoads::openUpgrade(_selectedId);
}

// Does no level check of its own: onItemUpdate attaches it only when the piece is at its limit.
void ArcheryInfoPanel::onEvolveCallback() {
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
    ArcheryRoads::openEvolve(_selectedId);
}

// The index has to be from 0 to ROWS - 1. A missing row or label reads as an empty string, while a
// hidden row still returns its last text, so visibility has to be asked separately.
std::string ArcheryInfoPanel::getRowName(int i) const {
    auto* label = _rows[i] ? dynamic_cast<eng::Label*>(_rows[i]->getChildByTag(TAG_NAME)) : nullptr;
    return label ? label->getString() : std::string();
}
std::string ArcheryInfoPanel::getRowValue(int i) const {
    auto* label = _rows[i] ? dynamic_cast<eng::Label*>(_rows[i]->getChildByTag(TAG_VALUE)) : nullptr;
    return label ? label->getString() : std::string();
}
// The filled part only. Divided by the plate's width less 2, it gives the ratio last shown: 160 on
// a plate of 322 is one half.
float ArcheryInfoPanel::getRowBarWidth(int i) const {
    eng::Node* bar = _rows[i] ? _rows[i]->getChildByTag(TAG_BAR) : nullptr;
    return bar ? bar->getContentSize().width : 0.f;
}
float ArcheryInfoPanel::getRowBarBackgroundWidth(int i) const {
    eng::Node* bg = _rows[i] ? _rows[i]->getChildByTag(TAG_BAR_BG) : nullptr;
    return bg ? bg->getContentSize().width : 0.f;
}
