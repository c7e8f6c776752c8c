/*
 * Turns the set-up of the coming battle into five lists of files and then works them off step by
 * step. init() first sets up BattleModel and then lets the four initCache methods fill the lists;
 * these collect paths and register sound settings but load no item yet. startCache() counts the
 * entries and schedules update(), which has processOne() take one entry per frame. Resources are
 * taken in the name of this node and released in its destructor, so it has to outlive the battle
 * that uses them.
 */
#include "battle/BattleCacheNode.h"

#include <set>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "common/FlashManager.h"
#include "common/GameResources.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/SoundManager.h"
#include "controllers/BattleController.h"
#include "controllers/UserDataManager.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/wall/WallFactory.h"

namespace {

const char* const ARROW_SHOT = "sound/arrow_shot_long.mp3";
const char* const BE_HIT = "sound/behit.mp3";
const char* const WALL_BE_HIT = "sound/wall_behit.mp3";

// The base name of an animation description ("x.xml" -> "x").
std::string baseOf(const std::string& xml) { return xml.substr(0, xml.size() - 4); }

}  // namespace

BattleCacheNode* BattleCacheNode::create() { return eng::createWithInit<BattleCacheNode>(); }

BattleCacheNode::~BattleCacheNode() {
    ResourceManager::getInstance()->releaseResources(this);
    // Flashes are released one by one with the same three file names that processOne() loads them
    // with; textures and sheets go by owner in the call above.
    for (const Flash& f : _flashes) {
        const FlashData data{f.xml.c_str(), f.plist.c_str(), f.png.c_str()};
        FlashManager::releaseFlash(this, data);
    }
    SoundManager* sound = SoundManager::getInstance();
    for (const std::string& effect : _effects) sound->unloadEffect(effect);
    // Covers the registrations made in initCacheAudio() and initCacheSkills(); the call takes no
    // path, so it is not tied to the effects listed here.
    sound->unregisterEffectInfoAll();
    RecycleManager::getInstance()->releaseRecycle();
}

bool BattleCacheNode::init() {
    if (!eng::Node::init()) return false;
    // BattleModel must come first, since the collectors read the scene, stage mode and skills from
    // it. The chain stops at the first failure; the four collectors themselves return true in
    // every case.
    return BattleModel::getInstance()->init() && initCacheScene() && initCacheMonster() && initCacheAudio() &&
           initCacheSkills();
}

void BattleCacheNode::addFlash(const std::string& xml) {
    // The sheet files are expected beside the description under the same base name: "a/b.xml"
    // gives "a/b.plist" and "a/b.png". The name must end in a four-character extension, because
    // baseOf() cuts exactly four characters.
    const std::string base = baseOf(xml);
    _flashes.push_back({xml, base + ".plist", base + ".png"});
}

bool BattleCacheNode::initCacheScene() {
    const int sceneId = BattleModel::getInstance()->getSceneId(false);
    const std::string bg = GameResources::getBattleBg(sceneId);
    // A scene without a background picture adds no entry, so no step is spent on an empty path.
    if (!bg.empty()) _textures.push_back(bg);
    const std::string w = WallFactory::getWallName(sceneId);
    // The wall name serves as both folder and file prefix: a name "x" gives
    // "images/game/scenes/x/x_wall.jpg".
    const std::string folder = "images/game/scenes/" + w + "/" + w;
    _textures.push_back(folder + "_wall_broken_1.png");
    _textures.push_back(folder + "_wall_broken_2.png");
    _textures.push_back(folder + "_wall.jpg");
    return true;
}

