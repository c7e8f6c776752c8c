#pragma once
// Lays out one wave of monsters in one of three shapes (rows, a column, a
// wedge) and hands every monster, with its delay, to the mission's queue.
// Times are milliseconds of game time.
class Mission;

class Formation {
public:
    static constexpr int SHAPE_RANDOM = 0;
    static constexpr int SHAPE_ROWS = 1;
    static constexpr int SHAPE_COLUMN = 2;
    static constexpr int SHAPE_WEDGE = 3;

    Formation(Mission* mission, bool remote) : _mission(mission), _remote(remote) {}

    // Queues `count` monsters of the kind; answers the span of time the
    // formation covers, 0 for a count of 0 or less or an unknown shape.
    int addFormation(int shape, int count, int monsterId, int startDelay, int hp, int attack, int bossParam);
    // Milliseconds between the ranks of a formation of the kind.
    static int getSigFormTime(int monsterId);

private:
    int rowForm(int count, int monsterId, int startDelay);
    int oneForm(int count, int monsterId);
    int gooseForm(int count, int monsterId);
    void add(int monsterId, int delay, float designY);

    Mission* _mission;
    bool _remote;
    int _spacing = 0;
    int _hp = 0;
    int _attack = 0;
    int _bossParam = 0;
};
