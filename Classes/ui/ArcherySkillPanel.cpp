/*
 * Builds and fills a panel that shows one piece of equipment through its skills, its soul or its
 * own description. The view hangs on _chosen: -1 is the piece itself, indexes below SOUL are
 * skills, and SOUL is the soul. A tap runs from onTouchBegan and onTouchEnded to selectItem, which
 * stores the choice and calls loadData; that refreshes the items, writes the texts, picks one
 * strip and the buttons, and ends in layout(). Nodes and labels may be null when they could not be
 * made, so they are checked before use.
 */
#include "ui/ArcherySkillPanel.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "Model/EquipDoc.h"
#include "common/Constants.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/Screen.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "config/ProjectShowConfig.h"
#include "controllers/EquipController.h"
#include "controllers/SkillAttribute.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryRoads.h"
#include "ui/CommonFrame.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// The equip id with soul rules of its own in loadData. By the general formula its last digit would
// put its soul texts at 3000 plus evo_lv, but it uses 5000 plus evo_lv, and its need text can name
// several goods.
constexpr int ARROW = 33;
StringManager* strings() { return StringManager::getInstance(); }
}  // namespace

ArcherySkillPanel* ArcherySkillPanel::create(const eng::Size& size) {
    return eng::createWithInit<ArcherySkillPanel>(size);
}

// The skill-data listener was added without a node and its lambda captures this, so it has to be
// removed here, or a later event would call into a destroyed panel. The release call uses the same
// owner key, this, under which init loaded the textures.
ArcherySkillPanel::~ArcherySkillPanel() {
    if (_listener) getEventDispatcher()->removeEventListener(_listener);
    ResourceManager::getInstance()->releaseResources(this);
}

// Returns null when the picture gives no sprite; the slot in _strips then stays empty, which the
// later loops and placePair allow for.
eng::Sprite* ArcherySkillPanel::makeStrip(const char* picture) {
    eng::Sprite* strip = ResourceManager::getInstance()->createSprite(this, picture, false);
    if (strip) addChild(strip, 1);
    return strip;
}

// A textId of 0 makes an empty label, meant for a figure that loadData fills in later. The label
// becomes a child of the strip, so showing or hiding the strip takes its texts along. Without a
// strip the result is null.
LabelEx* ArcherySkillPanel::addStripLabel(eng::Sprite* strip, int textId, const eng::Color3B& color) {
    if (!strip) return nullptr;
    LabelEx* label = textId ? LabelManager::createLabel(textId, 4, 20, color, false)
                            : LabelManager::createLabel("", 4, 20, color, false);
    if (label) strip->addChild(label);
    return label;
}

