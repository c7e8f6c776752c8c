/*
 * Builds a popup that shows one monster at a time with its health bar, next to lines for the
 * elements it resists. init runs the build steps in a fixed order, because the later ones use the
 * frame, banner and clip made by the first; any step that fails makes init fail. The monsters,
 * bars and resistance lists are parallel vectors, and _index selects the entry on display in them.
 * A repeating action and the two arrow callbacks move _index, and layout turns the selected
 * resistance list into visible lines. _isRemoved tells the destructor whether the battle still has
 * to be resumed.
 */
#include "battle/ResistPopup.h"

#include <algorithm>

#include "Base/LabelEx.h"
#include "Base/RichTextBox.h"
#include "Model/BattleModel.h"
#include "Model/GameDocument.h"
#include "battle/MainGameScene.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "config/MonsterConfigItem.h"
#include "controllers/BattleController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "sprite/monster/BloodPanel.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterSpriteProperty.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

namespace {
// Pictures and texts share the element index with the defences array in initItems, so a change of
// order must be made in all three.
const char* const PICTURES[ResistPopup::ELEMENT_COUNT] = {
    "images/ui/tutorial/resist_wind.png", "images/ui/tutorial/resist_earth.png", "images/ui/tutorial/resist_water.png",
    "images/ui/tutorial/resist_fire.png"};
const int TEXTS[ResistPopup::ELEMENT_COUNT] = {TextDefine::RESIST_WIND_INFO, TextDefine::RESIST_EARTH_INFO,
                                               TextDefine::RESIST_WATER_INFO, TextDefine::RESIST_FIRE_INFO};
const char* const FRAME = "images/ui/battle/pause/pausepanel_bg.png";
const char* const BANNER = "images/ui/tutorial/resist_flag.png";
const char* const SEPARATOR = "images/ui/battle/gameover/battlewin_splitline.png";
const char* const CLOSE = "images/ui/popup/popup_btn_close.png";
}  // namespace

ResistPopup* ResistPopup::create() {
    return eng::createWithInit<ResistPopup>();
}

ResistPopup::~ResistPopup() {
    // Closed some other way (the back key, the scene going): the battle
    // must not stay paused.
    if (!_isRemoved) {
        if (MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false)) scene->resumeGame();
    }
}

bool ResistPopup::init() {
    if (!PopupNode::init()) return false;
    if (!initBackground() || !initButtons() || !initLabels() || !initItems()) {
        // Never shown: it must not resume anything when it goes.
        _isRemoved = true;
        return false;
    }
    // startShow sets _index to 0 and must come before layout, which reads _index to choose the
    // lines; with the initial -1 it would show none.
    startShow();
    layout();
    return true;
}

bool ResistPopup::initBackground() {
    _frame = VigilorUtil::createScale9Sprite(FRAME, 36, 36, 16, 16, 16, 16);
    _banner = ResourceManager::getInstance()->createSprite(this, BANNER, false);
    if (!_frame || !_banner) return false;
    _frame->setPreferredSize(eng::Size(495.f, 250.f));
    addChild(_frame);
    addChild(_banner);
    setContentSize(_frame->getContentSize());
    // Monsters drawn inside are cut to the banner's pointed shape.
    eng::DrawNode* stencil = eng::DrawNode::create();
    // The sides stand at x 8 and 157 and the top at y 207; the lower edges slope from y 20 down to
    // the tip at (77, 0).
    stencil->drawSolidPoly({eng::Vec2(8.f, 207.f), eng::Vec2(157.f, 207.f), eng::Vec2(157.f, 20.f),
                            eng::Vec2(77.f, 0.f), eng::Vec2(8.f, 20.f)},
                           eng::Color4F(1.f, 1.f, 1.f, 1.f));
    _bannerClip = eng::ClippingNode::create(stencil);
    _bannerClip->setContentSize(_banner->getContentSize());
    _bannerClip->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Order 1 draws the monsters over the banner, and the menu goes above them with order 2.
    addChild(_bannerClip, 1);
    return true;
}

