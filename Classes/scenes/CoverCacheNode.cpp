/*
 * Turns fixed lists of resource names into a queue that is worked off over many frames. init()
 * only fills the lists; startCache() counts the entries and asks for updates, and update() then
 * calls loadStep() until the count is reached or the frame's time is used up. Two kinds of state
 * move together: an index per list says what to load next, while _done against _total says how far
 * the run has come. The count is taken once, so the lists must be final before startCache().
 */
#include "scenes/CoverCacheNode.h"

#include "common/FlashsConst.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "utils/LocalTime.h"

namespace {
// One gain for all the effects, handed over when they are preloaded; the list itself holds names
// only.
constexpr float EFFECT_GAIN = 1.f;
}  // namespace

CoverCacheNode* CoverCacheNode::create() {
    return eng::createWithInit<CoverCacheNode>();
}

// Gives back what loadStep() registered with this node as the owner. The node therefore has to
// outlive the screens that use its pictures and sheets, because its hold on them ends here. The
// sounds are not tied to it: SoundManager is not told which node asked for them.
CoverCacheNode::~CoverCacheNode() { ResourceManager::getInstance()->releaseResources(this); }

// Prepares the queue without loading a file. The three list builders are virtual and are called
// here instead of in the constructor, so a subclass's version is the one that runs. The first
// builder to return false ends init() with false, and the lists after it stay unfilled.
bool CoverCacheNode::init() {
    if (!eng::Node::init()) return false;
    if (!initCacheImage()) return false;
    if (!initCachePlist()) return false;
    if (!initCacheAudio()) return false;
    // Each index names the next entry to load, so an index equal to its list's size means that the
    // list is used up.
    _textureIndex = _plistIndex = _musicIndex = _effectIndex = 0;
    return true;
}

