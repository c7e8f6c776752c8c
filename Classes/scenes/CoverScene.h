#pragma once
// The cover (title) screen: the first screen of a run and the one the home
// screen's back key returns to. On the first visit of a run it shows a
// progress bar while the start-up preloader loads the menu resources and the
// configuration and server data arrive; then its play, rate and settings
// buttons. The back key with no popup open ends the program.
#include "engine/event/Event.h"
#include "engine/scene/Layer.h"

namespace eng {
class Armature;
class ClippingNode;
class DrawNode;
class Menu;
class MenuItem;
class NodeGrid;
class Scale9Sprite;
class Sprite;
struct Touch;
}  // namespace eng
class CoverCacheNode;
class LabelEx;
class ShakeContainer;

class CoverScene : public eng::Layer {
public:
    // The loading bar's size (design units).
    static constexpr float BAR_WIDTH = 488.f, BAR_HEIGHT = 32.f;
    // How often the title numeral flashes, in seconds.
    static constexpr float TITLE_FLASH_INTERVAL = 3.f;

    static CoverScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode code, eng::Event* event);

    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void initEffects();
    virtual void layout();
    virtual void onBackCallback();

    void onPlayCallback();
    void onRateCallback();
    void onSettingCallback();
    // From loading to ready: the bar goes, the buttons come.
    void cacheFinished();
    void startPlayEffect();

    // What tests and the window look at.
    eng::Menu* getMenu() const { return _menu; }
    eng::MenuItem* getPlayButton() const { return _playBtn; }
    eng::MenuItem* getRateButton() const { return _rateBtn; }
    eng::MenuItem* getSettingButton() const { return _settingBtn; }
    eng::Node* getProgressBackground() const;
    LabelEx* getLoadingLabel() const { return _loadingLabel; }
    eng::Sprite* getShine() const { return _shine; }

protected:
    CoverScene() = default;
    ~CoverScene() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    // A picture of the background at its place (anchor at the corner).
    eng::Sprite* addPicture(const char* path, int z, float x, float y, bool fromRight);
    eng::MenuItem* createButton(const char* up, const char* down, void (CoverScene::*callback)());
    void flashTitle();

    ShakeContainer* _shake = nullptr;
    eng::Sprite* _background = nullptr;
    eng::MenuItem* _playBtn = nullptr;
    eng::MenuItem* _rateBtn = nullptr;
    eng::MenuItem* _settingBtn = nullptr;
    eng::Menu* _menu = nullptr;
    eng::Sprite* _title = nullptr;
    eng::Sprite* _titleNumeral = nullptr;
    eng::Sprite* _fg1 = nullptr;
    eng::Sprite* _fg3 = nullptr;
    eng::Sprite* _fg5 = nullptr;
    CoverCacheNode* _cacheNode = nullptr;
    LabelEx* _loadingLabel = nullptr;
    eng::Armature* _dragon = nullptr;
    eng::Armature* _cover = nullptr;
    eng::NodeGrid* _grid = nullptr;
    eng::Sprite* _progressFrame = nullptr;
    eng::ClippingNode* _clipper = nullptr;
    eng::Scale9Sprite* _progressBg = nullptr;
    eng::Scale9Sprite* _progress = nullptr;
    eng::DrawNode* _stencil = nullptr;
    eng::Sprite* _shine = nullptr;
};