bool ResistPopup::initButtons() {
    _closeBtn = VigilorUtil::createHighlightButton(CLOSE, this, [this](eng::Ref*) { onCloseCallback(); });
    LabelEx* left = LabelManager::createLabel("LEFT", 4, 22, eng::Color3B(255, 255, 255), false);
    LabelEx* right = LabelManager::createLabel("RIGHT", 4, 22, eng::Color3B(255, 255, 255), false);
    if (!_closeBtn || !left || !right) return false;
    _closeBtn->setTouchScale(2.f);
    _leftBtn = eng::MenuItemLabel::create(left, [this](eng::Ref*) { onLeftCallback(); });
    _rightBtn = eng::MenuItemLabel::create(right, [this](eng::Ref*) { onRightCallback(); });
    _leftBtn->setVisible(false);
    _rightBtn->setVisible(false);
    eng::Menu* menu = eng::Menu::create({_closeBtn, _leftBtn, _rightBtn});
    // With the menu at the origin and as large as the popup, layout can place the buttons in the
    // popup's own coordinates.
    menu->setPosition(0.f, 0.f);
    menu->setContentSize(getContentSize());
    addChild(menu, 2);
    return true;
}

bool ResistPopup::initLabels() {
    ResourceManager* resources = ResourceManager::getInstance();
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        // Separators stand between lines, so four elements need only three.
        if (e < ELEMENT_COUNT - 1) {
            _separators[e] = VigilorUtil::createScale9Sprite(SEPARATOR, 642, 2, 100, 0, 100, 0);
            if (!_separators[e]) return false;
            _separators[e]->setPreferredSize(eng::Size(290.f, 2.f));
            addChild(_separators[e]);
        }
        _pictures[e] = resources->createSprite(this, PICTURES[e], false);
        _texts[e] = LabelManager::createRichText(StringManager::getInstance()->getString(TEXTS[e]), 0, 18,
                                                 eng::Color3B(255, 255, 255), eng::Size(225.f, 40.f));
        if (!_pictures[e] || !_texts[e]) return false;
        addChild(_pictures[e]);
        addChild(_texts[e]);
    }
    return true;
}

// Makes a sprite, a bar and a resistance list for each monster listed for the stage. A monster is
// skipped before anything of it is stored, which keeps the three vectors aligned. When none is
// left the result is false and the popup is not created.
bool ResistPopup::initItems() {
    _stageId = BattleModel::getInstance()->getStageId(false);
    MonsterCenter* center = MonsterCenter::getInstance();
    ResourceManager* resources = ResourceManager::getInstance();
    resources->loadPlist(this, "images/game/monsters/blood.plist", "images/game/monsters/blood.png", false);
    const eng::Size banner = _banner->getContentSize();
    for (const auto& [monsterId, scale] : center->getTutorialByStageId(_stageId)) {
        const int modelId = BattleController::getInstance()->getMonsterModelId(monsterId);
        MonsterSpriteProperty* property = center->getSpriteProperty(modelId);
        const MonsterConfigItem* row = center->getMonsterConfigItem(monsterId);
        if (!property || !row) {
            eng::log("ResistPopup: monster %d has no model or row, left out", monsterId);
            continue;
        }
        // The monster's sheet is loaded before its sprite is created from it.
        resources->loadPlist(this, property->getPath() + ".plist", property->getPath() + ".png", false);
        MonsterSprite* sprite = center->createMonsterSprite(row->getModelId());
        BloodPanel* blood = BloodPanel::create();
        if (!sprite || !blood) {
            eng::log("ResistPopup: monster %d has no sprite or health bar, left out", monsterId);
            continue;
        }
        _bannerClip->addChild(sprite);
        sprite->playAnimation(MONSTER_STATUS_MOVING);
        sprite->setScale(row->getBodyRate() * scale);
        const eng::Size box = sprite->getBoundingBox().size;
        // The offset between anchor and shadow point is scaled by the sprite's box. When the two
        // points are equal the offset is zero, and the sprite goes to half the banner's width at
        // height 30.
        const PointF& anchor = property->getAnchorPos();
        const PointF& shadow = property->getShadowPos();
        // Feet on the banner's lower middle.
        sprite->setPosition((anchor.x - shadow.x) * box.width + banner.width / 2.f,
                            (anchor.y - shadow.y) * box.height + 30.f);
        // Monsters and bars start hidden; startShow reveals the first pair.
        sprite->setVisible(false);
        _monsters.push_back(sprite);

        const int defences[ELEMENT_COUNT] = {row->getMdefWind(), row->getMdefEarth(), row->getMdefWater(),
                                             row->getMdefFire()};
        // The bar counts its elements from 1, the lines from 0.
        blood->initForTutorial(row->getDepartment());
        std::vector<int> resists;
        for (int e = 0; e < ELEMENT_COUNT; ++e) {
            blood->setResistance(e + 1, defences[e]);
            // Defences of 500, 0, 499 and 600 give the list {0, 3}, wind and fire, since 499
            // itself does not pass the threshold.
            if (defences[e] > RESIST_THRESHOLD) resists.push_back(e);
        }
        _resists.push_back(std::move(resists));
        _bannerClip->addChild(blood);
        LayoutUtil::layoutParentTop(blood, 5.f, -40.f);
        blood->setVisible(false);
        _bloods.push_back(blood);
    }
    _count = int(_monsters.size());
    return _count > 0;
}

