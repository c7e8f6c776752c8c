/*
 * Builds the pause overlay and carries out the player's choice. initBackground and initItems
 * create the parts, and layout then places them, so both must have succeeded first. Continue hands
 * control back to the parent scene, while home and restart share one path: conclude settles the
 * battle as lost, the scene manager slides to the next scene, and leaveSound plays the button
 * sound and hides the banner.
 */
#include "battle/PausePanel.h"

#include "Model/BattleModel.h"
#include "battle/MainGameScene.h"
#include "common/AdManager.h"
#include "common/GameStatus.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/BattleController.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "sprite/wall/Vigilor.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float BUTTON_GAP = 30.f;

eng::MenuItemSprite* createButton(eng::Node* owner, const char* normal, const char* pressed,
                                  const eng::MenuItem::Callback& callback) {
    ResourceManager* resources = ResourceManager::getInstance();
    eng::Sprite* a = resources->createSprite(owner, normal, false);
    eng::Sprite* b = resources->createSprite(owner, pressed, false);
    // Either missing image gives a null button, which initItems turns into a failed init.
    if (!a || !b) return nullptr;
    return eng::MenuItemSprite::create(a, b, callback);
}
}  // namespace

PausePanel* PausePanel::create() {
    return eng::createWithInit<PausePanel>();
}

bool PausePanel::onTouchBegan(eng::Touch*, eng::Event*) {
    return isVisible();
}

bool PausePanel::initBackground() {
    _veil = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
    // The veil copies the panel's size at this moment, so the panel must have its size before this
    // runs.
    _veil->setContentSize(getContentSize());
    addChild(_veil);
    _frame = VigilorUtil::createScale9Sprite(TexturesConst::PAUSEPANEL_BG, 36, 36, 16, 16, 16, 16);
    if (!_frame) return false;
    _frame->setPreferredSize(eng::Size(478.f, 239.f));
    addChild(_frame);
    return true;
}

bool PausePanel::initItems() {
    _homeBtn = createButton(this, TexturesConst::PAUSEPANEL_BTN_HOME_A, TexturesConst::PAUSEPANEL_BTN_HOME_B,
                            [this](eng::Ref* sender) { homeCallback(sender); });
    _restartBtn = createButton(this, TexturesConst::PAUSEPANEL_BTN_RESTART_A, TexturesConst::PAUSEPANEL_BTN_RESTART_B,
                               [this](eng::Ref* sender) { restartCallback(sender); });
    _continueBtn =
        createButton(this, TexturesConst::PAUSEPANEL_BTN_CONTINUE_A, TexturesConst::PAUSEPANEL_BTN_CONTINUE_B,
                     [this](eng::Ref* sender) { continueCallback(sender); });
    // Checked before the menu is built, so it never receives a null item.
    if (!_homeBtn || !_restartBtn || !_continueBtn) return false;
    eng::Menu* menu = eng::Menu::create({_homeBtn, _restartBtn, _continueBtn});
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    return true;
}

void PausePanel::layout() {
    // As large as the panel and placed by its corner: centred.
    _veil->setPosition(0.f, 0.f);
    LayoutUtil::layoutParentCenter(_frame);
    // The buttons sit in a menu at the panel's origin.
    LayoutUtil::layout(_restartBtn, 0.5f, 0.5f, this, 0.5f, 0.5f, true);
    // Home and continue are placed relative to restart, so restart has to be positioned first. The
    // gap is negative to the left and positive to the right, 30 either way.
    LayoutUtil::layoutLeft(_homeBtn, _restartBtn, -BUTTON_GAP, 0.f);
    LayoutUtil::layoutRight(_continueBtn, _restartBtn, BUTTON_GAP, 0.f);
}

void PausePanel::continueCallback(eng::Ref*) {
    // Does nothing when the panel's parent is not a MainGameScene.
    if (auto* scene = dynamic_cast<MainGameScene*>(getParent())) scene->resumeGame();
}

void PausePanel::conclude() {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    // The exit flag is set on the wall before the loss is calculated. Scene and wall may both be
    // absent; the loss is calculated all the same.
    if (Vigilor* wall = scene ? scene->getVigilor() : nullptr) wall->setExitFlag(true);
    BattleController::getInstance()->calcLoseResult();
}

void PausePanel::leaveSound() {
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
    AdManager::getInstance()->hideBannerAd();
}

void PausePanel::homeCallback(eng::Ref*) {
    // The result is settled before the slide starts, while the battle scene is still the current
    // one.
    conclude();
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_L);
    leaveSound();
}

void PausePanel::restartCallback(eng::Ref*) {
    conclude();
    BattleModel* battle = BattleModel::getInstance();
    // Restart does not re-enter the battle directly: it opens the equip scene with the mode and ID
    // of the stage just lost.
    SceneManager::getInstance()->slideToEquipScene(battle->getStageMode(), battle->getStageId(false),
                                                   SceneManager::TRANSITION_SLIDE_IN_L);
    leaveSound();
}
