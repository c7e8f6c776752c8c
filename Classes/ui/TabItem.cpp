/*
 * Implements a tab cell that shows its selection by swapping the texture of one background sprite.
 * Both textures are booked for the cell in init and given back in the destructor.
 */
#include "ui/TabItem.h"

#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

TabItem::~TabItem() { ResourceManager::getInstance()->releaseResources(this); }

bool TabItem::init(int index, const char* icon) {
    if (!eng::TableViewCell::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    _background = resources->createSprite(this, TexturesConst::EQUIP_TAB_B, false);
    // Only loaded here, so that selected finds the lit texture ready when it switches to it by
    // name.
    resources->loadTexture(this, TexturesConst::EQUIP_TAB_A, false);
    _icon = resources->createSprite(this, icon, false);
    if (_background) {
        addChild(_background);
        // The cell takes its size from the background, so this must come before the icon is
        // centred in it.
        setContentSize(_background->getContentSize());
        LayoutUtil::layoutParentCenter(_background);
    }
    if (_icon) {
        addChild(_icon, 1);
        LayoutUtil::layoutParentCenter(_icon);
    }
    setIdx(index);
    return true;
}

void TabItem::selected() {
    if (_background) _background->setTexture(TexturesConst::EQUIP_TAB_A);
    _selectedLook = true;
}

void TabItem::unselected() {
    if (_background) _background->setTexture(TexturesConst::EQUIP_TAB_B);
    _selectedLook = false;
}
