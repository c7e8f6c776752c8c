/*
 * Builds the panel from sprites, labels and a nine-slice frame, then fills it from the save
 * document, the player model and the user data manager. init() creates the parts, lays them out,
 * registers two Facebook event listeners and ends with updateData(), which can be called again to
 * refresh the panel. Typed text comes back through the edit box's delegate calls. _name holds the
 * last name taken over, so that a refused entry can be undone.
 */
#include "ui/PlayerInfoBar.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/UserModel.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "services/CommonServerService.h"
#include "ui/ProgressBar.h"
#include "ui/TutorialDialog.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float NAME_WIDTH = 200.f, NAME_HEIGHT = 30.f;
constexpr float FRAME_WIDTH = 320.f, FRAME_HEIGHT = 30.f, FRAME_SCALE = 0.8f;
// The tutorial group that waits on the keyboard.
constexpr int NAME_TUTORIAL_GROUP = 1;

// Tabs count as spaces here. An empty text gives true as well, because all_of holds for an empty
// range.
bool onlySpaces(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}
}  // namespace

PlayerInfoBar* PlayerInfoBar::create() {
    return eng::createWithInit<PlayerInfoBar>();
}

// The default name is looked up before init() runs, which uses it as the edit box's placeholder.
PlayerInfoBar::PlayerInfoBar()
    : _defaultName(StringManager::getInstance()->getString(TextDefine::DEFAULT_PLAYER_NAME)) {}

// The edit box holds this object as its delegate and both listeners capture a bare this, so all
// three ties are cut before the object goes. The null checks cover an init() that failed before
// these were created.
PlayerInfoBar::~PlayerInfoBar() {
    if (_nameBox) _nameBox->setDelegate(nullptr);
    eng::EventDispatcher* dispatcher = getEventDispatcher();
    if (_loginListener) dispatcher->removeEventListener(_loginListener);
    if (_logoutListener) dispatcher->removeEventListener(_logoutListener);
    ResourceManager::getInstance()->releaseResources(this);
}

eng::Node* PlayerInfoBar::createExpBar() {
    return eng::ProgressBar::create(TexturesConst::MAIN_EXP, 15);
}

// Hidden at zero width, because caps of a fixed width would otherwise still show with no
// experience gained.
void PlayerInfoBar::setExpBarSize(float width, float height) {
    _expBar->setVisible(width > 0.f);
    _expBar->setContentSize(eng::Size(width, height));
}

// The background comes first: its size becomes the panel's, which the click region and the
// relative positions in layout() build on. It is required, as are the labels, the frame and the
// bar, and init() fails without them. The Facebook icon is optional, so each use of it tests for
// null.
bool PlayerInfoBar::init() {
    if (!eng::Node::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _background = resources->createSprite(this, TexturesConst::MAIN_BG_INFO, false);
    if (!_background) return false;
    setContentSize(_background->getContentSize());
    _fbIcon = resources->createSprite(this, TexturesConst::MAIN_ICON_FB, false);

    // Counted for the bar, so that the nine-slices' picture goes with it.
    resources->loadTexture(this, TexturesConst::MAIN_BG_NAME, false);
    eng::Scale9Sprite* nameBg = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_NAME, 128, 30, 32, 14, 32, 14);
    // Fully transparent, so the box has its background sprite while the panel's own picture stays
    // visible behind the name.
    if (nameBg) nameBg->setOpacity(0);
    _nameBox = eng::EditBox::create(eng::Size(NAME_WIDTH, NAME_HEIGHT), nameBg);
    _nameBox->setFont(LabelEx::getFontName(6), 18.f);
    _nameBox->setFontColor(eng::Color3B::WHITE);
    _nameBox->setInputMode(eng::EditBox::InputMode::SINGLE_LINE);
    _nameBox->setMaxLength(MAX_NAME_LENGTH);
    _nameBox->setPlaceHolder(_defaultName);
    _nameBox->setReturnType(eng::EditBox::KeyboardReturnType::DONE);
    _nameBox->setDelegate(this);
    _nameBox->setAnchorPoint(eng::Vec2(0.f, 0.f));
    // A touch anywhere on the panel opens the keyboard.
    _nameBox->setClickRegion(eng::Rect(0.f, 0.f, getContentSize().width, getContentSize().height));

    _levelLabel = LabelManager::createLabel("", 0, 20, eng::Color3B(255, 255, 0), false);
    _expCaption = LabelManager::createLabel(TextDefine::MAIN_EXP, 0, 18, eng::Color3B::WHITE, false);
    _expFrame = VigilorUtil::createScale9Sprite(TexturesConst::MAIN_BG_NAME, 128, 30, 32, 14, 32, 14);
    _expBar = createExpBar();
    _expLabel = LabelManager::createLabel("", 0, 20, eng::Color3B::WHITE, false);
    if (!_levelLabel || !_expCaption || !_expFrame || !_expBar || !_expLabel) return false;
    _levelLabel->enableOutline(eng::Color4B(50, 50, 50, 255), 1);
    _expCaption->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    _expLabel->enableShadow(eng::Color4B(20, 20, 20, 255), eng::Size(1.f, -1.f));
    _expFrame->setPreferredSize(eng::Size(FRAME_WIDTH, FRAME_HEIGHT));
    _expFrame->setScale(FRAME_SCALE);
    // Anchored at the middle of its left edge, so a change of width moves only the right end.
    _expBar->setAnchorPoint(eng::Vec2(0.f, 0.5f));

    addChild(_background);
    if (_fbIcon) addChild(_fbIcon);
    addChild(_nameBox);
    addChild(_levelLabel);
    addChild(_expCaption);
    addChild(_expFrame);
    addChild(_expBar);
    addChild(_expLabel);

    layout();
    eng::EventDispatcher* dispatcher = getEventDispatcher();
    _loginListener = dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGIN,
                                                        [this](eng::EventCustom*) { onFacebookLogin(); });
    _logoutListener = dispatcher->addCustomEventListener(Constants::EVENT_FACEBOOK_LOGOUT,
                                                         [this](eng::EventCustom*) { onFacebookLogout(); });
    // Comes last because it writes to the labels, the edit box and the bar created above.
    updateData();
    return true;
}

