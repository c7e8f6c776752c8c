/*
 * Builds the offer in a fixed chain of init steps and then settles, at a tap on the buy button,
 * between two outcomes. loadData() compares the crystals held with PRICE and keeps the answer in
 * _enough, which colours the price and later steers onPriceCallback(): pay and refill, or leave
 * for the shop. Both outcomes close the popup.
 */
#include "ui/ThewPopup.h"

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/PlayerModel.h"
#include "Model/UserModel.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/UserDataManager.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "scenes/MainScene.h"
#include "services/StatisticsService.h"
#include "ui/ArcheryDialog.h"
#include "ui/PriceNode.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
constexpr float PANEL_WIDTH = 352.f, PANEL_HEIGHT = 136.f;
constexpr float TEXT_WIDTH = 240.f;
}  // namespace

ThewPopup* ThewPopup::create(int kind) {
    return eng::createWithInit<ThewPopup>(kind);
}

bool ThewPopup::init(int kind) {
    _kind = kind != 0 ? 1 : 0;
    if (!PopupWnd::init()) return false;
    // Later steps use what earlier ones made: initBackground() makes the _panel that holds the
    // text, and initButtons() makes the _price that loadData() fills. A false from one of them
    // ends the chain, so layout() can count on the panel and the price being there.
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) return false;
    layout();
    return true;
}

bool ThewPopup::initBackground() {
    setContentSize(eng::Size(WIDTH, HEIGHT));
    if (_frame) _frame->setPreferredSize(eng::Size(WIDTH, HEIGHT));
    // The nine-slices' pictures (the frame's too) are counted for the popup,
    // so that they go with it.
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadTexture(this, TexturesConst::POPUP_BG, false);
    resources->loadTexture(this, TexturesConst::COMMON_PANEL_BG_DEEP, false);
    _panel = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_DEEP, 128, 128, 28, 28, 28, 28);
    if (!_panel) return false;
    _panel->setPreferredSize(eng::Size(PANEL_WIDTH, PANEL_HEIGHT));
    addChild(_panel);
    _picture = resources->createSprite(this, TexturesConst::POPUP_DRAGE, false);
    // A picture or icon that did not load stays null and layout() skips it; of the nodes made here
    // only the panel is required.
    if (_picture) addChild(_picture, 3);
    _icon = resources->createSprite(
        this, _kind == 0 ? TexturesConst::THEW_ICON_NORMAL : TexturesConst::THEW_ICON_BATTLE, false);
    if (_icon) _panel->addChild(_icon);
    return true;
}

bool ThewPopup::initButtons() {
    eng::MenuItemSprite* buy = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                                  [this](eng::Ref*) { onPriceCallback(); });
    if (!buy) return false;
    _buyBtn = buy;
    _menu->addChild(buy);
    _price = PriceNode::create(0, PRICE_TYPE_CRYSTAL, false, false);
    if (!_price) return false;
    buy->addChild(_price);
    return true;
}

bool ThewPopup::initLabels() {
    _text = LabelManager::createLabel(TextDefine::THEW_RECOVER_STAMINA, 4, 22, eng::Color3B::WHITE, false);
    if (!_text) return false;
    _text->setAlignment(eng::TextHAlignment::CENTER);
    _text->setWidth(TEXT_WIDTH);
    _panel->addChild(_text);
    return true;
}

bool ThewPopup::initItems() {
    loadData();
    return true;
}

void ThewPopup::loadData() {
    // The same as crystals >= PRICE: 10 crystals are enough, 9 are not.
    _enough = UserModel::getInstance()->getDoc()->getPlayerSaver()->getCrystal() > PRICE - 1;
    _price->setNumber(PRICE);
    _price->setColor(_enough ? eng::Color3B::WHITE : eng::Color3B::RED);
}

void ThewPopup::layout() {
    PopupWnd::layout();
    if (_picture) LayoutUtil::layout(_picture, 0.f, 1.f, this, 0.f, 1.f, true, -25.f, 25.f);
    LayoutUtil::layoutParentTop(_panel, 0.f, -45.f);
    const eng::Size panel = _panel->getContentSize();
    // With the panel 352 wide the text starts about 102 from its left edge, and its width of 240
    // ends at about 342, still inside. The icon is placed against the text, so the text comes
    // first.
    LayoutUtil::layout(_text, 0.f, 1.f, _panel, 0.f, 1.f, true, panel.width * 0.29f, -80.f);
    if (_icon) LayoutUtil::layoutTop(_icon, _text, 0.f, 5.f);
    if (_buyBtn) LayoutUtil::layoutParentBottom(_buyBtn, 0.f, 20.f);
    LayoutUtil::layoutParentCenter(_price);
}

void ThewPopup::onPriceCallback() {
    // A tap that comes while the popup is already going must not pay a second time.
    if (isRemoved()) return;
    if (_enough) {
        {
            // Crystals and stamina reach the file together.
            GameDocument::SaveBatch oneSave;
            UserDataManager::getInstance()->updateCrystal(-PRICE, 0);
            PlayerModel::getInstance()->fullThew(_kind);
        }
        StatisticsService::itemUse(_kind == 0 ? "stage_stamina" : "battle_stamina", 1);
        onCloseCallback();
        return;
    }
    eng::Layer* current = SceneManager::getInstance()->getCurrentLayer();
    // The shop is told where it was opened from: 3 for the archery dialog, 1 for the main scene, 0
    // for everything else, a null layer included.
    const int origin = dynamic_cast<ArcheryDialog*>(current) ? 3 : (dynamic_cast<MainScene*>(current) ? 1 : 0);
    SceneManager::getInstance()->slideToShopScene(0, origin, SceneManager::TRANSITION_SLIDE_IN_R);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK, false);
    SceneManager::getInstance()->removePopup(this);
    // Set by hand because this way out does not pass through onCloseCallback().
    _isRemoved = true;
}
