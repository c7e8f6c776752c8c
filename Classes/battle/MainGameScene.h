#pragma once
// The battle: one layer that owns the battlefield, the wall, the weapons,
// the monster controller and, for the player's own battle, the heads-up
// display. It advances the fight every frame (game time, the mission, the
// release of due monsters, the win test), routes touches, answers the back
// key, pauses and resumes, and decides win and loss. isVirtual: the
// opponent's replayed scene of a player-versus-player battle. Everything
// that shakes lives in its ShakeContainer.
#include <memory>
#include <string>

#include "battle/ShakeContainer.h"
#include "controllers/BattleSceneState.h"
#include "engine/base/Geometry.h"
#include "engine/event/Event.h"
#include "engine/scene/Layer.h"
#include "sprite/bullet/BulletField.h"
#include "sprite/monster/MonsterField.h"

namespace eng {
class EventListenerCustom;
class Sprite;
}  // namespace eng
class EquippedWeaponsMgr;
class MainGameUI;
class Bow;
class MonsterCtrl;
class PausePanel;
class SkillPanel;
class Vigilor;
class WallSprite;

class MainGameScene : public eng::Layer, public MonsterField, public BulletField, public BattleSceneState {
public:
    // z orders and tags on the layer and in the shake container.
    static constexpr int Z_BACKGROUND = 0;
    static constexpr int Z_WALL_PICTURE = 1;
    static constexpr int Z_BOW = Z_BACKGROUND + 1024;
    static constexpr int Z_WARNING = 2048;
    // The opponent's view (clip, then frame) over everything on the field:
    // monsters, arrows, effects and banners stay under its border.
    static constexpr int Z_REMOTE_VIEW = 4096;
    static constexpr int Z_HUD = 2;
    static constexpr int Z_PAUSE_PANEL = 3;
    static constexpr int Z_RESULT = 9999;
    static constexpr float REMOTE_SCALE = 0.36f;
    static constexpr int TAG_TURRET_UP = 800;
    static constexpr int TAG_TURRET_DOWN = 801;
    static constexpr int TAG_STAGE_BANNER = 0x5a6e;
    static constexpr int TAG_WARNING = 0x5a6f;
    static constexpr float WIN_POPUP_DELAY = 2.f;
    static constexpr float WARNING_TIME = 2.5f;

    static MainGameScene* create(bool isVirtual);
    ~MainGameScene() override;

    using eng::Layer::init;
    // Sets the virtual flag, then initialises.
    virtual bool init(bool isVirtual);
    bool init() override;

    virtual void updateHpBar(int hp, int fullHp);
    virtual void updateMpBar(int mp, int fullMp);
    virtual void showGameOver();
    virtual void showGameWin();
    virtual void showStage();
    virtual void showBossWarning();
    virtual void layout();
    virtual void setScaleForShaking(eng::Node* node);
    virtual void initShakeContainer();
    virtual void initItems();
    virtual void initWeapons();
    virtual void createSkillPanel();
    virtual void createMonsterCtrl();
    virtual void initWall();
    // In the player's scene of a versus battle with an opponent's record:
    // the opponent's scene, small, in a frame at the top right.
    void initRemoteView();
    virtual eng::Sprite* getBgSprite() const { return _bgSprite; }
    virtual eng::Node* getBow() const { return _bow; }
    virtual eng::Node* getTurretTop() const { return _turretTop; }
    virtual eng::Node* getTurretDown() const { return _turretDown; }
    virtual ShakeContainer* getShakeContainer() const { return _shakeContainer; }
    virtual WallSprite* getWall() const { return _wallSprite; }
    float getGameTime() const override { return _gameTime; }
    virtual MonsterCtrl* getMonsterCtrl() const { return _monsterCtrl; }
    virtual Vigilor* getVigilor() const { return _vigilor; }
    virtual SkillPanel* getSkillPanel() const { return _skillPanel; }
    virtual bool getVirtual() const { return _virtual; }
    virtual void setVirtual(bool isVirtual) { _virtual = isVirtual; }
    virtual EquippedWeaponsMgr* getWeaponMgr() const { return _weaponsMgr.get(); }
    MainGameUI* getGameUI() const { return _gameUI; }
    // The opponent's view of a versus battle: the frame and the clip that
    // holds the opponent's scene; none without an opponent.
    eng::Node* getRemoteFrame() const { return _remoteFrame; }
    eng::Node* getRemoteClip() const { return _remoteClip; }

    // showPanel: show the pause panel (and pause the sound); force: pause
    // even a player-versus-player fight.
    virtual void pauseGame(bool showPanel, bool force);
    virtual void resumeGame();
    void releaseAttackMode();
    void onChangeBow();
    void onUpdateSkillPanel();
    void recordBow(int bowId);
    void shakeWorld(int amplitude, ShakeContainer::ShakeMode mode);
    void showWallAttackedEffect(float x, float y);
    void setWallDamaged(float ratio);
    void setWallDamaged(int, float) {}

    bool isPaused() const { return _paused; }
    bool isGameOver() const { return _gameOver; }
    bool isPausePanelShown() const;
    PausePanel* getPausePanel() const { return _pausePanel; }
    const eng::Rect& getBowChangeArea() const { return _bowChangeArea; }
    int getBowTouch() const { return _bowTouch; }
    int getBowChangeTouch() const { return _bowChangeTouch; }
    int getSkillTouch() const { return _skillTouch; }

    // MonsterField
    MonsterTarget* getMonsterTarget() override;
    void shakeField(float amplitude, int mode) override;
    eng::Node* createMonsterCast(Monster* monster, int modelId) override;
    eng::Node* createMonsterBullet(int modelId, const PointF& from, int power, float laneY, bool isVirtual) override;
    // BulletField
    std::vector<Monster*> getBulletTargets() override;
    BulletTarget* checkMonsterBulletBoom(const PointF& attack, float realY, int wallOffset) override;
    void shakeByBullet(int amplitude) override;
    // BattleSceneState
    int getWallHp() const override;
    int getWallFullHp() const override;
    bool getExitFlag() const override;
    bool isWallCrash() const override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onKeyReleased(eng::KeyCode code, eng::Event* event);

protected:
    MainGameScene() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void onStartFinished();
    // The bow in hand as a bow; none while the position is empty.
    Bow* bowInHand() const;

    std::string _bgPath;
    eng::Sprite* _bgSprite = nullptr;
    eng::Node* _bow = nullptr;
    eng::Node* _turretTop = nullptr;
    eng::Node* _turretDown = nullptr;
    ShakeContainer* _shakeContainer = nullptr;
    float _gameTime = 0.f;
    MonsterCtrl* _monsterCtrl = nullptr;  // owned (a reference)
    Vigilor* _vigilor = nullptr;
    WallSprite* _wallSprite = nullptr;
    std::unique_ptr<EquippedWeaponsMgr> _weaponsMgr;
    bool _virtual = false;
    MainGameUI* _gameUI = nullptr;
    PausePanel* _pausePanel = nullptr;
    SkillPanel* _skillPanel = nullptr;
    bool _paused = false;
    bool _gameOver = false;
    int _bowTouch = -1;
    int _skillTouch = -1;
    int _bowChangeTouch = -1;
    eng::Rect _bowChangeArea;
    eng::EventListenerCustom* _honorListener = nullptr;
    eng::Node* _remoteFrame = nullptr;
    eng::Node* _remoteClip = nullptr;
    unsigned _silenceEffect = 0;
};