void PlayerInfoBar::updateData() {
    GameDocument* doc = UserModel::getInstance()->getDoc();
    const int level = doc->getLevel();
    const int exp = doc->getExp();
    const int fullExp = PlayerModel::getInstance()->getFullExp(level);
    _levelLabel->setString("Lv." + std::to_string(level));
    _expLabel->setString(std::to_string(exp) + "/" + std::to_string(fullExp));

    // A missing or zero full amount draws the bar full; never wider than
    // its frame.
    const eng::Size frame = _expFrame->getBoundingBox().size;
    // The frame's bounding box includes its scale: 320 x 0.8 = 256 wide and 24 high, so a full bar
    // is 254 by 22. With 50 of 200 points the part is 0.25 and the bar 63.5 wide. Negative
    // experience counts as 0, which hides the bar.
    const float part = fullExp > 0 ? std::min(float(std::max(exp, 0)) / float(fullExp), 1.f) : 1.f;
    setExpBarSize((frame.width - 2.f) * part, frame.height - 2.f);

    _name = UserDataManager::getInstance()->getPlayerName();
    _nameBox->setText(_name);
    const bool facebook = doc->isFacebookLogin();
    _nameBox->setEnabled(!facebook);
    if (_fbIcon) _fbIcon->setVisible(facebook);
    // The texts and the bar's size have just changed, so the parts are placed again.
    layout();
}

// Needs the parts that init() creates; only the Facebook icon may be missing. The frame has to be
// placed before the bar, the experience label and the caption, since these three are positioned
// against it.
void PlayerInfoBar::layout() {
    const eng::Size size = getContentSize();
    LayoutUtil::layoutParentCenter(_background);
    _nameBox->setPosition(75.f, 32.f);
    _levelLabel->setPosition(size.width * 0.858f, size.height * 0.706f - 3.f);
    _expFrame->setPosition(size.width * 0.6f, size.height * 0.226f);
    LayoutUtil::layout(_expBar, 0.f, 0.5f, _expFrame, 0.f, 0.5f, false, 4.f, 0.f);
    LayoutUtil::layout(_expLabel, 0.5f, 0.5f, _expFrame, 0.5f, 0.4f, false, 0.f, 0.f);
    LayoutUtil::layoutLeft(_expCaption, _expFrame, 0.f, -2.f);
    if (_fbIcon) LayoutUtil::layoutParentLeftBottom(_fbIcon, 6.f, 6.f);
}

// Takes over or refuses the typed name. On refusal the box is set back to _name and the method
// ends before anything is stored.
void PlayerInfoBar::editBoxReturn(eng::EditBox* box) {
    const std::string text = box->getText();
    if (text.empty() || onlySpaces(text)) {
        // Refused: the old name stays.
        box->setText(_name);
        return;
    }
    // The field, the save document and then the server are updated in this order, so the new name
    // is already stored locally when saveProfile() is called.
    _name = text;
    GameDocument* doc = UserModel::getInstance()->getDoc();
    doc->setPlayerName(text);
    doc->save(false);
    CommonServerService::getInstance()->saveProfile();
}

// Wakes the tutorial dialog if its name group is the current one. The text is not looked at here,
// so a refused name lets the tutorial go on too.
void PlayerInfoBar::editBoxEditingDidEnd(eng::EditBox*) {
    TutorialDialog* dialog = SceneManager::getInstance()->getTutorialDlg();
    if (dialog && dialog->getGroupId() == NAME_TUTORIAL_GROUP) dialog->active(0.1f);
}

// Unlike a typed name, the one read here is only shown: it is neither written to the save document
// nor sent from here.
void PlayerInfoBar::onFacebookLogin() {
    _name = UserDataManager::getInstance()->getPlayerName();
    _nameBox->setText(_name);
    _nameBox->setEnabled(false);
    if (_fbIcon) _fbIcon->setVisible(true);
}

// Only unlocks the box and hides the mark; the shown name stays until the next edit, login or
// updateData().
void PlayerInfoBar::onFacebookLogout() {
    _nameBox->setEnabled(true);
    if (_fbIcon) _fbIcon->setVisible(false);
}

// Defined here because turning the frame pointer into a Node pointer needs the full Scale9Sprite
// class, which the header only forward-declares.
eng::Node* PlayerInfoBar::getExpFrame() const {
    return _expFrame;
}
