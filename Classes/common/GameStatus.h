#pragma once
// The small shared record of the window's scale factors and of the screens
// that are alive now. The screens register and clear themselves here.
#include "engine/base/Geometry.h"

class CoverScene;
class MainGameScene;
class MainScene;

enum GameMode {
    GAME_MODE_NORMAL = 0,
    GAME_MODE_BATTLE = 1,
};

class GameStatus {
public:
    // Length of every slide between screens, in seconds.
    static constexpr float SCENE_TRANSITION_TIME = 0.2f;

    static GameStatus* getInstance();
    virtual ~GameStatus() = default;

    // Reads the engine's window size in design units (set at launch before
    // this runs) and derives the scale factors.
    void init();

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The smaller of the two.
    float getScale() const { return _scale; }
    float getScaledPosX(float x) const { return x * _scaleX; }
    float getScaledPosY(float y) const { return y * _scaleY; }
    bool getIsPad() const { return _isPad; }
    bool isIphone5() const { return _isIphone5; }
    float getLayerOffY4Pad() const { return _layerOffY4Pad; }
    // The pad offset on a pad, else 0.
    float getLayerOffY() const { return _isPad ? _layerOffY4Pad : 0.f; }

    // The fixed layout: the design area stretched over the whole window.
    float getScaleX4IOS() const { return _scaleX4IOS; }
    float getScaleY4IOS() const { return _scaleY4IOS; }
    float getScaledX4IOS(float x) const { return x * _scaleX4IOS; }
    float getScaledY4IOS(float y) const { return y * _scaleY4IOS; }
    const eng::Size& getWinSize4IOS() const { return _winSize4IOS; }
    const eng::Vec2& getWinCenter4IOS() const { return _winCenter4IOS; }

    void setIsGameOn(bool on) { _isGameOn = on; }
    bool getIsGameOn() const { return _isGameOn; }
    void setGameMode(GameMode mode) { _gameMode = mode; }
    GameMode getGameMode() const { return _gameMode; }
    bool isBattleMode() const { return _gameMode == GAME_MODE_BATTLE; }
    void setGameSceneType(int type) { _gameSceneType = type; }
    int getGameSceneType() const { return _gameSceneType; }

    // false: the player's battle scene; true: the opponent's replay scene.
    void setMainGameScene(MainGameScene* scene, bool isVirtual);
    MainGameScene* getMainGameScene(bool isVirtual) const;
    void setCoverScene(CoverScene* scene) { _coverScene = scene; }
    CoverScene* getCoverScene() const { return _coverScene; }
    void setMainScene(MainScene* scene) { _mainScene = scene; }
    MainScene* getMainScene() const { return _mainScene; }

    // Pause and resume the engine's frame loop (game time stops).
    void pauseGame();
    void resumeGame();

private:
    GameStatus() = default;

    MainGameScene* _mainGameScene = nullptr;
    MainGameScene* _virtualGameScene = nullptr;
    CoverScene* _coverScene = nullptr;
    MainScene* _mainScene = nullptr;
    eng::Size _winSize;
    float _scaleX = 0.f;
    float _scaleY = 0.f;
    float _scale = 0.f;
    bool _isPad = false;
    bool _isGameOn = false;
    float _scaleX4IOS = 0.f;
    float _scaleY4IOS = 0.f;
    eng::Size _winSize4IOS;
    eng::Vec2 _winCenter4IOS;
    GameMode _gameMode = GAME_MODE_NORMAL;
    float _layerOffY4Pad = 0.f;
    bool _isIphone5 = false;
    int _gameSceneType = 0;
};
