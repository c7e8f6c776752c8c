/*
 * Builds the honor screen on the VigilorUI frame through overrides that fill in its parts. The top
 * bar made in initBackground is the reference for the rest: the title hangs on it, the panel gets
 * the height it leaves over, and layout measures from it. So the bar has to come first; if it is
 * missing the screen is still built, but layout stops after the base class's part.
 */
#include "scenes/HonorScene.h"

#include "Base/LabelEx.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/HonorPanel.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

HonorScene* HonorScene::create() {
    return eng::createWithInit<HonorScene>();
}

// Gives back what was loaded with this screen as owner, the same key initBackground passes to
// loadTexture.
HonorScene::~HonorScene() { ResourceManager::getInstance()->releaseResources(this); }

bool HonorScene::initBackground() {
    if (!VigilorUI::initBackground()) return false;
    ResourceManager::getInstance()->loadTexture(this, TexturesConst::COMMON_BG_TOP, false);
    _bar = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_BG_TOP, 128, 86, 1, 0, 128, 1);
    if (_bar) {
        _bar->setPreferredSize(eng::Size(eng::Director::getInstance()->getWinSize().width, BAR_HEIGHT));
        _contentNode->addChild(_bar);
    }
    return true;
}

bool HonorScene::initButtons() {
    _back = createBackButton();
    if (!_back) return true;
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(_contentNode->getContentSize());
    menu->addChild(_back);
    _contentNode->addChild(menu, 1);
    return true;
}

bool HonorScene::initItems() {
    const eng::Size content = _contentNode->getContentSize();
    const float bar = _bar ? _bar->getContentSize().height : BAR_HEIGHT;
    // The 20 units taken off each way are margins: with a content height of 960 and a bar of 86
    // the panel is 854 high.
    _panel = HonorPanel::create(eng::Size(content.width - 20.f, content.height - bar - 20.f));
    if (_panel) _contentNode->addChild(_panel);
    return true;
}

bool HonorScene::initLabels() {
    _title = LabelManager::createLabel(TextDefine::MAIN_HONOR, 3, 16, eng::Color3B::WHITE, false);
    if (_title && _bar) _bar->addChild(_title, 1);
    return true;
}

void HonorScene::layout() {
    VigilorUI::layout();
    if (!_bar) return;
    LayoutUtil::layoutParentTop(_bar);
    // The flag is false here, as the button sits in the menu and not in the bar; the title, a
    // child of the bar, gets true.
    if (_back) LayoutUtil::layout(_back, 0.f, 0.5f, _bar, 0.f, 0.5f, false, 22.f, 0.f);
    if (_title) LayoutUtil::layout(_title, 0.f, 0.5f, _bar, 0.f, 0.4f, true, 120.f, 0.f);
    if (_panel) LayoutUtil::layoutBottom(_panel, _bar, 0.f, -10.f);
}

void HonorScene::onBackCallback() {
    SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_SLIDE_IN_L);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
}