// Stores names only, so a missing file cannot make this fail; that shows when loadStep() asks for
// it. The order here is the order of loading. Each entry is one step of the run, a repeated one
// too, so the total follows the number of entries and not the number of different files. An entry
// can be added or removed without changing anything else, since startCache() counts the list
// itself.
bool CoverCacheNode::initCacheImage() {
    // The menu screens' pictures, largest groups of screens first; the
    // stamina frame stands twice (its second load costs nothing).
    _textures = {
        TexturesConst::EQUIP_ASSET_PLUS,
        TexturesConst::EQUIP_BTN_FIGHT,
        TexturesConst::EQUIP_BTN_SHOP,
        TexturesConst::EQUIP_ICON_BOW,
        TexturesConst::EQUIP_ICON_HONOR,
        TexturesConst::EQUIP_ICON_RESEARCH,
        TexturesConst::EQUIP_ICON_TURRET,
        TexturesConst::EQUIP_ITEM_BOW_BG,
        TexturesConst::EQUIP_ITEM_SELECT,
        TexturesConst::EQUIP_ITEM_TURRET_BG,
        TexturesConst::EQUIP_TAB_A,
        TexturesConst::EQUIP_TAB_B,
        TexturesConst::HONOR_STAR,
        TexturesConst::HONOR_STAR_GROOVE,
        TexturesConst::ARCHERY_ITEM_ATTRIBUTE_BG,
        TexturesConst::ARCHERY_ITEM_ATTRIBUTE_HIGHLIGHT,
        TexturesConst::ARCHERY_ITEM_CORNER,
        TexturesConst::ARCHERY_ITEM_FRAME_BLUE,
        TexturesConst::ARCHERY_ITEM_FRAME_GRAY,
        TexturesConst::ARCHERY_ITEM_FRAME_GREEN,
        TexturesConst::ARCHERY_ITEM_FRAME_ORANGE,
        TexturesConst::ARCHERY_ITEM_FRAME_PURPLE,
        TexturesConst::ARCHERY_BG,
        TexturesConst::ARCHERY_EQUIP_BG,
        TexturesConst::ARCHERY_FRAME_SELECT,
        TexturesConst::ARCHERY_ICON_EQUIP,
        TexturesConst::ARCHERY_ITEM_SELECTED,
        TexturesConst::ARCHERY_ITEMS_BG,
        TexturesConst::ARCHERY_ITEMS_DRAWBAR,
        TexturesConst::ARCHERY_LEVEL_BG,
        TexturesConst::ARCHERY_PANEL_ATTRIBUTE_BG,
        TexturesConst::ARCHERY_PANEL_CUTLINE,
        TexturesConst::ARCHERY_PANEL_MAGICMARK,
        TexturesConst::ARCHERY_PANEL_NUMBER,
        TexturesConst::ARCHERY_PANEL_PROGRESS,
        TexturesConst::ARCHERY_PANEL_PROGRESS_BG,
        TexturesConst::ARCHERY_PANEL_PROGRESS_BLUE,
        TexturesConst::ARCHERY_SKILLPANEL_LEVEL_BG,
        TexturesConst::ARCHERY_TITLE_BG,
        TexturesConst::ARCHERY_TOP_BG,
        TexturesConst::WARNING,
        TexturesConst::COMMON_BG,
        TexturesConst::COMMON_BTN_BACK_A,
        TexturesConst::COMMON_BTN_BACK_B,
        TexturesConst::COMMON_BUTTON,
        TexturesConst::COMMON_BUTTON_BLUE,
        TexturesConst::COMMON_BUTTON_CIRCLE,
        TexturesConst::COMMON_BUTTON_GREEN,
        TexturesConst::COMMON_BUTTON_INFO,
        TexturesConst::COMMON_BUTTON_RED,
        TexturesConst::COMMON_FRAME,
        TexturesConst::COMMON_FRAME_BG,
        TexturesConst::COMMON_ICON_LOCK,
        TexturesConst::COMMON_LABEL_LEVEL,
        TexturesConst::COMMON_LEVEL_NUMBER,
        TexturesConst::COMMON_NEW,
        TexturesConst::COMMON_SPECIAL_FRAME,
        TexturesConst::ASSET_ADD_ICON,
        TexturesConst::ASSET_COIN_BG,
        TexturesConst::ASSET_COIN_ICON,
        TexturesConst::ASSET_CRYSTAL_ICON,
        TexturesConst::BG_FRAME,
        TexturesConst::BIG_FRAME,
        TexturesConst::SMALL_FRAME,
        TexturesConst::ACHIEVE_ICON_101,
        TexturesConst::ACHIEVE_ICON_102,
        TexturesConst::ACHIEVE_ICON_103,
        TexturesConst::ACHIEVE_ICON_104,
        TexturesConst::ACHIEVE_ICON_105,
        TexturesConst::ACHIEVE_ICON_106,
        TexturesConst::ACHIEVE_ICON_107,
        TexturesConst::ACHIEVE_ICON_108,
        TexturesConst::ACHIEVE_ICON_109,
        TexturesConst::ACHIEVE_ICON_110,
        TexturesConst::ACHIEVE_ICON_111,
        TexturesConst::ACHIEVE_ICON_112,
        TexturesConst::ACHIEVE_ICON_113,
        TexturesConst::ACHIEVE_ICON_114,
        TexturesConst::ACHIEVE_ICON_115,
        TexturesConst::ACHIEVE_ICON_116,
        TexturesConst::ATTR_ICON_ATK,
        TexturesConst::ATTR_ICON_ATKSPD,
        TexturesConst::ATTR_ICON_DEF,
        TexturesConst::ATTR_ICON_EXP,
        TexturesConst::ATTR_ICON_FATAL,
        TexturesConst::ATTR_ICON_HP,
        TexturesConst::ATTR_ICON_HPREC,
        TexturesConst::ATTR_ICON_MP,
        TexturesConst::ATTR_ICON_MPREC,
        TexturesConst::ATTR_ICON_REPEL,
        TexturesConst::ATTR_ICON_TOWER_ATK,
        TexturesConst::ELEMENT_BG,
        TexturesConst::ELEMENT_ICON_DARK,
        TexturesConst::ELEMENT_ICON_FIRE,
        TexturesConst::ELEMENT_ICON_LIGHT,
        TexturesConst::ELEMENT_ICON_SOIL,
        TexturesConst::ELEMENT_ICON_WATER,
        TexturesConst::ELEMENT_ICON_WIND,
        TexturesConst::GOODS_ICON_101,
        TexturesConst::GOODS_ICON_102,
        TexturesConst::GOODS_ICON_103,
        TexturesConst::GOODS_ICON_104,
        TexturesConst::GOODS_ICON_105,
        TexturesConst::GOODS_ICON_106,
        TexturesConst::GOODS_ICON_205,
        TexturesConst::GOODS_ICON_206,
        TexturesConst::ITEM_0,
        TexturesConst::ITEM_3101,
        TexturesConst::ITEM_3102,
        TexturesConst::ITEM_3103,
        TexturesConst::ITEM_3104,
        TexturesConst::ITEM_3105,
        TexturesConst::ITEM_3106,
        TexturesConst::ITEM_3201,
        TexturesConst::ITEM_3202,
        TexturesConst::ITEM_3203,
        TexturesConst::ITEM_3204,
        TexturesConst::ITEM_3205,
        TexturesConst::ITEM_3206,
        TexturesConst::ITEM_3301,
        TexturesConst::ITEM_3302,
        TexturesConst::ITEM_3303,
        TexturesConst::ITEM_3304,
        TexturesConst::ITEM_3305,
        TexturesConst::ITEM_3306,
        TexturesConst::ITEM_3401,
        TexturesConst::ITEM_3402,
        TexturesConst::ITEM_3403,
        TexturesConst::ITEM_3404,
        TexturesConst::ITEM_3405,
        TexturesConst::ITEM_3406,
        TexturesConst::ITEM_3501,
        TexturesConst::ITEM_3502,
        TexturesConst::RESEARCH_ICON_3101,
        TexturesConst::RESEARCH_ICON_3201,
        TexturesConst::RESEARCH_ICON_3202,
        TexturesConst::RESEARCH_ICON_3203,
        TexturesConst::RESEARCH_ICON_3301,
        TexturesConst::RESEARCH_ICON_3302,
        TexturesConst::RESEARCH_ICON_3303,
        TexturesConst::SKILL_ICON_1111,
        TexturesConst::SKILL_ICON_1112,
        TexturesConst::SKILL_ICON_1113,
        TexturesConst::SKILL_ICON_1121,
        TexturesConst::SKILL_ICON_1122,
        TexturesConst::SKILL_ICON_1123,
        TexturesConst::SKILL_ICON_1131,
        TexturesConst::SKILL_ICON_1132,
        TexturesConst::SKILL_ICON_1133,
        TexturesConst::SKILL_ICON_1141,
        TexturesConst::SKILL_ICON_1151,
        TexturesConst::SKILL_ICON_1161,
        TexturesConst::SKILL_ICON_1171,
        TexturesConst::SKILL_ICON_1211,
        TexturesConst::SKILL_ICON_1212,
        TexturesConst::SKILL_ICON_1213,
        TexturesConst::SKILL_ICON_1221,
        TexturesConst::SKILL_ICON_1222,
        TexturesConst::SKILL_ICON_1223,
        TexturesConst::SKILL_ICON_1231,
        TexturesConst::SKILL_ICON_1232,
        TexturesConst::SKILL_ICON_1233,
        TexturesConst::SKILL_ICON_1241,
        TexturesConst::SKILL_ICON_1251,
        TexturesConst::SKILL_ICON_1261,
        TexturesConst::SKILL_ICON_1271,
        TexturesConst::SKILL_ICON_1311,
        TexturesConst::SKILL_ICON_1312,
        TexturesConst::SKILL_ICON_1313,
        TexturesConst::SKILL_ICON_1321,
        TexturesConst::SKILL_ICON_1322,
        TexturesConst::SKILL_ICON_1323,
        TexturesConst::SKILL_ICON_1331,
        TexturesConst::SKILL_ICON_1332,
        TexturesConst::SKILL_ICON_1333,
        TexturesConst::SKILL_ICON_1341,
        TexturesConst::SKILL_ICON_1351,
        TexturesConst::SKILL_ICON_1361,
        TexturesConst::SKILL_ICON_1371,
        TexturesConst::SKILL_ICON_1411,
        TexturesConst::SKILL_ICON_1412,
        TexturesConst::SKILL_ICON_1413,
        TexturesConst::SKILL_ICON_1421,
        TexturesConst::SKILL_ICON_1422,
        TexturesConst::SKILL_ICON_1423,
        TexturesConst::SKILL_ICON_1431,
        TexturesConst::SKILL_ICON_1432,
        TexturesConst::SKILL_ICON_1433,
        TexturesConst::SKILL_ICON_1441,
        TexturesConst::SKILL_ICON_1451,
        TexturesConst::SKILL_ICON_1461,
        TexturesConst::SKILL_ICON_1471,
        TexturesConst::SKILL_ICON_2011,
        TexturesConst::SKILL_ICON_2021,
        TexturesConst::SKILL_ICON_2111,
        TexturesConst::SKILL_ICON_2121,
        TexturesConst::SKILL_ICON_2131,
        TexturesConst::SKILL_ICON_2211,
        TexturesConst::SKILL_ICON_2221,
        TexturesConst::SKILL_ICON_2231,
        TexturesConst::SKILL_ICON_2232,
        TexturesConst::SKILL_ICON_2233,
        TexturesConst::SKILL_ICON_2234,
        TexturesConst::TURRET_ICON_2101,
        TexturesConst::TURRET_ICON_2201,
        TexturesConst::TURRET_ICON_2301,
        TexturesConst::TURRET_ICON_2401,
        TexturesConst::TURRET_ICON_NOVICE,
        TexturesConst::MAIN_BG,
        TexturesConst::MAIN_BG_2,
        TexturesConst::MAIN_BG_BUILDING_NAME,
        TexturesConst::MAIN_BG_COIN,
        TexturesConst::MAIN_BG_INFO,
        TexturesConst::MAIN_BG_NAME,
        TexturesConst::MAIN_BILLBOARD_SELECTED,
        TexturesConst::MAIN_BTN,
        TexturesConst::MAIN_BTN_MISSION,
        TexturesConst::MAIN_EXP,
        TexturesConst::MAIN_FOREGROUND_STONE,
        TexturesConst::MAIN_FOREGROUND_WEED,
        TexturesConst::MAIN_GROUND,
        TexturesConst::MAIN_HONOR_SELECTED,
        TexturesConst::MAIN_ICON_NAME,
        TexturesConst::MAIN_ICON_THEW1,
        TexturesConst::MAIN_ICON_THEW2,
        TexturesConst::MAIN_ISLAND_LEFT,
        TexturesConst::MAIN_MAP_BG,
        TexturesConst::MAIN_MAP_CLOUD1,
        TexturesConst::MAIN_MAP_CLOUD2,
        TexturesConst::MAIN_PVE,
        TexturesConst::MAIN_PVE_SELECTED,
        TexturesConst::MAIN_PVP,
        TexturesConst::MAIN_PVP_SELECTED,
        TexturesConst::MAIN_SHOP_SELECTED,
        TexturesConst::MAIN_STONE_LEFT_1,
        TexturesConst::MAIN_STONE_LEFT_2,
        TexturesConst::MAIN_STONE_LEFT_3,
        TexturesConst::MAIN_STONE_RIGHT_1,
        TexturesConst::MAIN_STONE_RIGHT_2,
        TexturesConst::MAIN_STONE_RIGHT_3,
        TexturesConst::MAIN_TITLE_BG,
        TexturesConst::THEW_BG,
        TexturesConst::THEW_ICON_THEW,
        TexturesConst::THEW_BG,
        TexturesConst::MATERIAL_LACK,
        TexturesConst::POPUP_DRAGE,
        TexturesConst::POPUP_UNLOCK_BG,
        TexturesConst::POPUP_UNLOCK_BG_TITLE,
        TexturesConst::POPUP_RAINBOW,
        TexturesConst::ICON_FB,
        TexturesConst::ICON_MUSIC_OFF,
        TexturesConst::ICON_MUSIC_ON,
        TexturesConst::ICON_SOUND_OFF,
        TexturesConst::ICON_SOUND_ON,
        TexturesConst::SETTING_SLIDER,
        TexturesConst::TUTORIAL_ACTOR,
        TexturesConst::TUTORIAL_ARROW,
        TexturesConst::TUTORIAL_HAND,
        TexturesConst::COOPER_STD_GRADIENT_BM,
        TexturesConst::ANTSYPANTS_BM_GRADIENT,
        TexturesConst::BOW_LIGHT_00,
        TexturesConst::BOW_LIGHT_01,
        TexturesConst::BOW_LIGHT_02,
        TexturesConst::BOW_LIGHT_03,
        TexturesConst::BOW_LIGHT_04,
        TexturesConst::BOW_LIGHT_05,
        TexturesConst::BOW_LIGHT_06,
        TexturesConst::BOW_LIGHT_07,
        TexturesConst::BOW_LIGHT_08,
        TexturesConst::BOW_LIGHT_09,
        TexturesConst::BOW_SHINE_00,
        TexturesConst::BOW_SHINE_01,
        TexturesConst::BOW_SHINE_02,
        TexturesConst::BOW_SHINE_03,
        TexturesConst::BOW_SHINE_04,
        TexturesConst::BOW_SHINE_05,
        TexturesConst::BOW_SHINE_06,
        TexturesConst::BOW_SHINE_07,
        TexturesConst::BOW_SHINE_08,
        TexturesConst::BOW_SHINE_09
    };
    return true;
}