bool ArcherySkillPanel::init(const eng::Size& size) {
    if (!eng::Node::init()) return false;
    setContentSize(size);
    ResourceManager* resources = ResourceManager::getInstance();
    // createScale9Sprite takes no owner, so its textures are first loaded under this panel, which
    // ties them to the release in the destructor.
    for (const char* file : {TexturesConst::COMMON_PANEL_BG_LIGHT, TexturesConst::COMMON_PANEL_BG_SOLID,
                             TexturesConst::COMMON_SELECT})
        resources->loadTexture(this, file, false);
    _background = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 32, 32, 32, 32);
    if (_background) {
        _background->setPreferredSize(size);
        addChild(_background);
    }
    _titlePlate = resources->createSprite(this, TexturesConst::ARCHERY_ITEM_TITLE_BG, false);
    if (_titlePlate) addChild(_titlePlate, 1);
    _bottomBar = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_SOLID, 128, 128, 32, 32, 32, 32);
    if (_bottomBar) {
        _bottomBar->setPreferredSize(eng::Size(size.width - 32.f, 90.f));
        addChild(_bottomBar, 1);
    }

    // Buttons: upgrade, shop and need, in one menu over the panel.
    eng::Menu* menu = eng::Menu::create();
    // The menu sits at the panel's origin with the panel's size, so a position inside it means the
    // same as one in the panel. layout() relies on this when it places the buttons against
    // _bottomBar, a child of the panel itself.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(size);
    _upgradeBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                     [this](eng::Ref*) { onUpgradeCallback(); });
    _shopBtn = VigilorUtil::createHighlightButton(TexturesConst::COMMON_BUTTON_BLUE, this,
                                                  [this](eng::Ref*) { onShopCallback(); });
    _needBtn = VigilorUtil::createHighlightButton(TexturesConst::ARCHERY_SKILL_NEED_BTN, this,
                                                  [this](eng::Ref*) { onShopCallback(); });
    for (eng::MenuItemSprite* button : {_upgradeBtn, _shopBtn, _needBtn})
        if (button) {
            // The buttons start hidden because no piece is loaded yet; loadData decides which of
            // them to show.
            button->setVisible(false);
            menu->addChild(button);
        }
    addChild(menu, 3);
    _upgradeLabel = LabelManager::createLabel(TextDefine::EQUIP_UPGRADE, 2, 22, eng::Color3B::WHITE, false);
    if (_upgradeLabel && _upgradeBtn) _upgradeBtn->addChild(_upgradeLabel, 1);
    if (_shopBtn)
        if (LabelEx* shop = LabelManager::createLabel(TextDefine::SHOP_TITLE, 2, 22, eng::Color3B::WHITE, false)) {
            _shopBtn->addChild(shop, 1);
            LayoutUtil::layoutParentCenter(shop);
        }

    // Labels.
    _nameLabel = LabelManager::createLabel("", 0, 24, eng::Color3B(255, 62, 62), false);
    if (_nameLabel) {
        _nameLabel->enableOutline(eng::Color4B(48, 14, 31, 255), 1);
        addChild(_nameLabel, 2);
    }
    // The box is 280 narrower than the panel, which leaves the right end of the bottom bar to the
    // buttons.
    _descriptionBox = LabelManager::createRichText("200", 4, 20, eng::Color3B(200, 210, 222),
                                                   eng::Size(size.width - 280.f, 200.f));
    if (_descriptionBox) addChild(_descriptionBox, 2);

    // Items: three skills and the soul.
    for (int i = 0; i < SOUL; ++i) _items[i] = SkillItem::create();
    // The soul takes the slot after the skills. Both kinds are kept as CommonFrame pointers, which
    // is why loadData casts them back before filling them.
    _items[SOUL] = BowSoulItem::create();
    for (CommonFrame* item : _items)
        if (item) addChild(item, 2);
    // The frame is 24 larger than the first item, so 12 show on each side once it is centred. It
    // is sized only here, so it fits the other items as long as they share that size.
    _selectFrame = VigilorUtil::createScale9Sprite(TexturesConst::COMMON_SELECT, 90, 90, 20, 20, 20, 20);
    if (_selectFrame && _items[0]) {
        const eng::Size item = _items[0]->getContentSize();
        _selectFrame->setPreferredSize(eng::Size(item.width + 24.f, item.height + 24.f));
        _selectFrame->setVisible(false);
        addChild(_selectFrame, 3);
    }
    _skillNode = eng::Node::create();
    addChild(_skillNode);

    // The four strips, one shown at a time.
    _strips[STRIP_ACTIVE] = makeStrip(TexturesConst::ARCHERY_ATTR_BG_3);
    _manaTitle = addStripLabel(_strips[STRIP_ACTIVE], TextDefine::EQUIP_MANA_COST, eng::Color3B::WHITE);
    _manaValue = addStripLabel(_strips[STRIP_ACTIVE], 0, eng::Color3B(0, 255, 255));
    _cdTitle = addStripLabel(_strips[STRIP_ACTIVE], TextDefine::EQUIP_COOL_DOWN, eng::Color3B::WHITE);
    _cdValue = addStripLabel(_strips[STRIP_ACTIVE], 0, eng::Color3B::YELLOW);
    _activeMaxTitle = addStripLabel(_strips[STRIP_ACTIVE], TextDefine::EQUIP_MAX_LEVEL, eng::Color3B::WHITE);
    _activeMaxValue = addStripLabel(_strips[STRIP_ACTIVE], 0, eng::Color3B::WHITE);
    _strips[STRIP_PASSIVE] = makeStrip(TexturesConst::ARCHERY_ATTR_BG_2);
    _passiveTitle = addStripLabel(_strips[STRIP_PASSIVE], TextDefine::EQUIP_PASSIVE_SKILL, eng::Color3B::YELLOW);
    _passiveMaxTitle = addStripLabel(_strips[STRIP_PASSIVE], TextDefine::EQUIP_MAX_LEVEL, eng::Color3B::WHITE);
    _passiveMaxValue = addStripLabel(_strips[STRIP_PASSIVE], 0, eng::Color3B::WHITE);
    _strips[STRIP_SOUL] = makeStrip(TexturesConst::ARCHERY_ATTR_BG_1);
    _soulTitle = addStripLabel(_strips[STRIP_SOUL], TextDefine::EQUIP_ARROW_SOUL, eng::Color3B::YELLOW);
    _strips[STRIP_EQUIP] = makeStrip(TexturesConst::ARCHERY_ATTR_BG_1);
    _equipMaxTitle = addStripLabel(_strips[STRIP_EQUIP], TextDefine::EQUIP_MAX_LEVEL, eng::Color3B::WHITE);
    _equipMaxValue = addStripLabel(_strips[STRIP_EQUIP], 0, eng::Color3B::WHITE);

    // The need button's title and text.
    if (_needBtn) {
        _needTitle = LabelManager::createLabel(TextDefine::EQUIP_NEED, 0, 20, eng::Color3B::WHITE, false);
        _needText = LabelManager::createLabel("", 0, 18, eng::Color3B::RED, false);
        for (LabelEx* label : {_needTitle, _needText})
            if (label) {
                label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
                _needBtn->addChild(label, 1);
            }
        if (_needText) {
            _needText->setAlignment(eng::TextHAlignment::CENTER);
            // Long needs wrap inside the button with 5 to spare on each side. The text's height
            // therefore varies, and layout() moves the title to suit.
            _needText->setMaxLineWidth(_needBtn->getContentSize().width - 10.f);
        }
    }
    // Shows the strip that belongs to the piece itself, so the panel has a consistent look before
    // the first loadData.
    setToggleNodeVisible(STRIP_EQUIP);
    layout();

    auto* touch = eng::EventListenerTouchOneByOne::create();
    // Only a touch that onTouchBegan accepts is swallowed, so touches beside the items still reach
    // other listeners.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    _listener = getEventDispatcher()->addCustomEventListener(Constants::DATAUPDATE_SKILL,
                                                             [this](eng::EventCustom*) { onDataUpdate(); });
    // No item is chosen, so a loadData with -1 or -2 shows the piece itself.
    _chosen = -1;
    return true;
}