bool BattleCacheNode::initCacheMonster() {
    BattleModel* battle = BattleModel::getInstance();
    BattleController* controller = BattleController::getInstance();
    bool boss = false;
    for (int id : controller->getMonsterIds(battle->getStageMode(), battle->getStageId(false), false)) {
        const int model = controller->getMonsterModelId(id);
        // A model without sprite properties adds no sheet but still goes through the switch below.
        if (const MonsterSpriteProperty* property = MonsterCenter::getInstance()->getSpriteProperty(model)) {
            const std::string& n = property->getPath();
            _plists.emplace_back(n + ".plist", n + ".png");
        }
        // Some models need more than their sheet: a bullet animation, or a death sound that also
        // marks the stage as having a boss. A new model with such extras needs its own case here,
        // or they are not loaded ahead.
        switch (model) {
            case 204: addFlash("flash/monsters/lizard_master_bullet.xml"); break;
            case 304: addFlash("flash/monsters/devil_bullet.xml"); break;
            case 404: addFlash("flash/monsters/magic_eye_bullet.xml"); break;
            case 105: _effects.push_back("sound/monster/nightghost_dead.mp3"); boss = true; break;
            case 205: _effects.push_back("sound/monster/beamon_dead.mp3"); boss = true; break;
            case 305: _effects.push_back("sound/monster/barbarian_dead.mp3"); boss = true; break;
            case 405: _effects.push_back("sound/monster/fierydragon_dead.mp3"); boss = true; break;
            default: break;
        }
    }
    // The boss death animation is added once after the loop, however many bosses the stage has,
    // and only in stage mode 0. The death sounds above are added in every mode.
    if (battle->getStageMode() == 0 && boss) addFlash("flash/monsters/boss_dead.xml");
    _plists.emplace_back("images/game/monsters/blood.plist", "images/game/monsters/blood.png");
    _plists.emplace_back("images/game/monsters/die_effect.plist", "images/game/monsters/die_effect.png");
    _plists.emplace_back("images/game/effects/wall_effect/wall_behit.plist",
                         "images/game/effects/wall_effect/wall_behit.png");
    addFlash("flash/monsters/bullet_boom.xml");
    return true;
}

bool BattleCacheNode::initCacheAudio() {
    _musics = {"sound/game_bgm.mp3", "sound/gameover_bgm.mp3", "sound/stagecomplete_bgm.mp3", "sound/boss.mp3"};
    for (const char* e : {ARROW_SHOT, BE_HIT, "sound/warning.mp3", "sound/skill_shoot.mp3", "sound/skill_launch.mp3",
                          WALL_BE_HIT, "sound/wall_broken.mp3", "sound/magic_ready.mp3", "sound/mana_recover.mp3",
                          "sound/silence.mp3", "sound/turret/turret_shoot_1.mp3", "sound/turret/turret_shoot_2.mp3",
                          "sound/turret/turret_shoot_3.mp3", "sound/turret/turret_shoot_4.mp3",
                          "sound/turret/turret_hit_2.mp3", "sound/turret/turret_hit_4.mp3"})
        _effects.push_back(e);
    // The registrations take effect now, while the files themselves are loaded later by
    // processOne().
    SoundManager* sound = SoundManager::getInstance();
    sound->registerEffectInfo(ARROW_SHOT, 100, 2);
    sound->registerEffectInfo(BE_HIT, 100, 2);
    sound->registerEffectInfo(WALL_BE_HIT, 200, 1);
    // Volumes are looked up by the exact path when the effect is preloaded, so these keys must be
    // spelled as in the list above. The loop gives "sound/turret/turret_shoot_1.mp3" to
    // "..._4.mp3"; effects without an entry are preloaded at 1.
    _effectVolumes[ARROW_SHOT] = 0.7f;
    for (int i = 1; i <= 4; ++i) _effectVolumes["sound/turret/turret_shoot_" + std::to_string(i) + ".mp3"] = 0.7f;
    return true;
}

