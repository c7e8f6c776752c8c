#pragma once
// The settings dialog: switches for the sound effects and the music (kept in
// the settings store by SoundManager) and a button that logs the player in to
// Facebook or out. Opened from the cover and home screens.
#include <functional>

#include "ui/PopupDialog.h"

namespace eng {
class EventListenerCustom;
class MenuItem;
class MenuItemToggle;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;

class SettingPopup : public PopupDialog {
public:
    static constexpr float WIDTH = 408.f, HEIGHT = 288.f;
    // Volume of an enabled switch.
    static constexpr float ON_VOLUME = 0.7f;

    static SettingPopup* create();

    bool init() override;
    void layout() override;
    void onCloseCallback() override;
    virtual void onSoundCallback();
    virtual void onMusicCallback();
    virtual void onFbConnectCallback();

    void initBackground();
    void initAudioControl();
    eng::MenuItemToggle* createSwitchButton(const std::function<void()>& callback);
    eng::Node* createSwitchNode(bool flag);
    // Icons, switches, volumes and the Facebook label from the settings and
    // the save document.
    void updateData();
    void onFacebookLogin();
    void onFacebookLogout();
    // A clipped view of the upgrade backdrop at the popup's size.
    eng::Node* getBackgroundNode();

    eng::MenuItemToggle* getSoundSwitch() const { return _soundSwitch; }
    eng::MenuItemToggle* getMusicSwitch() const { return _musicSwitch; }
    eng::MenuItem* getFacebookButton() const { return _fbButton; }
    LabelEx* getFacebookLabel() const { return _fbLabel; }
    eng::Sprite* getSoundIcon() const { return _soundIcon; }
    eng::Sprite* getMusicIcon() const { return _musicIcon; }

protected:
    SettingPopup() = default;
    ~SettingPopup() override;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    eng::Sprite* _musicIcon = nullptr;
    eng::Sprite* _soundIcon = nullptr;
    eng::MenuItemToggle* _musicSwitch = nullptr;
    eng::MenuItemToggle* _soundSwitch = nullptr;
    eng::MenuItem* _fbButton = nullptr;
    eng::Scale9Sprite* _audioPanel = nullptr;
    eng::Sprite* _fbIcon = nullptr;
    LabelEx* _fbLabel = nullptr;
    eng::EventListenerCustom* _loginListener = nullptr;
    eng::EventListenerCustom* _logoutListener = nullptr;
};