// Each effect becomes one pair of sheet and picture, and so one step, although two files belong to
// it.
bool CoverCacheNode::initCachePlist() {
    // The loop goes over pointers, so the FlashData records are not copied; the pairs hold strings
    // of their own. The pairs are appended, while the other two builders assign their lists: a
    // second call here would leave ten entries instead of five.
    for (const FlashData* set : {&FlashsConst::UI_EFFECT_FIGHT, &FlashsConst::UI_EFFECT_BOW_UPGRADE,
                                 &FlashsConst::UI_EFFECT_SKILL_UPGRADE, &FlashsConst::BOW_SOUL,
                                 &FlashsConst::BUILDING_EFFECT})
        _plists.emplace_back(set->plist, set->png);
    return true;
}

// Fills the effects only. _music is left as it is, and an empty list is simply passed over in
// loadStep().
bool CoverCacheNode::initCacheAudio() {
    _effects = {SoundsConst::BUTTON_CLICK, SoundsConst::BUTTON_UPGRADE, SoundsConst::TURNTABLE_1,
                SoundsConst::TURNTABLE_2,  SoundsConst::TURNTABLE_3,    SoundsConst::TURNTABLE_4,
                SoundsConst::EXP_COUNT};
    return true;
}

// Needs init() to have filled the lists. Until this call _total is 1 and _done is 0, so the
// progress can be read earlier without dividing by zero.
void CoverCacheNode::startCache() {
    _done = 0;
    // With 5 sheets, no music and 7 effects, the total is the number of pictures plus 12; 100
    // pictures would make 112 steps. Every entry weighs the same whatever its file size, so the
    // progress moves unevenly in time. The sum is cast to int because _done, which it is compared
    // with, is signed.
    _total = int(_plists.size() + _textures.size() + _music.size() + _effects.size());
    scheduleUpdate();
}

