/*
 * Derives two sets of scale factors from the window size and holds unowned pointers to the live
 * screens. init must run after the window size is set, since until then the factors are 0 and
 * scaled positions collapse to 0.
 */
#include "common/GameStatus.h"

#include "engine/scene/Director.h"

namespace {
// The layout the fixed-layout factors stretch from.
constexpr float LAYOUT_WIDTH = 1024.f;
constexpr float LAYOUT_HEIGHT = 614.f;
// A pad's window is at least this large.
constexpr float PAD_WIDTH = 1024.f;
constexpr float PAD_HEIGHT = 768.f;
// Height a pad gives to bars above and below the layout.
constexpr float PAD_BARS_HEIGHT = 154.f;
constexpr float PAD_LAYER_OFFSET = 77.f;
}  // namespace

GameStatus* GameStatus::getInstance() {
    static GameStatus instance;
    return &instance;
}

void GameStatus::init() {
    _winSize = eng::Director::getInstance()->getWinSize();
    const float width = _winSize.width;
    const float height = _winSize.height;

    // The small tolerance accepts a size that falls just short through float rounding.
    _isPad = PAD_WIDTH - width <= 0.0001f && PAD_HEIGHT - height <= 0.0001f;

    _scaleX = width / LAYOUT_WIDTH;
    // On a 1024 x 768 pad this leaves 614, so the vertical factor is 1; the fixed-layout factor
    // below uses the full height and becomes about 1.25.
    const float effectiveHeight = _isPad ? height - PAD_BARS_HEIGHT : height;
    _scaleY = effectiveHeight / LAYOUT_HEIGHT;
    _scale = _scaleX > _scaleY ? _scaleY : _scaleX;

    _scaleX4IOS = width / LAYOUT_WIDTH;
    _scaleY4IOS = height / LAYOUT_HEIGHT;
    _winSize4IOS = eng::Size(LAYOUT_WIDTH, LAYOUT_HEIGHT);
    _winCenter4IOS = eng::Vec2(LAYOUT_WIDTH * 0.5f, LAYOUT_HEIGHT * 0.5f);

    // Running init again resets the mode and the game-on flag, but keeps the registered screens
    // and the scene type.
    _gameMode = GAME_MODE_NORMAL;
    _isGameOn = false;
    _layerOffY4Pad = PAD_LAYER_OFFSET;

    _isIphone5 = width != 1024.f && width != 480.f;
}

void GameStatus::setMainGameScene(MainGameScene* scene, bool isVirtual) {
    if (isVirtual)
        _virtualGameScene = scene;
    else
        _mainGameScene = scene;
}

MainGameScene* GameStatus::getMainGameScene(bool isVirtual) const {
    return isVirtual ? _virtualGameScene : _mainGameScene;
}

void GameStatus::pauseGame() { eng::Director::getInstance()->pause(); }

void GameStatus::resumeGame() { eng::Director::getInstance()->resume(); }
