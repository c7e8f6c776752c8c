/*
 * Carries a monster from the mission's order to its death: addMonster queues it,
 * updateMonsterMission creates it once game time reaches its release time, and removeMonster takes
 * it off the live list and counts the kill. Queue and release read the same clock, the mission's
 * game time. The boss count ties both ends together: createMonster raises it, removeMonster lowers
 * it, and its fall to zero in stage mode 0 starts the slow motion that checkSlowAction steps
 * through call by call.
 */
#include "battle/MonsterCtrl.h"

#include "Model/BattleModel.h"
#include "Model/PlayerModel.h"
#include "Model/QuestModel.h"
#include "battle/Mission.h"
#include "battle/RandomManager.h"
#include "common/Constants.h"
#include "common/Screen.h"
#include "controllers/AchvController.h"
#include "controllers/BattleController.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "sprite/monster/Monster.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/monster/particular/BossMonster.h"
#include "utils/LocalTime.h"

MonsterCtrl::MonsterCtrl(eng::Node* container, bool remote) : _remote(remote), _container(container) {
    // Made in the body because the mission receives this: the queue and other members declared
    // after _mission are initialised by now.
    _mission = std::make_unique<Mission>(this, remote);
}

MonsterCtrl::~MonsterCtrl() {
    // A battle left during the slow motion must not leave the world slowed.
    if (_slowActive) setTimeScale(1.f);
    // Drops the monsters while the other members still exist; left to member destruction,
    // _monsters would go last, as it is declared first.
    _monsters.clear();
}

void MonsterCtrl::setTimeScale(float scale) { eng::Director::getInstance()->getScheduler()->setTimeScale(scale); }

void MonsterCtrl::updateMonsterMission(float dt) {
    // Comes before the stop check, so a running slow motion still ends when the mission is
    // stopped. It takes no dt and so can count on while the time scale is 0.
    checkSlowAction();
    if (_missionStopped) return;
    // Runs before the release loop, so a monster queued here without delay can appear in the same
    // call.
    _mission->updateMission(dt);
    const float t = float(getMissionTime());
    while (!_pending.empty() && float(_pending.top().releaseTime) <= t) {
        // A copy, because pop() destroys the element that top() refers to.
        const MonsterData data = _pending.top();
        _pending.pop();
        createMonster(data);
    }
}

void MonsterCtrl::addMonster(int monsterId, int delay, const PointF& position, bool randomY, int hp, int attack,
                             bool debuffShow, int bossParam) {
    const Screen* screen = Screen::getCurrentScreen();
    MonsterData data;
    data.hp = hp;
    data.attack = attack;
    // The caller's position.x is ignored: monsters enter at the design width, scaled to the
    // screen.
    data.position.x = Screen::DESIGN_WIDTH * (screen ? screen->getFitScreenScaleX() : 1.f);
    if (randomY) {
        // Draws only when randomY is set, so the flag also decides how far this side's mission
        // form stream advances.
        data.position.y = float(RandomManager::getMissionFormNextInt(int(Constants::MONSTER_DESIGN_RANGE_Y), _remote)) +
                          (screen ? screen->getMarginHeight() : 0.f) + Constants::MONSTER_DESIGN_MIN_Y;
    } else {
        data.position.y = position.y;
    }
    // With a delay of 500 queued at 12000, the monster is released by the first call that sees a
    // game time of 12500 or more.
    data.releaseTime = getMissionTime() + delay;
    data.monsterId = monsterId;
    data.bossParam = bossParam;
    data.debuffShow = debuffShow;
    _pending.push(data);
}

void MonsterCtrl::createMonster(const MonsterData& data) {
    Monster* monster = MonsterCenter::getInstance()->createMonster(data.monsterId, data.position, data.hp, data.attack);
    // Leaving before ++_serial means that an unknown kind uses up no ID.
    if (!monster) return;  // MonsterCenter logged the unknown kind
    monster->setVirtual(_remote);
    monster->setMonsterCtrl(this);
    monster->setWaitTimeInSec(0.f);
    monster->setMonsterID(_serial);
    monster->setBossParam(data.bossParam);
    monster->setDebuffShow(data.debuffShow);
    ++_serial;
    addMonsterToSequence(monster);
    // A small boss (bossParam 1) is numbered with the ordinary monsters. Both counters rise before
    // use, so these IDs start at 1, while the serial starts at 0.
    if (data.bossParam >= 2) {
        addBoss();
        monster->setBossID(_bossCount);
    } else {
        ++_smallCount;
        monster->setSmallID(_smallCount);
    }
}

