/*
 * Builds the settings dialog and keeps what it shows in step with SoundManager and the save
 * document. Control runs in a loop: a switch callback stores the new setting, then updateData
 * reads everything back and refreshes icons, switch positions, volumes and the Facebook label. The
 * Facebook button takes a longer way round, because its result comes back later as a login or
 * logout event that ends in the same updateData. Parts that could not be created stay null and are
 * skipped by later steps, so init must build the widgets before the first updateData and layout.
 */
#include "ui/SettingPopup.h"

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "social/FacebookHelper.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr int FONT_STYLE = 0, FONT_SIZE = 22;
// Nine-slice pictures: source sizes and caps.
constexpr int FB_BUTTON_WIDTH = 150, FB_BUTTON_HEIGHT = 60, FB_BUTTON_CAP = 20;
// The 28 caps keep their size and only the middle stretches: from 72 by 72 in the source to 296 by
// 80 at AUDIO_PANEL_SIZE.
constexpr int PANEL_SIZE = 128, PANEL_CAP = 28;
// Caps of 20 leave a middle of 4 by 2. SWITCH_SIZE keeps the source height of 42, so a switch
// stretches sideways only, its middle growing from 4 to 140.
constexpr int SWITCH_BOX_WIDTH = 44, SWITCH_BOX_HEIGHT = 42, SWITCH_BOX_CAP = 20;
// Drawn size; with caps of 20 the middle widens from 110 to 180, while the height stays at the
// source's 60.
const eng::Size FB_BUTTON_SIZE(220.f, 60.f);
const eng::Size AUDIO_PANEL_SIZE(352.f, 136.f);
const eng::Size SWITCH_SIZE(180.f, 42.f);

LabelEx* label(int textId) {
    return LabelManager::createLabel(textId, FONT_STYLE, FONT_SIZE, eng::Color3B::WHITE, false);
}
}  // namespace

SettingPopup* SettingPopup::create() { return eng::createWithInit<SettingPopup>(); }

// The dispatcher's listeners hold a raw pointer to this popup in their lambdas, so both must be
// removed here; a later login or logout event would otherwise call into a destroyed object. Either
// pointer is null if init stopped early.
SettingPopup::~SettingPopup() {
    ResourceManager::getInstance()->releaseResources(this);
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    if (_loginListener) events->removeEventListener(_loginListener);
    if (_logoutListener) events->removeEventListener(_logoutListener);
}

// The base runs first because initBackground uses its frame, title and menu. updateData comes
// before layout so that the texts and pictures are final when they are placed.
bool SettingPopup::init() {
    if (!PopupDialog::init()) return false;
    initBackground();
    initAudioControl();
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    _loginListener =
        events->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGIN, [this](eng::EventCustom*) { onFacebookLogin(); });
    _logoutListener = events->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGOUT,
                                                     [this](eng::EventCustom*) { onFacebookLogout(); });
    updateData();
    layout();
    return true;
}

void SettingPopup::initBackground() {
    if (_frame) _frame->setPreferredSize(eng::Size(WIDTH, HEIGHT));
    setContentSize(eng::Size(WIDTH, HEIGHT));
    if (_titleLabel) _titleLabel->setString(StringManager::getInstance()->getString(TextDefine::SETTING_TITLE));

    // The button is added to the menu last, after its icon and label. If it cannot be made, both
    // stay null, and updateData and layout test for that.
    _fbButton = VigilorUtil::createScale9Button(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                [this](eng::Ref*) { onFbConnectCallback(); }, FB_BUTTON_WIDTH,
                                                FB_BUTTON_HEIGHT, FB_BUTTON_CAP, FB_BUTTON_CAP, FB_BUTTON_CAP,
                                                FB_BUTTON_CAP, FB_BUTTON_SIZE, true);
    if (!_fbButton) return;
    _fbIcon = ResourceManager::getInstance()->createSprite(this, TexturesConst::ICON_FB, false);
    if (_fbIcon) _fbButton->addChild(_fbIcon);
    _fbLabel = label(TextDefine::CONNECT);
    if (_fbLabel) _fbButton->addChild(_fbLabel);
    _menu->addChild(_fbButton);
}

