/*
 * Turns one wave into single monsters, each with a delay and a height on the field, and queues
 * them in the mission. addFormation stores the wave's hit points, attack, boss parameter and rank
 * spacing in the object first, because the shape methods and add read them from there.
 */
#include "battle/Formation.h"

#include "battle/Mission.h"
#include "battle/RandomManager.h"
#include "common/Screen.h"
#include "config/MonsterConfig.h"

int Formation::getSigFormTime(int monsterId) {
    const MonsterConfigItem* row = MonsterConfig::getConfig()->getItemByConfigId(monsterId);
    if (!row) return 600;
    // A kind that does not walk (or a negative move, which the content
    // checker refuses) spaces its ranks as if it walked 180.
    const int move = row->getMove() > 0 ? row->getMove() : 180;
    // A faster kind gets closer ranks: a move of 180 gives 600 ms, the same as for an unknown
    // kind, and a move of 90 gives 1200 ms.
    return 108000 / move;
}

void Formation::add(int monsterId, int delay, float designY) {
    const Screen* screen = Screen::getCurrentScreen();
    const float margin = screen ? screen->getMarginHeight() : 0.f;
    _mission->addMonster(monsterId, delay, PointF(0.f, designY + margin), false, _hp, _attack, _bossParam);
}

int Formation::addFormation(int shape, int count, int monsterId, int startDelay, int hp, int attack, int bossParam) {
    if (count <= 0) return 0;
    _hp = hp;
    _attack = attack;
    _bossParam = bossParam;
    _spacing = getSigFormTime(monsterId);
    switch (shape) {
        case SHAPE_RANDOM:
            // A draw of 0 gives rows, 1 the column and 2 the wedge. The second call then stores
            // the same wave values again.
            return addFormation(1 + RandomManager::getMissionFormNextInt(3, _remote), count, monsterId, startDelay,
                                hp, attack, bossParam);
        case SHAPE_ROWS:
            return rowForm(count, monsterId, startDelay);
        case SHAPE_COLUMN:
            return oneForm(count, monsterId);
        case SHAPE_WEDGE:
            return gooseForm(count, monsterId);
        default:
            return 0;
    }
}

int Formation::rowForm(int count, int monsterId, int startDelay) {
    static const float ranks[4][4] = {{300.f}, {350.f, 250.f}, {400.f, 300.f, 200.f}, {450.f, 350.f, 250.f, 150.f}};
    // Twelve monsters give n = 3, so they come in threes at 400, 300 and 200; monster 4 stands in
    // rank 1 at height 300.
    const int n = count <= 5 ? 1 : count <= 10 ? 2 : count <= 15 ? 3 : 4;
    for (int i = 0; i < count; ++i) add(monsterId, startDelay + (i / n) * _spacing, ranks[n - 1][i % n]);
    return (count / n) * _spacing;
}

int Formation::oneForm(int count, int monsterId) {
    static const float lanes[6] = {270.f, 330.f, 210.f, 390.f, 150.f, 450.f};
    int group = 0;
    for (int i = 0; i < count; ++i) {
        group = i / 6;
        add(monsterId, group * _spacing, lanes[i % 6]);
    }
    // Eight monsters fill six lanes and start a second group, so at a spacing of 600 the span is
    // 1200.
    return _spacing + group * _spacing;
}

int Formation::gooseForm(int count, int monsterId) {
    int group = 0;
    for (int i = 0; i < count; ++i) {
        group = i / 7;
        const int place = i % 7;
        if (place == 0) {
            add(monsterId, group * _spacing, 300.f);
            continue;
        }
        const int follower = place - 1;
        const float d = float((follower / 2) * 50 + 50);
        // Followers come in pairs, each half a spacing later and 50 further out. At a spacing of
        // 600 the first pair is at 350 and 250 after 300 ms, the third at 450 and 150 after 900
        // ms.
        add(monsterId, group * _spacing + (_spacing * (follower / 2 + 1)) / 2,
            follower % 2 == 0 ? 300.f + d : 300.f - d);
    }
    return _spacing * 5 / 2 + group * _spacing;
}