bool BattleCacheNode::initCacheSkills() {
    BattleModel* battle = BattleModel::getInstance();
    // A set, so that a skill both sides have goes through the switch below once. The icons are
    // added outside it, once for each side.
    std::set<int> ids;
    for (const auto& [id, attr] : battle->getSkills()) {
        ids.insert(id);
        if (UserDataManager::getInstance()->getSkillDoc(id)) _textures.push_back(GameResources::getSkillIcon(id));
    }
    // In stage mode 1 the opponent's skills come from the virtual record and need their resources
    // as well.
    if (battle->getStageMode() == 1) {
        if (const BattleRecordModel* record = battle->getBattleVirtualModel()) {
            for (const auto& [id, doc] : record->getSkills()) {
                ids.insert(id);
                if (record->getSkillDoc(id)) _textures.push_back(GameResources::getSkillIcon(id));
            }
        }
    }
    SoundManager* sound = SoundManager::getInstance();
    // Queues a sound and, if a count above 0 is given, registers it too. A call with the path
    // alone, as for stone_pick.mp3, therefore only queues it.
    auto effect = [&](const char* path, unsigned window = 0, int count = 0) {
        _effects.push_back(path);
        if (count > 0) sound->registerEffectInfo(path, window, count);
    };
    for (int id : ids) {
        switch (id) {
            case 111:
                _textures.push_back("images/game/skills/wind_blade.png");
                // These two sounds are already in the list from initCacheAudio(). The lists keep
                // duplicates, and each entry counts as a step of its own in the progress.
                effect("sound/skill_launch.mp3");
                effect("sound/skill_shoot.mp3");
                break;
            case 112:
                addFlash("flash/skills/tornado/tornado.xml");
                effect("sound/skill/tornado.mp3", 100, 5);
                break;
            case 113:
                addFlash("flash/skills/lightening/lightening.xml");
                effect("sound/lightning_1.mp3", 100, 3);
                break;
            case 121:
                addFlash("flash/skills/stonewall/stonewall.xml");
                effect("sound/skill/stone_wall.mp3", 100, 2);
                break;
            case 122:
                addFlash("flash/skills/stonepicks/stonepicks.xml");
                effect("sound/skill/stone_pick.mp3");
                break;
            case 123:
                addFlash("flash/skills/stonefall/stonefall.xml");
                effect("sound/skill/stonefall.mp3", 100, 3);
                break;
            case 131:
                addFlash("flash/skills/iceboom/iceboom.xml");
                effect("sound/skill/icearrow_boom.mp3", 100, 2);
                break;
            case 132:
                _plists.emplace_back("images/game/skills/rain.plist", "images/game/skills/rain.png");
                effect("sound/skill/acidrain.mp3");
                break;
            case 133:
                addFlash("flash/skills/ice_cube/ice_cube.xml");
                effect("sound/skill/icecube_launch.mp3", 100, 2);
                effect("sound/skill/icecube_boom.mp3", 100, 2);
                break;
            case 141:
                addFlash("flash/skills/hugearrow/huge_arrow.xml");
                effect("sound/skill_launch.mp3");
                effect("sound/skill_shoot.mp3");
                effect("sound/skill/firepike.mp3");
                break;
            case 142:
                addFlash("flash/skills/arrow_rain/arrow_rain.xml");
                // Shared with skill 143; a battle with both skills lists it twice, so it is also
                // released twice in the destructor.
                addFlash("flash/skills/firewall/burn.xml");
                effect("sound/skill/firearrow_rain.mp3", 100, 3);
                break;
            case 143:
                addFlash("flash/skills/firewall/firewall.xml");
                addFlash("flash/skills/firewall/burn.xml");
                effect("sound/skill/firewall.mp3");
                break;
            // A skill without a case here has no resources to load apart from the icon queued
            // above.
            default:
                break;
        }
    }
    return true;
}

void BattleCacheNode::startCache() {
    _processed = 0;
    // The total is fixed here, so the lists must be complete by now; init() sees to that.
    _total = int(_plists.size() + _textures.size() + _musics.size() + _effects.size() + _flashes.size());
    // With a total of 0 the progress would divide by zero; 1 of 1 reports a finished load instead.
    if (_total == 0) _total = 1, _processed = 1;  // nothing to load is done at once
    scheduleUpdate();
}

// Before startCache() the initial values 0 of 1 give 0, so it can be polled at any time. With 30
// of 120 entries done it gives 0.25.
float BattleCacheNode::getProcessPecent() const { return float(double(_processed) / double(_total)); }

void BattleCacheNode::processOne() {
    ResourceManager* resources = ResourceManager::getInstance();
    // Each list has its own index, and a list is used up before the next one starts. With 5
    // textures and 2 flashes, steps 1 to 5 load the textures and step 6 the first flash.
    if (_textureIndex < _textures.size()) {
        resources->loadTexture(this, _textures[_textureIndex++], false);
    } else if (_flashIndex < _flashes.size()) {
        const Flash& f = _flashes[_flashIndex++];
        FlashManager::loadFlash(this, FlashData{f.xml.c_str(), f.plist.c_str(), f.png.c_str()});
    } else if (_plistIndex < _plists.size()) {
        const auto& [plist, png] = _plists[_plistIndex++];
        resources->loadPlist(this, plist, png, false);
    } else if (_musicIndex < _musics.size()) {
        SoundManager::getInstance()->preloadBgm(_musics[_musicIndex++]);
    } else if (_effectIndex < _effects.size()) {
        const std::string& path = _effects[_effectIndex++];
        auto it = _effectVolumes.find(path);
        SoundManager::getInstance()->preloadEffect(path, it == _effectVolumes.end() ? 1.f : it->second);
    }
}

void BattleCacheNode::update(float) {
    // Reached when the count was already full at the start, as with the 1 of 1 that startCache()
    // sets for empty lists.
    if (_processed >= _total) {
        unscheduleUpdate();
        return;
    }
    processOne();
    // Counts the step whatever the load gave, so a file that fails to load cannot hold up the
    // progress.
    ++_processed;
    if (_processed >= _total) unscheduleUpdate();
}