CommonFrame* ArcherySkillPanel::getFirstItem() const { return _items[0]; }
CommonFrame* ArcherySkillPanel::getItem(int i) const { return i >= 0 && i < ITEMS ? _items[i] : nullptr; }

// The plain text is kept in _description as well, so it is stored even when there is no box to
// show it.
void ArcherySkillPanel::setDescription(const std::string& text) {
    _description = text;
    if (_descriptionBox) LabelManager::updateRichText(_descriptionBox, text);
}

// Shows the strip at index and hides the others; an index outside 0 to 3 hides them all.
void ArcherySkillPanel::setToggleNodeVisible(int index) {
    for (int i = 0; i < 4; ++i)
        if (_strips[i]) _strips[i]->setVisible(i == index);
}

// Returns -1 when no strip is visible, which also happens when the strip that should be shown was
// never made.
int ArcherySkillPanel::getVisibleStrip() const {
    for (int i = 0; i < 4; ++i)
        if (_strips[i] && _strips[i]->isVisible()) return i;
    return -1;
}

// Choosing the current item again does nothing: no sound and no reload. A refresh of the same
// choice has to go to loadData directly.
void ArcherySkillPanel::selectItem(int index) {
    if (index == _chosen) return;
    // Must be stored before the loadData call. That method sends a choice that differs from
    // _chosen back here, so with the old value still in place the two would call each other
    // without end.
    _chosen = index;
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_PRESS);
    loadData(_equipId, index);
}

