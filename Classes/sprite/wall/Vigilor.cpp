/*
 * Keeps the wall's life and mana and decides what a monster or its projectile meets in a lane: the
 * wall or an object registered in front of it. update turns elapsed time into regeneration points,
 * and addLife and addMana cap the new values and report them to the scene's bars. Blows come in
 * through hitVigilor, which lets getHitObj choose the receiver; if that is the wall, beHit takes
 * off the defence and, at 0 life, tells the scene once that the game is over. A virtual wall
 * updates no bars, and its addLife applies only amounts marked as coming from a record.
 */
#include "sprite/wall/Vigilor.h"

#include <algorithm>

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/MagicAttribute.h"
#include "Model/WallAttribute.h"
#include "battle/MainGameScene.h"
#include "battle/MonsterCtrl.h"
#include "common/Constants.h"
#include "common/GameStatus.h"
#include "common/SoundManager.h"
#include "engine/scene/Director.h"
#include "sprite/monster/Monster.h"
#include "utils/ClampedMath.h"
#include "utils/SecurityUtil.h"

namespace {

// Right edge and vertical extent of an object standing in front of the wall.
float rightEdge(const VigilorObject* o) { return o->getPositionX() + o->getContentSize().width / 2.f; }
// Both ends count, so a lane exactly on an object's edge is blocked.
bool spans(const VigilorObject* o, float y) {
    const float half = o->getContentSize().height / 2.f;
    return y >= o->getPositionY() - half && y <= o->getPositionY() + half;
}

}  // namespace

Vigilor* Vigilor::create(bool isVirtual) { return eng::createWithInit<Vigilor>(isVirtual); }

Vigilor::~Vigilor() = default;

// The four values are stored in the form doXor gives them, and the same call turns them back. Go
// through these accessors; the raw fields are not usable numbers.
int Vigilor::getHp() const { return SecurityUtil::doXor(_hp); }
// Life stops at 0 here, but the upper limit is not applied; addLife does that.
void Vigilor::setHp(int hp) { _hp = SecurityUtil::doXor(std::max(hp, 0)); }
int Vigilor::getFullHp() const { return SecurityUtil::doXor(_fullHp); }
void Vigilor::setFullHp(int hp) { _fullHp = SecurityUtil::doXor(hp); }
int Vigilor::getMp() const { return SecurityUtil::doXor(_mp); }
void Vigilor::setMp(int mp) { _mp = SecurityUtil::doXor(std::max(mp, 0)); }
int Vigilor::getFullMp() const { return SecurityUtil::doXor(_fullMp); }
void Vigilor::setFullMp(int mp) { _fullMp = SecurityUtil::doXor(mp); }

bool Vigilor::init(bool isVirtual) {
    if (!eng::Node::init()) return false;
    _virtual = isVirtual;
    _objects.clear();
    BattleModel* battle = BattleModel::getInstance();
    const WallAttribute* wall = battle->getWallAttr(isVirtual);
    const MagicAttribute* magic = battle->getMagicAttr(isVirtual);
    const WallAttribute noWall;
    const MagicAttribute noMagic;
    // A side without attributes gets default-constructed ones, so the rest of init needs no null
    // checks.
    if (!wall) wall = &noWall;
    if (!magic) magic = &noMagic;
    setFullHp(wall->hp);
    setHp(wall->hp);
    _def = wall->def;
    setFullMp(magic->mp);
    setMp(magic->mp);
    setContentSize(eng::Size(float(Constants::MONSTER_HIT_WALL_X), eng::Director::getInstance()->getWinSize().height));
    setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    // Regeneration values are points per 10 seconds.
    _mpPeriod = magic->mp_rec != 0 ? float(10.0 / double(magic->mp_rec)) : 0.f;
    // A rate of 4 gives one point every 2.5 s. A rate of 0 gives a period of 0, which the update
    // methods take as no regeneration and which also avoids a division by zero.
    _hpPeriod = wall->hp_rec != 0 ? float(10.0 / double(wall->hp_rec)) : 0.f;
    _mpAccumulator = 0.f;
    _hpAccumulator = 0.f;
    scheduleUpdate();
    return true;
}

MainGameScene* Vigilor::getScene() const {
    // Works while the wall is a direct child of the scene; otherwise the scene registered for its
    // side is used.
    if (auto* scene = dynamic_cast<MainGameScene*>(getParent())) return scene;
    return GameStatus::getInstance()->getMainGameScene(_virtual);
}

bool Vigilor::isWallCrash() const { return getHp() <= 0 || _exitFlag; }

void Vigilor::update(float dt) {
    updateLife(dt);
    updateMana(dt);
}

// The whole points the accumulated time has earned, taken off the
// accumulator; 0 while none is due.
static int earned(float dt, float period, float& accumulator) {
    accumulator += dt;
    // A period reached exactly pays out on a later frame. With a period of 2.5, an accumulated 6 s
    // gives 2 points and leaves 1 s for the next.
    if (accumulator <= period) return 0;
    const int n = int(accumulator / period);
    accumulator -= float(n) * period;
    return n;
}

void Vigilor::updateLife(float dt) {
    // No time builds up while life is full.
    if (_hpPeriod == 0.f || getHp() >= getFullHp()) return;
    if (const int n = earned(dt, _hpPeriod, _hpAccumulator)) {
        addLife(n, false);
        // The remainder is dropped at full life, so after the next damage the first point takes a
        // whole period again.
        if (getHp() >= getFullHp()) _hpAccumulator = 0.f;
    }
}