// The contents are placed once here, relative to the panel and to each other; layout() later moves
// only the panel as a whole. An early return leaves both switches and icons null.
void SettingPopup::initAudioControl() {
    _audioPanel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, PANEL_SIZE, PANEL_SIZE,
                                                  PANEL_CAP, PANEL_CAP, PANEL_CAP, PANEL_CAP);
    if (!_audioPanel) return;
    // createScale9Sprite is not told who owns the picture, so the texture is registered for this
    // popup separately; the destructor releases by the same owner.
    ResourceManager::getInstance()->addTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
    _audioPanel->setPreferredSize(AUDIO_PANEL_SIZE);

    _soundSwitch = createSwitchButton([this] { onSoundCallback(); });
    _musicSwitch = createSwitchButton([this] { onMusicCallback(); });
    eng::Menu* switches = eng::Menu::create();
    // With the menu at the panel's origin and of the panel's size, the switches share the
    // coordinates of the icons they are placed against.
    switches->setPosition(0.f, 0.f);
    switches->setContentSize(_audioPanel->getContentSize());
    switches->addChild(_soundSwitch);
    switches->addChild(_musicSwitch);
    _audioPanel->addChild(switches, 1);

    ResourceManager* resources = ResourceManager::getInstance();
    // Both pictures of each icon stay registered: updateData switches them.
    resources->addTexture(this, TexturesConst::ICON_SOUND_OFF, false);
    resources->addTexture(this, TexturesConst::ICON_MUSIC_OFF, false);
    _soundIcon = resources->createSprite(this, TexturesConst::ICON_SOUND_ON, false);
    _musicIcon = resources->createSprite(this, TexturesConst::ICON_MUSIC_ON, false);
    LabelEx* soundLabel = label(TextDefine::SETTING_SOUND);
    LabelEx* musicLabel = label(TextDefine::SETTING_MUSIC);
    // The casts give the list one element type; icons or labels that could not be created are
    // skipped.
    for (eng::Node* n : {static_cast<eng::Node*>(_soundIcon), static_cast<eng::Node*>(_musicIcon),
                         static_cast<eng::Node*>(soundLabel), static_cast<eng::Node*>(musicLabel)})
        if (n) _audioPanel->addChild(n);

    // Positions form a chain: the sound icon hangs from the panel's corner, the music icon from
    // the sound icon, and each label and switch from its row's icon. Icons must therefore be
    // placed before what follows them.
    if (_soundIcon) {
        LayoutUtil::layoutParentLeftTop(_soundIcon, 20.f, -13.f);
        if (soundLabel) LayoutUtil::layoutRight(soundLabel, _soundIcon, 5.f, 0.f);
        // Measured from the icon and not from the label, so a longer translated text does not push
        // the switch aside.
        LayoutUtil::layoutRight(_soundSwitch, _soundIcon, 90.f, 0.f);
        if (_musicIcon) LayoutUtil::layoutBottom(_musicIcon, _soundIcon, 0.f, -20.f);
    }
    if (_musicIcon) {
        if (musicLabel) LayoutUtil::layoutRight(musicLabel, _musicIcon, 5.f, 0.f);
        LayoutUtil::layoutRight(_musicSwitch, _musicIcon, 90.f, 0.f);
    }
    addChild(_audioPanel);
}

// The item order fixes the meaning of the index: 0 is off and 1 is on. updateData and both switch
// callbacks depend on it.
eng::MenuItemToggle* SettingPopup::createSwitchButton(const std::function<void()>& callback) {
    auto* off = eng::MenuItem::create();
    auto* on = eng::MenuItem::create();
    for (auto [item, flag] : {std::pair<eng::MenuItem*, bool>{off, true}, {on, false}}) {
        eng::Node* box = createSwitchNode(flag);
        // The item needs its size before the box is centred in it, since the centre is taken from
        // the parent.
        item->setContentSize(SWITCH_SIZE);
        if (box) {
            item->addChild(box);
            LayoutUtil::layoutParentCenter(box);
        }
    }
    // The callback is captured by value: the parameter is a reference to a temporary at the call
    // sites and would be gone by the time of a tap.
    return eng::MenuItemToggle::createWithCallback([callback](eng::Ref*) { callback(); }, {off, on});
}

// Returns a box that has no parent yet, or null if the picture is missing; the caller attaches and
// centres it. The flag picks the text and the side of the knob, and the text goes to the opposite
// half.
eng::Node* SettingPopup::createSwitchNode(bool flag) {
    eng::Scale9Sprite* box =
        VigilorUtil::createScale9Sprite(TexturesConst::ASSET_COIN_BG, SWITCH_BOX_WIDTH, SWITCH_BOX_HEIGHT,
                                        SWITCH_BOX_CAP, SWITCH_BOX_CAP, SWITCH_BOX_CAP, SWITCH_BOX_CAP);
    if (!box) return nullptr;
    ResourceManager::getInstance()->addTexture(this, TexturesConst::ASSET_COIN_BG, false);
    // Stretched before the knob is added, so that the knob is aligned to the full 180 width.
    box->setPreferredSize(SWITCH_SIZE);
    eng::Sprite* knob = ResourceManager::getInstance()->createSprite(this, TexturesConst::SETTING_SLIDER, false);
    LabelEx* text = label(flag ? TextDefine::SETTING_ON : TextDefine::SETTING_OFF);
    if (knob) {
        box->addChild(knob);
        if (flag)
            LayoutUtil::layoutParentLeft(knob, 2.f, 1.f);
        else
            LayoutUtil::layoutParentRight(knob, -2.f, 1.f);
    }
    if (text) {
        text->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        box->addChild(text, 1);
        text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // With a centred anchor the text sits at x = 135 for a true flag and x = 45 otherwise, at
        // y = 16.8, a little below the box's middle of 21.
        text->setPosition(SWITCH_SIZE.width * (flag ? 0.75f : 0.25f), SWITCH_SIZE.height * 0.4f);
    }
    return box;
}