// A choice of -2 keeps the current one and only refreshes. Another new choice takes a detour: with
// _chosen at -1, loadData(11, 2) stores 11, selectItem(2) sets _chosen to 2 and calls loadData(11,
// 2) again, which now runs through. _equipId is stored first because selectItem passes it on.
void ArcherySkillPanel::loadData(int equipId, int choice) {
    _equipId = equipId;
    if (choice != -2 && choice != _chosen) {
        selectItem(choice);
        return;
    }
    UserDataManager* data = UserDataManager::getInstance();
    SkillController* skills = SkillController::getInstance();
    EquipDoc* equip = data->getEquipDoc(equipId);
    // A piece without a record counts as level 0, which the checks below treat as not owned.
    const int equipLevel = equip ? equip->level : 0;
    if (auto* soul = dynamic_cast<BowSoulItem*>(_items[SOUL])) soul->loadData(equipId);
    const ProjectShowConfigItem* show = nullptr;
    // Finds the row that names the piece's skills by a linear search, where the first match wins.
    // Without a match the three skill ids are 0, so the skill items get no record and are hidden.
    for (const ProjectShowConfigItem* row : ProjectShowConfig::getConfig()->getItems())
        if (row->getConfigId() == equipId) {
            show = row;
            break;
        }
    const int skillIds[3] = {show ? show->getSkill1() : 0, show ? show->getSkill2() : 0, show ? show->getSkill3() : 0};
    if (_shopBtn) _shopBtn->setVisible(false);
    for (int k = 0; k < SOUL; ++k) {
        auto* item = dynamic_cast<SkillItem*>(_items[k]);
        if (!item) continue;
        EquipDoc* record = skillIds[k] ? data->getSkillDoc(skillIds[k]) : nullptr;
        // The second argument tells the item whether the piece has reached at least level 1. A
        // null record is passed on too, so the item is updated before it is hidden.
        item->loadData(record, equipLevel >= 1);
        item->setVisible(record != nullptr);
        // A skill's icon (an opaque picture) covers the frame's grounds
        // whole: they are drawn only where there is no icon.
        const bool iconShown = item->getIcon() && item->getIcon()->isVisible();
        item->setBgInFrameVisible(!iconShown);
        if (item->getBackground()) item->getBackground()->setVisible(!iconShown);
        // Every skill item is refreshed up to this point; only the chosen one, and only with a
        // record, goes on to fill the texts, strip and buttons.
        if (k != _chosen || !record) continue;

        // The attribute belongs to this loop pass and is freed at its end. It may be null, and the
        // figures then fall back to 0.
        std::unique_ptr<SkillAttribute> attribute = skills->getAttribute(record->id);
        const int parameter = attribute ? attribute->value : 0;
        if (_nameLabel) _nameLabel->setString(strings()->getSkillName(record->evo_id));
        setDescription(strings()->getSkillDescription(record->evo_id, parameter));
        const int maximum = skills->getMaxLevel(record->evo_id);
        // A skill counts as passive when it has no attribute or costs no mana: a cost of 0 picks
        // the passive strip, a cost of 30 the active one with mana and cooldown.
        const bool passive = !attribute || attribute->cost == 0;
        if (passive) {
            if (_passiveMaxValue) _passiveMaxValue->setString(std::to_string(maximum));
            setToggleNodeVisible(STRIP_PASSIVE);
        } else {
            if (_activeMaxValue) _activeMaxValue->setString(std::to_string(maximum));
            setToggleNodeVisible(STRIP_ACTIVE);
        }
        if (_manaValue) _manaValue->setString(std::to_string(attribute ? attribute->cost : 0));
        if (_cdValue) _cdValue->setString(std::to_string(attribute ? attribute->cdWhole : 0) + "s");
        const int target = skills->getEvoTarget(record->evo_id);
        const bool atMaximum = record->level == maximum;
        // At the top level with no evolve target there is nothing left to do or to ask for, so
        // both buttons go.
        if (atMaximum && target == 0) {
            if (_upgradeBtn) _upgradeBtn->setVisible(false);
            if (_needBtn) _needBtn->setVisible(false);
        } else {
            // Below the maximum, a skill with a level on an owned piece can be upgraded. At the
            // maximum the evolve target must be unlocked as well: at level 5 of 5 with a locked
            // target, the need button takes the upgrade button's place.
            bool possible = record->level != 0 && equipLevel >= 1;
            if (atMaximum) possible = possible && skills->isEvolveUnlock(equipId, target);
            if (_upgradeBtn) _upgradeBtn->setVisible(possible);
            if (_needBtn) {
                _needBtn->setVisible(!possible);
                // For a skill the need button only states the requirement, so it does not react to
                // taps. The soul view enables it again, which is why both branches set the flag.
                _needBtn->setEnabled(false);
            }
            if (!possible && _needText) {
                int rank = 0, level = 0;
                // A skill that already has a level asks what its evolve target requires; one at
                // level 0 asks what it requires itself. The rank and level come back through the
                // last two arguments.
                skills->getSkillUnlock(record->level != 0 ? target : record->evo_id, rank, level);
                // The name id is the equip id with the rank as an added last digit: piece 11 at
                // rank 2 gives 112.
                const std::string name = strings()->getEquipName(equipId * 10 + rank);
                std::string need = name;
                if (level != 0) {
                    // The level goes inside a closing bracket if the name ends in one: with level
                    // 10, "Bow[Rare]" becomes "Bow[Rare Lv.10]", while "Bow" becomes "BowLv.10". A
                    // level of 0 leaves the name alone. The test for an empty name has to come
                    // first, because back() needs a character.
                    if (!name.empty() && name.back() == ']')
                        need = name.substr(0, name.size() - 1) + " Lv." + std::to_string(level) + "]";
                    else
                        need = name + "Lv." + std::to_string(level);
                }
                _needText->setString(need);
            }
        }
        // The wording uses the same test as onUpgradeCallback, so the button says evolve exactly
        // when a press would go the evolve way.
        if (_upgradeLabel)
            _upgradeLabel->setString(strings()->getString(atMaximum ? TextDefine::EQUIP_EVOLVE : TextDefine::EQUIP_UPGRADE));
    }
    if (_chosen == -1) {
        const int evo = equip ? equip->evo_id : 0;
        if (_nameLabel) _nameLabel->setString(strings()->getEquipName(evo));
        setDescription(strings()->getEquipDescription(evo));
        if (_equipMaxValue) _equipMaxValue->setString(std::to_string(EquipController::getInstance()->getMaxLevel(evo)));
        // The upgrade button here works on skills only, so it has no use while the piece itself is
        // shown.
        for (eng::MenuItemSprite* button : {_needBtn, _upgradeBtn, _shopBtn})
            if (button) button->setVisible(false);
        setToggleNodeVisible(STRIP_EQUIP);
    } else if (_chosen == SOUL) {
        const int evoLevel = equip ? equip->evo_lv : 0;
        // The last digit of the equip id picks a block of a thousand and evo_lv the entry in it:
        // piece 12 at evo_lv 3 gives 2003, while ARROW at evo_lv 3 gives 5003.
        const int superId = equipId == ARROW ? evoLevel + 5000 : evoLevel + (equipId % 10) * 1000;
        if (_nameLabel) _nameLabel->setString(strings()->getSuperSkillName(superId));
        setDescription(strings()->getSuperSkillDes(superId));
        const bool soulless = !equip || equip->soul == 0;
        if (_needBtn) {
            _needBtn->setVisible(soulless);
            // In this view a tap on the need button leads to the shop, so it must undo the
            // disabling done for skills.
            _needBtn->setEnabled(true);
        }
        if (_needText) {
            std::string need;
            if (equipId == ARROW) {
                int listed = 0;
                // Goods 201 to 204 stand for the souls of pieces 11 to 14, hence the 190 between
                // the two ids. Those whose piece has no soul yet are listed, and a piece without a
                // record counts as having none.
                for (int goods = 201; goods <= 204; ++goods) {
                    EquipDoc* bow = data->getEquipDoc(goods - 190);
                    if (bow && bow->soul != 0) continue;
                    // Puts a line break before the third name so that the list stays narrow: four
                    // missing goods read as "A,B,", then "C,D" on the next line.
                    if (listed > 0) need += listed == 2 ? ",\n" : ",";
                    need += strings()->getGoodsName(goods);
                    ++listed;
                }
            } else {
                // Piece 12 gives goods 202, the same pairing as in the loop above.
                need = strings()->getGoodsName(200 + equipId % 10);
            }
            _needText->setString(need);
        }
        if (_upgradeBtn) _upgradeBtn->setVisible(false);
        setToggleNodeVisible(STRIP_SOUL);
    }
    // Comes last because the new texts change the label widths that pairs are centred by, and the
    // select frame has to follow _chosen.
    layout();
}

