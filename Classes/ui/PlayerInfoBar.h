#pragma once
// The home screen's panel with the player's name, level and experience. The
// name is an edit box over the whole panel: a new name is saved in the save
// document and sent to the server as the profile. While the player is
// logged in with Facebook the name is the Facebook name, the box does not
// open and a small Facebook mark shows.
//
// A name that is empty or only spaces is refused: the old name stays and
// nothing is saved or sent. The box takes at most MAX_NAME_LENGTH
// characters (counted as characters, so no character is ever cut).
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"

namespace eng {
class EventListenerCustom;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class LabelEx;

class PlayerInfoBar : public eng::Node, public eng::EditBoxDelegate {
public:
    static constexpr int MAX_NAME_LENGTH = 10;

    static PlayerInfoBar* create();
    bool init() override;

    virtual void layout();
    void editBoxReturn(eng::EditBox* box) override;
    void editBoxEditingDidEnd(eng::EditBox* box) override;
    virtual void onFacebookLogin();
    virtual void onFacebookLogout();

    void updateData();

    // For tests.
    eng::EditBox* getEditBox() const { return _nameBox; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    LabelEx* getExpLabel() const { return _expLabel; }
    eng::Node* getExpBar() const { return _expBar; }
    eng::Node* getExpFrame() const;
    eng::Sprite* getFacebookIcon() const { return _fbIcon; }
    const std::string& getCurrentName() const { return _name; }

protected:
    PlayerInfoBar();
    ~PlayerInfoBar() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    // The experience bar: its caps keep their width, its middle stretches.
    eng::Node* createExpBar();
    void setExpBarSize(float width, float height);

    LabelEx* _levelLabel = nullptr;
    eng::Node* _expBar = nullptr;
    LabelEx* _expLabel = nullptr;
    eng::Scale9Sprite* _expFrame = nullptr;
    eng::EditBox* _nameBox = nullptr;
    eng::Sprite* _background = nullptr;
    LabelEx* _expCaption = nullptr;
    eng::Sprite* _fbIcon = nullptr;
    std::string _name;
    std::string _defaultName;
    eng::EventListenerCustom* _loginListener = nullptr;
    eng::EventListenerCustom* _logoutListener = nullptr;
};