// Picks the work by trying the lists in a fixed order: pictures, sheets, music, effects. One call
// loads at most one entry, which lets update() look at the clock between entries. When all the
// lists are used up it does nothing.
void CoverCacheNode::loadStep() {
    ResourceManager* resources = ResourceManager::getInstance();
    if (_textureIndex < _textures.size()) {
        // The index moves on as the entry is handed over, before the result is known. An entry
        // that fails is therefore not tried again and cannot hold up the queue.
        resources->loadTexture(this, _textures[_textureIndex++], false);
    } else if (_plistIndex < _plists.size()) {
        // The names are references into the pair stored in _plists, which stays valid because the
        // list is not changed during the run.
        const auto& [sheet, image] = _plists[_plistIndex++];
        resources->loadPlist(this, sheet, image, false);
    } else if (_musicIndex < _music.size()) {
        // With _music empty the test reads 0 < 0, so the same call goes on to the effects and no
        // step is lost on the empty list.
        SoundManager::getInstance()->preloadBgm(_music[_musicIndex++]);
    } else if (_effectIndex < _effects.size()) {
        SoundManager::getInstance()->preloadEffect(_effects[_effectIndex++], EFFECT_GAIN);
    }
}

// Runs once per frame after startCache(). The frame time passed in is ignored: the budget is
// measured with the clock, because what counts is how long the loading itself takes.
void CoverCacheNode::update(float) {
    const uint32_t start = GetCurrentTime();
    // The clock is read only after a step, so each frame loads at least one entry and the run
    // moves on even if every file takes longer than the budget.
    while (_done < _total) {
        loadStep();  // a file that does not load still counts as a step
        ++_done;
        // Tested before the clock, so the last step ends the updates in the same frame. _done then
        // equals _total, and the progress is exactly 1, the value CoverScene::update() needs to
        // reach 100 percent.
        if (_done >= _total) {
            unscheduleUpdate();
            return;
        }
        // With a budget of 9 and steps of 4 ms each, the readings are 4, 8 and 12, so three steps
        // run and the rest waits for the next frame. A reading of exactly 9 still allows another
        // step. A single step of 30 ms is not cut short; it just ends the frame's loading.
        if (GetCurrentTime() - start > FRAME_BUDGET_MS) return;
    }
}