// Centres title and value as one group on the given fraction of the strip's width. With a strip of
// 600, a fraction of 0.5 and a value 40 wide, the title's middle goes to 300 - 46 / 2 = 277, and
// the value follows 6 to its right. Without a value the title itself sits on the fraction.
void ArcherySkillPanel::placePair(eng::Sprite* strip, LabelEx* title, LabelEx* value, float fraction) {
    if (!strip || !title) return;
    const eng::Size size = strip->getContentSize();
    // A space's width between a title and its figure ("Max Level 20").
    constexpr float GAP = 6.f;
    const float valueWidth = value ? value->getContentSize().width + GAP : 0.f;
    title->setPosition(size.width * fraction - valueWidth / 2.f, size.height / 2.f);
    if (value) LayoutUtil::layoutRight(value, title, GAP, 0.f);
}

void ArcherySkillPanel::layout() {
    if (_background) LayoutUtil::layoutParentCenter(_background);
    const Screen* screen = Screen::getCurrentScreen();
    // The gap between items grows with the screen's horizontal fit scale: 10 at a scale of 1 and
    // 30 at 1.1. Without a current screen the scale is taken as 1.
    const float gap = 10.f + 200.f * ((screen ? screen->getFitScreenScaleX() : 1.f) - 1.f);
    // The row is built from right to left: the soul is fixed to the corner first, then each skill
    // is placed against its right-hand neighbour, so the loop has to count down.
    if (_items[SOUL]) LayoutUtil::layoutParentRightTop(_items[SOUL], -22.f, -20.f);
    for (int i = SOUL - 1; i >= 0; --i)
        if (_items[i] && _items[i + 1]) LayoutUtil::layoutLeft(_items[i], _items[i + 1], -gap, 0.f);
    // Stretches an empty node over the whole row, so it needs the items in their final places. It
    // is 10 wider than the row and shifted by 5, which leaves 5 at either end.
    if (_skillNode && _items[0] && _items[SOUL]) {
        const eng::Size item = _items[0]->getContentSize();
        _skillNode->setContentSize(eng::Size(_items[SOUL]->getPositionX() - _items[0]->getPositionX() + item.width + 10.f,
                                             item.height + 50.f));
        LayoutUtil::layout(_skillNode, 1.f, 0.5f, _items[SOUL], 1.f, 0.5f, false, 5.f, 0.f);
    }
    if (_titlePlate) LayoutUtil::layoutParentLeftTop(_titlePlate, 20.f, -20.f);
    // The strips share one place under the title plate, which works because only one is visible at
    // a time. The plate has to be placed before them.
    for (eng::Sprite* strip : _strips)
        if (strip && _titlePlate) LayoutUtil::layoutBottom(strip, _titlePlate, 0.f, -3.f);
    // The bar goes before the description and the buttons, which are placed against it.
    if (_bottomBar) LayoutUtil::layoutParentBottom(_bottomBar, 0.f, 10.f);
    if (_descriptionBox && _bottomBar) LayoutUtil::layout(_descriptionBox, 0.f, 1.f, _bottomBar, 0.f, 1.f, false, 10.f, -10.f);
    if (_upgradeBtn && _bottomBar) LayoutUtil::layout(_upgradeBtn, 1.f, 0.5f, _bottomBar, 1.f, 0.5f, false, -10.f, 0.f);
    if (_shopBtn && _upgradeBtn) LayoutUtil::layout(_shopBtn, 0.f, 1.f, _upgradeBtn, 0.f, 1.f, false, 0.f, -5.f);
    if (_needBtn && _bottomBar) LayoutUtil::layout(_needBtn, 1.f, 0.5f, _bottomBar, 1.f, 0.5f, false, 0.f, 0.f);
    if (_nameLabel && _titlePlate) LayoutUtil::layoutCenter(_nameLabel, _titlePlate, 0.f, -7.f);
    // The three pairs stand in the middle of each third of the strip: 1/6, 1/2 and 5/6. The
    // passive strip does the same with halves, at 1/4 and 3/4.
    placePair(_strips[STRIP_ACTIVE], _activeMaxTitle, _activeMaxValue, 1.f / 6.f);
    placePair(_strips[STRIP_ACTIVE], _manaTitle, _manaValue, 0.5f);
    placePair(_strips[STRIP_ACTIVE], _cdTitle, _cdValue, 5.f / 6.f);
    placePair(_strips[STRIP_PASSIVE], _passiveTitle, nullptr, 0.25f);
    placePair(_strips[STRIP_PASSIVE], _passiveMaxTitle, _passiveMaxValue, 0.75f);
    placePair(_strips[STRIP_EQUIP], _equipMaxTitle, _equipMaxValue, 0.5f);
    if (_soulTitle) LayoutUtil::layoutParentCenter(_soulTitle);
    if (_needBtn && _needTitle && _needText) {
        // Raising the title by half the text's height centres the two as a block: over a text 40
        // high the title moves up 20 and the text hangs below it.
        LayoutUtil::layoutParentCenter(_needTitle, 0.f, _needText->getContentSize().height / 2.f);
        LayoutUtil::layoutBottom(_needText, _needTitle, 0.f, 0.f);
    }
    if (_upgradeLabel) LayoutUtil::layoutParentCenter(_upgradeLabel);
    if (_selectFrame) {
        // The range test comes before the array access because _chosen is -1 while the piece
        // itself is shown.
        _selectFrame->setVisible(_chosen >= 0 && _chosen < ITEMS && _items[_chosen]);
        if (_selectFrame->isVisible()) LayoutUtil::layoutCenter(_selectFrame, _items[_chosen]);
    }
}