void Vigilor::updateMana(float dt) {
    if (_mpPeriod == 0.f || getMp() >= getFullMp()) return;
    if (const int n = earned(dt, _mpPeriod, _mpAccumulator)) {
        addMana(n);
        if (getMp() >= getFullMp()) _mpAccumulator = 0.f;
    }
}

void Vigilor::addLife(int amount, bool fromRecord) {
    // The real side notes the change with the game time in milliseconds, as the amount asked for
    // and before capping. On a virtual wall a change not from a record becomes 0, so its own
    // regeneration, blows and healing leave its life alone.
    if (!_virtual) {
        MainGameScene* scene = getScene();
        const int time = scene ? int(scene->getGameTime() * 1000.f) : 0;
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->recordWallHittedRecord(time, amount);
    } else if (!fromRecord) {
        amount = 0;
    }
    // Summed as long long so that a large amount cannot overflow before the cap at full life;
    // setHp then raises a negative result to 0.
    setHp(clampToInt(std::min(static_cast<long long>(getHp()) + amount, static_cast<long long>(getFullHp()))));
    onHpChanged();
}

void Vigilor::addMana(int amount) {
    setMp(clampToInt(std::min(static_cast<long long>(getMp()) + amount, static_cast<long long>(getFullMp()))));
    onMpChanged();
}

bool Vigilor::costMana(int amount) {
    // The cost is paid in full or not at all; a cost equal to the mana left is accepted and leaves
    // 0.
    if (getMp() < amount) return false;
    setMp(clampToInt(static_cast<long long>(getMp()) - amount));
    onMpChanged();
    return true;
}

void Vigilor::onHpChanged() {
    if (_virtual) return;
    if (MainGameScene* scene = getScene()) scene->updateHpBar(getHp(), getFullHp());
}

void Vigilor::onMpChanged() {
    if (_virtual) return;
    if (MainGameScene* scene = getScene()) scene->updateMpBar(getMp(), getFullMp());
}

void Vigilor::beHit(int damage, float y, float x) {
    // With a defence of 30, a blow of 100 costs 70 and one of 32 costs 5, the least a blow takes.
    const int loss = clampToInt(std::max(static_cast<long long>(damage) - _def, 5LL));
    addLife(-loss, false);
    if (getHp() < 1) setHp(0);
    onHpChanged();
    MainGameScene* scene = getScene();
    if (scene) {
        scene->showWallAttackedEffect(x, y);
        const int full = getFullHp();
        scene->setWallDamaged(full > 0 ? float(getHp()) / float(full) : 0.f);
    }
    if (!_virtual) SoundManager::getInstance()->playEffect("sound/wall_behit.mp3");
    if (getHp() == 0) showGameOver();
}

void Vigilor::showGameOver() {
    // Further blows on a fallen wall reach this method again, but the scene is told just once.
    if (_gameOver) return;
    _gameOver = true;
    setHp(0);
    onHpChanged();
    if (MainGameScene* scene = getScene()) scene->showGameOver();
}

void Vigilor::hitVigilor(int damage, float laneY, float effectY, float /*x*/) {
    // laneY picks who is hit, while effectY and the wall line say where the hit is shown.
    getHitObj(laneY)->beHit(damage, effectY, float(Constants::MONSTER_HIT_WALL_X));
}

VigilorObject* Vigilor::getHitObj(float laneY) {
    VigilorObject* best = nullptr;
    for (VigilorObject* o : _objects) {
        // The object reaching furthest right wins, as monsters coming from the right meet it
        // first. Of two equal ones the earlier registered stays, and with none in the lane the
        // wall itself is returned, so the result is never null.
        if (spans(o, laneY) && (!best || rightEdge(o) > rightEdge(best))) best = o;
    }
    return best ? best : this;
}

PointF Vigilor::getMonsterMoveDest(float laneY) {
    float x = float(Constants::MONSTER_HIT_WALL_X);
    for (VigilorObject* o : _objects) {
        // Objects ending behind the wall line do not count. A stone column centred at 206 and 40
        // wide stops monsters at 226.
        if (spans(o, laneY) && rightEdge(o) > x) x = rightEdge(o);
    }
    return PointF(x, laneY);
}

VigilorObject* Vigilor::checkMonsterBulletBoom(float x, float realY, int wallOffset) {
    if (x > float(Constants::MONSTER_HIT_WALL_X)) {
        for (VigilorObject* o : _objects) {
            // Here the first registered object that covers the point is returned, not the one
            // furthest right.
            if (x < rightEdge(o) && spans(o, realY)) return o;
        }
        return nullptr;
    }
    // A projectile may go wallOffset past the line before it bursts. In between the result is
    // nullptr, and it flies on.
    if (x <= float(Constants::MONSTER_HIT_WALL_X - wallOffset)) return this;
    return nullptr;
}

void Vigilor::addVigilorObject(VigilorObject* object) {
    if (!object) return;
    _objects.pushBack(object);
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(_virtual);
    if (!scene) scene = getScene();
    MonsterCtrl* ctrl = scene ? scene->getMonsterCtrl() : nullptr;
    if (!ctrl) return;
    for (Monster* m : ctrl->getMonsters()) {
        // Moving monsters are restarted once the object is in the list, so that their way can take
        // the new blocker into account; those in another state are left alone.
        if (m->getMonsterStatus() == MONSTER_STATUS_MOVING) {
            m->stopMove();
            m->move();
        }
    }
}

void Vigilor::removeVigilorObject(VigilorObject* object) {
    if (!object) return;
    // This may drop the last reference, so a caller that goes on using the object must hold its
    // own, as StoneWall::disappear does.
    _objects.eraseObject(object);
}