void MonsterCtrl::addMonsterToSequence(Monster* monster) {
    if (_container) {
        _container->addChild(monster);
        monster->createShadow(_container);
    }
    _monsters.pushBack(monster);
}

namespace {

template <class Get>
Monster* firstWith(const eng::RefVector<Monster*>& monsters, Get get, int id) {
    for (Monster* m : monsters)
        if ((m->*get)() == id) return m;
    return nullptr;
}

}  // namespace

Monster* MonsterCtrl::getMonsterById(int id) const { return firstWith(_monsters, &Monster::getMonsterID, id); }
Monster* MonsterCtrl::getMonsterBySmallId(int id) const { return firstWith(_monsters, &Monster::getSmallID, id); }
Monster* MonsterCtrl::getMonsterByBossId(int id) const { return firstWith(_monsters, &Monster::getBossID, id); }

void MonsterCtrl::removeMonster(Monster* monster) {
    // A second call for the same monster ends here, so a kill is counted and paid once.
    if (!monster || !_monsters.contains(monster)) return;
    if (monster->getBossParam() > 1) {
        removeBoss();
        // Bosses still waiting in the queue are not in _bossCount, so they do not hold back the
        // slow motion.
        if (_bossCount == 0 && BattleModel::getInstance()->getStageMode() == 0) {
            _slowActive = true;
            _slowPhase = 1;
            _slowStart = GetCurrentTime();
            if (auto* boss = dynamic_cast<BossMonster*>(monster)) boss->showDeadEffect();
        }
    }
    monster->retain();  // the kill is counted and paid after it leaves the list
    _monsters.eraseObject(monster);
    ++_monsterKilled;
    // The remote scene keeps its own kill count but adds nothing to the player's quests, battle
    // kills or coins.
    if (!_remote) {
        QuestModel::getInstance()->addKillMonster(monster->getDepartment());
        BattleController::getInstance()->addMonsterKill();
        reward(monster);
    }
    monster->release();
}

void MonsterCtrl::reward(Monster* monster) {
    AchvController::getInstance()->recordBattleData(102, 1);
    const int r = RandomManager::getGameNextInt(3);
    // With r = 2 and 1 extra coin, an ordinary monster or small boss pays 6; a big boss pays a
    // flat 100.
    const int coins = monster->getBossParam() <= 1 ? r + PlayerModel::getInstance()->getExtraCoin() + 3 : 100;
    BattleController::getInstance()->addCoin(coins);
}

void MonsterCtrl::checkSlowAction() {
    if (!_slowActive) return;
    // Unsigned: if the clock is set back, the difference wraps to a huge value and the phase ends
    // at this call instead of hanging.
    const uint32_t e = GetCurrentTime() - _slowStart;
    switch (_slowPhase) {
        case 1:
            setTimeScale(0.f);
            if (e > SLOW_PHASE1_MS) {
                _slowPhase = 2;
                _slowStart = GetCurrentTime();
            }
            break;
        case 2:
            setTimeScale(0.15f);
            if (e > SLOW_PHASE2_MS) {
                _slowPhase = 3;
                _slowStart = GetCurrentTime();
            }
            break;
        default:
            // Climbs from 0.2 to 0.4 at 250 ms and 0.6 at 500 ms; the first call past that sets
            // the full 1.
            setTimeScale(float(double(e) * 0.8 / 1000.0 + 0.2));
            if (e > SLOW_PHASE3_MS) {
                setTimeScale(1.f);
                _slowActive = false;
                _slowPhase = 0;
            }
            break;
    }
}

bool MonsterCtrl::isMissionFinished() const { return _mission->isMissionFinished(); }
int MonsterCtrl::getMissionTime() const { return _mission->getGameTime(); }
int MonsterCtrl::getTotalMissionTime() const { return _mission->getTotalMissionTime(); }

void MonsterCtrl::pauseGame() {
    for (Monster* m : _monsters) m->pauseMonster();
}

void MonsterCtrl::resumeGame() {
    for (Monster* m : _monsters) m->resumeMonster();
}

std::vector<MonsterCtrl::MonsterData> MonsterCtrl::getPendingMonsters() const {
    // A priority queue cannot be iterated, so a copy is emptied and the live queue stays as it is.
    auto copy = _pending;
    std::vector<MonsterData> out;
    out.reserve(copy.size());
    for (; !copy.empty(); copy.pop()) out.push_back(copy.top());
    return out;
}