bool ArcherySkillPanel::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!isVisible()) return false;
    // The panel's own flag stays set when a parent is hidden, so the ancestors are checked too;
    // otherwise a panel out of sight would take touches.
    for (eng::Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    // The items' bounding boxes are in their parent's space, which is this panel, so the touch is
    // converted to that space before the test.
    const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < ITEMS; ++i)
        if (_items[i] && _items[i]->isVisible() && _items[i]->getBoundingBox().containsPoint(at)) {
            _touched = i;
            return true;
        }
    return false;
}

// A tap counts only when the finger lifts over the item it went down on; sliding off cancels it.
// _touched is cleared before the checks, so no early return leaves an old index behind.
void ArcherySkillPanel::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const int touched = _touched;
    _touched = -1;
    if (touched < 0 || !_items[touched]) return;
    if (_items[touched]->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) selectItem(touched);
}

// Acts only on a chosen skill that has a record. At the maximum level it opens the evolve popup,
// below it the upgrade popup; the sound follows only when one of the two roads was taken.
void ArcherySkillPanel::onUpgradeCallback() {
    auto* item = _chosen >= 0 && _chosen < SOUL ? dynamic_cast<SkillItem*>(_items[_chosen]) : nullptr;
    if (!item) return;
    const int id = item->getSkillId();
    EquipDoc* record = UserDataManager::getInstance()->getSkillDoc(id);
    if (!record) return;
    SkillController* skills = SkillController::getInstance();
    if (record->level == skills->getMaxLevel(record->evo_id)) {
        // Repeats the unlock test that loadData uses for the button, so a press while the target
        // is locked ends here without popup or sound.
        if (!skills->isEvolveUnlock(_equipId, skills->getEvoTarget(record->evo_id))) return;
        ArcheryRoads::openSkillEvolve(id);
    } else {
        ArcheryRoads::openSkillUpgrade(id);
    }
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT);
}

