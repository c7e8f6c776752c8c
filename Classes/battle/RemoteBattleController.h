#pragma once
// Drives the opponent's scene of a player-versus-player battle from the
// opponent's record: each frame, every recorded event whose time is
// strictly below the opponent's game time is applied in order (arrows shot
// along their angles, monsters killed, wall changes, skill casts, bow
// changes, crystal uses), and the opponent's battle ends at its recorded
// time. A recorded death waits, holding its own list only, until its
// monster is on the field. GL thread only.
class MainGameScene;

class RemoteBattleController {
public:
    static RemoteBattleController* getInstance();

    // A new replay into the opponent's scene: every read position back to 0.
    void init(MainGameScene* scene);
    // The opponent's scene is going: nothing more is replayed into it.
    void sceneGone(MainGameScene* scene);
    // Once a frame, from the opponent's scene after its monsters advanced.
    void update(float dt);

    MainGameScene* getScene() const { return _scene; }

private:
    RemoteBattleController() = default;

    MainGameScene* _scene = nullptr;
    int _shotIndex = 0;
    int _skillIndex = 0;
    int _bowChangeIndex = 0;
    int _smallDeadIndex = 0;
    int _bossDeadIndex = 0;
    int _monsterDeadIndex = 0;
    int _wallIndex = 0;
    int _crystalIndex = 0;
};
