#pragma once
// The home screen: a wide painted landscape of eight layers that the player
// drags sideways (each layer at its own rate, the shown offset held inside
// the landscape's edges) and five buildings that a tap opens: the billboard
// (daily quests), the honor hall, the shop, the arena and the stage gate.
// Over it the player panel, the coin and crystal bar, the stamina bar, the
// gift-pack place and the settings button.
//
// A touch is a tap while it has moved no more than TAP_DISTANCE sideways
// and ends on the building where it began. The stored offset sums the
// completed drags unclamped, so a drag beyond an edge has to be undone
// before the picture moves back.
#include "engine/base/Geometry.h"
#include "ui/VigilorUI.h"

namespace eng {
class Armature;
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace eng
class LabelEx;
class PlayerInfoBar;
class ThewBar2;

class MainScene : public VigilorUI {
public:
    static constexpr int BUILDINGS = 5;
    static constexpr int BILLBOARD = 0, HONOR = 1, SHOP = 2, ARENA = 3, STAGE_GATE = 4;
    static constexpr int LAYERS = 8;
    static constexpr float TAP_DISTANCE = 20.f;
    static constexpr int Z_BARS = 7, Z_GIFTPACK = 8, Z_SETTINGS = 20;
    // Parallax rate of each layer.
    static const float PARALLAX[LAYERS];

    static MainScene* create();
    bool init() override;

    bool initBackground() override;
    bool initButtons() override;
    bool initLabels() override;
    bool initItems() override;
    void layout() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    virtual void onBillboardCallback();
    virtual void onHonorCallback();
    virtual void onShopCallback();
    virtual void onPvpCallback();
    virtual void onPveCallback();
    virtual void onSettingCallback();
    void onBackCallback() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The building whose hit area holds the point (world space), -1 for none.
    int getSelectItem(const eng::Vec2& point) const;

    // For tests and the tutorial.
    eng::Node* getLayer(int i) const { return _layers[i]; }
    // The offset shown now: the stored one plus the current drag, held
    // inside the landscape.
    float getShownOffset() const;
    float getStoredOffset() const { return _storedOffset; }
    eng::Node* getPveFocus() const { return _pveFocus; }
    eng::Node* getPvpFocus() const { return _pvpFocus; }
    eng::Sprite* getHighlight(int building) const { return _highlights[building]; }
    eng::Armature* getBuildingArmature(int building) const { return _buildings[building]; }
    LabelEx* getNameLabel(int building) const { return _nameLabels[building]; }
    eng::Sprite* getQuestMark() const { return _questMark; }
    PlayerInfoBar* getPlayerInfoBar() const { return _playerInfo; }
    ThewBar2* getThewBar() const { return _thewBar; }
    eng::Node* getAssetBar() const { return _assetBar; }
    eng::Node* getGiftpackPanel() const { return _giftpackPanel; }
    eng::MenuItem* getSettingButton() const { return _settingBtn; }
    eng::ParticleSystem* getClouds() const { return _clouds; }
    // A building's hit area in world space.
    eng::Rect getHitRect(int building) const;

protected:
    MainScene() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The coin and crystal bar, and the place of the gift-pack panel.
    eng::Node* createAssetBar();
    eng::Node* createGiftpackPanel();
    eng::Node* buildingLayer(int building) const;
    void touchFinished(eng::Touch* touch);
    void runBuilding(int building);

    eng::Sprite* _farBackground = nullptr;
    eng::Sprite* _ground = nullptr;
    eng::Sprite* _stonesLeft[3] = {};
    eng::Sprite* _stonesRight[3] = {};
    eng::Sprite* _islandLeft = nullptr;
    eng::Sprite* _foregroundStone = nullptr;
    eng::Sprite* _foregroundWeed = nullptr;
    eng::Sprite* _pve = nullptr;
    eng::Sprite* _pvp = nullptr;
    eng::Sprite* _highlights[BUILDINGS] = {};
    eng::Armature* _buildings[BUILDINGS] = {};
    eng::Armature* _doorLights[2] = {};
    eng::ParticleSystem* _clouds = nullptr;
    eng::Armature* _lightnings[3] = {};
    eng::Node* _layers[LAYERS] = {};
    eng::Node* _pveFocus = nullptr;
    eng::Node* _pvpFocus = nullptr;
    eng::Sprite* _namePlates[BUILDINGS] = {};
    LabelEx* _nameLabels[BUILDINGS] = {};
    eng::Rect _hitRects[BUILDINGS];
    eng::Sprite* _questMark = nullptr;
    eng::MenuItem* _settingBtn = nullptr;
    PlayerInfoBar* _playerInfo = nullptr;
    eng::Node* _assetBar = nullptr;
    ThewBar2* _thewBar = nullptr;
    eng::Node* _giftpackPanel = nullptr;

    bool _dragging = false;
    bool _tapValid = false;
    eng::Vec2 _touchStart;
    float _storedOffset = 0.f;
    float _currentDrag = 0.f;
    int _selected = -1;
};