// Serves both the shop button and the need button.
void ArcherySkillPanel::onShopCallback() {
    SceneManager::getInstance()->slideToShopScene(1, 3, 0);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_CLICK);
}

// This and the other text getters give an empty string when the label was not made, so the result
// does not tell a missing label from an empty one.
std::string ArcherySkillPanel::getName() const { return _nameLabel ? _nameLabel->getString() : std::string(); }
std::string ArcherySkillPanel::getNeedText() const { return _needText ? _needText->getString() : std::string(); }
std::string ArcherySkillPanel::getUpgradeText() const {
    return _upgradeLabel ? _upgradeLabel->getString() : std::string();
}
// Follows the strip on show, since three strips have a maximum level title of their own. The soul
// strip has none, so it gives nullptr, as does a panel with no visible strip. getMaxLevelValue
// pairs its labels with the strips in the same way.
LabelEx* ArcherySkillPanel::getMaxLevelTitle() const {
    const int strip = getVisibleStrip();
    return strip == STRIP_ACTIVE ? _activeMaxTitle
           : strip == STRIP_PASSIVE ? _passiveMaxTitle
           : strip == STRIP_EQUIP  ? _equipMaxTitle
                                   : nullptr;
}
LabelEx* ArcherySkillPanel::getMaxLevelValue() const {
    const int strip = getVisibleStrip();
    return strip == STRIP_ACTIVE ? _activeMaxValue
           : strip == STRIP_PASSIVE ? _passiveMaxValue
           : strip == STRIP_EQUIP  ? _equipMaxValue
                                   : nullptr;
}
std::string ArcherySkillPanel::getMaxLevelText() const {
    LabelEx* label = getMaxLevelValue();
    return label ? label->getString() : std::string();
}
// Reads the label whether or not its strip is visible, so after a switch to the soul or the piece
// itself it still gives the figure of the last skill shown. getCoolDownText behaves alike, with
// its "s" included.
std::string ArcherySkillPanel::getManaText() const { return _manaValue ? _manaValue->getString() : std::string(); }
std::string ArcherySkillPanel::getCoolDownText() const { return _cdValue ? _cdValue->getString() : std::string(); }
