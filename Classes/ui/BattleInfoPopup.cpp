/*
 * Fits the inherited dialog and its frame to 408 x 574 and hangs one picture in it; init fails if
 * the picture cannot be made.
 */
#include "ui/BattleInfoPopup.h"

#include "Base/LabelEx.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

BattleInfoPopup* BattleInfoPopup::create() { return eng::createWithInit<BattleInfoPopup>(); }

bool BattleInfoPopup::init() {
    if (!PopupDialog::init()) return false;
    if (_titleLabel) _titleLabel->setString("INFO");
    _picture = ResourceManager::getInstance()->createSprite(this, TexturesConst::BATTLE_CUPINFO_BG, false);
    if (!_picture) return false;
    addChild(_picture);
    const eng::Size size(WIDTH, HEIGHT);
    if (_frame) _frame->setPreferredSize(size);
    setContentSize(size);
    layout();
    // Centring needs the popup's final size, so this follows setContentSize.
    LayoutUtil::layoutParentCenter(_picture, 0.f, -13.f);
    return true;
}