// Can be called at any time after init and as often as needed: it only copies stored state to the
// widgets and the volumes. It also applies the volumes once when the dialog opens.
void SettingPopup::updateData() {
    SoundManager* sound = SoundManager::getInstance();
    if (_fbLabel)
        _fbLabel->setString(StringManager::getInstance()->getString(
            GameDocument::getInstance()->isFacebookLogin() ? TextDefine::LOGOUT : TextDefine::CONNECT));
    if (_soundIcon) _soundIcon->setTexture(sound->isSoundOn() ? TexturesConst::ICON_SOUND_ON : TexturesConst::ICON_SOUND_OFF);
    if (_musicIcon) _musicIcon->setTexture(sound->isMusicOn() ? TexturesConst::ICON_MUSIC_ON : TexturesConst::ICON_MUSIC_OFF);
    sound->setEffectsVolume(sound->isSoundOn() ? ON_VOLUME : 0.f);
    sound->setBackgroundMusicVolume(sound->isMusicOn() ? ON_VOLUME : 0.f);
    if (_musicSwitch) _musicSwitch->setSelectedIndex(sound->isMusicOn() ? 1 : 0);
    if (_soundSwitch) _soundSwitch->setSelectedIndex(sound->isSoundOn() ? 1 : 0);
    // The label's width changes with its text, so it is set beside the icon again after each
    // change.
    if (_fbLabel && _fbIcon) LayoutUtil::layoutRight(_fbLabel, _fbIcon, 10.f, -2.f);
}

void SettingPopup::layout() {
    PopupDialog::layout();
    if (_fbButton) {
        if (_fbIcon) LayoutUtil::layoutParentLeft(_fbIcon, 30.f, 0.f);
        if (_fbLabel && _fbIcon) LayoutUtil::layoutRight(_fbLabel, _fbIcon, 10.f, -2.f);
        LayoutUtil::layoutParentBottom(_fbButton, 0.f, 20.f);
    }
    if (_audioPanel) LayoutUtil::layoutParentTop(_audioPanel, 0.f, -58.f);
}

// Relies on the toggle having moved to its new index before this runs. The setting is stored first
// because updateData sets the switch back from it.
void SettingPopup::onSoundCallback() {
    SoundManager::getInstance()->setSound(_soundSwitch->getSelectedIndex() == 1);
    updateData();
    // Played after updateData, so the effects volume is already the new one: 0.7 after switching
    // on, 0 after switching off.
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
}

void SettingPopup::onMusicCallback() {
    SoundManager::getInstance()->setMusic(_musicSwitch->getSelectedIndex() == 1);
    updateData();
    // The press sound follows the effects volume, which the music switch does not change.
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
}

void SettingPopup::onFbConnectCallback() {
    // The label follows the login and logout events, not the tap.
    if (GameDocument::getInstance()->isFacebookLogin())
        FacebookHelper::getInstance()->logout();
    else
        FacebookHelper::getInstance()->login();
}

void SettingPopup::onFacebookLogin() { updateData(); }
void SettingPopup::onFacebookLogout() { updateData(); }

// Nothing after removePopup touches a member, so the closing sound does not depend on this popup
// still existing.
void SettingPopup::onCloseCallback() {
    _isRemoved = true;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK, false);
}

// The size is read at the time of the call, so the result follows a later resize only if it is
// built again. The clipper is returned even when the backdrop picture is missing, and is then
// empty.
eng::Node* SettingPopup::getBackgroundNode() {
    const eng::Size size = getContentSize();
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->drawSolidRect(eng::Vec2::ZERO, eng::Vec2(size.width, size.height), eng::Color4F(1.f, 1.f, 1.f, 1.f));
    eng::ClippingNode* clipper = eng::ClippingNode::create(stencil);
    // Set before the backdrop is added, as the backdrop is aligned to the clipper's top edge.
    clipper->setContentSize(size);
    if (eng::Sprite* bg = ResourceManager::getInstance()->createSprite(this, TexturesConst::UPGRADE_BG, false)) {
        clipper->addChild(bg);
        LayoutUtil::layoutParentTop(bg);
    }
    return clipper;
}