void ResistPopup::startShow() {
    _index = 0;
    show(0);
    runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(ROTATE_INTERVAL), eng::CallFunc::create([this] { rotate(); }))));
    // Seen as soon as it opens: it never opens again for this stage.
    GameDocument::getInstance()->getNewbieSaver()->setResistState(_stageId);
}

// Moves on to the next monster and wraps after the last: with three, 0, 1, 2, then 0 again. The
// modulo needs _count above zero, which initItems guarantees by failing on an empty list.
void ResistPopup::rotate() {
    const int next = (_index + 1) % _count;
    // With a single monster next equals _index, and showing then hiding it would leave the banner
    // empty.
    if (next == _index) return;
    show(next);
    hide(_index);
    _index = next;
}

void ResistPopup::show(int i) {
    if (i < 0 || i >= _count) return;
    _monsters[i]->setVisible(true);
    _bloods[i]->setVisible(true);
}

void ResistPopup::hide(int i) {
    if (i < 0 || i >= _count) return;
    _monsters[i]->setVisible(false);
    _bloods[i]->setVisible(false);
}

void ResistPopup::layout() {
    LayoutUtil::layoutParentCenter(_frame);
    LayoutUtil::layout(_closeBtn, 1.f, 1.f, this, 1.f, 1.f, true, -12.f, -12.f);
    // The banner is placed before the arrows, the clip and the lines, because their positions are
    // taken from it.
    LayoutUtil::layoutParentLeft(_banner, 13.f, 0.f);
    LayoutUtil::layoutLeft(_leftBtn, _banner);
    LayoutUtil::layoutRight(_rightBtn, _banner);
    LayoutUtil::layoutCenter(_bannerClip, _banner);

    // An index out of range falls back to this empty list, so no line is shown. It is static
    // because list only refers to it.
    static const std::vector<int> none;
    const std::vector<int>& list = _index >= 0 && _index < _count ? _resists[_index] : none;
    const int n = int(list.size());
    // Centres the block of lines on the banner's middle: three lines start at (165 - 55) / 2 = 55
    // and continue at 0 and -55, while a single line sits at 0.
    float y = (float(n) * LINE_HEIGHT - LINE_HEIGHT) / 2.f;
    int place = 0;
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        _pictures[e]->setVisible(false);
        _texts[e]->setVisible(false);
        if (std::find(list.begin(), list.end(), e) == list.end()) continue;
        _pictures[e]->setVisible(true);
        _texts[e]->setVisible(true);
        LayoutUtil::layoutRight(_pictures[e], _banner, 18.f, y);
        LayoutUtil::layoutRight(_texts[e], _pictures[e], 12.f, 0.f);
        // 27 is about half a line height, so the separator lies midway between this line and the
        // one above. The first line has nothing above it and gets none.
        if (place > 0) LayoutUtil::layoutRight(_separators[place - 1], _banner, 8.f, y + 27.f);
        ++place;
        y -= LINE_HEIGHT;
    }
    // n lines need n - 1 separators: for three, the first two show and the third is hidden. With
    // no lines all are hidden.
    for (int k = 1; k < ELEMENT_COUNT; ++k) _separators[k - 1]->setVisible(k < n);
}

// Unlike rotate, the arrow callbacks stop at the ends instead of wrapping, and they call layout so
// that the lines follow the new monster.
void ResistPopup::onLeftCallback() {
    if (_index < 1) return;
    show(_index - 1);
    hide(_index);
    --_index;
    layout();
}

void ResistPopup::onRightCallback() {
    if (_index >= _count - 1) return;
    show(_index + 1);
    hide(_index);
    ++_index;
    layout();
}

void ResistPopup::onCloseCallback() {
    // A second tap on a popup already removed must not resume the battle again.
    if (isRemoved()) return;
    SceneManager::getInstance()->removePopup(this);
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_BACK);
    if (MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false)) scene->resumeGame();
    // The destructor reads this flag and then leaves the battle alone.
    _isRemoved = true;
}
