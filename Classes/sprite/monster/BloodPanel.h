#pragma once
// The small health bar over a monster: a frame with a bar scaled to the
// monster's remaining hit points, the monster's element icon at its left
// end and a shield badge for each element the monster strongly resists.
// Shown on a hit, it fades half a second later. Its frames come from the
// "images/game/monsters/blood.plist" sheet, which the battle loading caches.
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Scale9Sprite;
class Sprite;
}  // namespace eng
class Monster;

class BloodPanel : public eng::Node {
public:
    static constexpr const char* FRAME_BG = "monster_blood_bg.png";
    static constexpr const char* FRAME_BAR = "monster_blood_bar.png";
    static constexpr const char* FRAME_SHIELD = "monster_res_shield.png";
    static constexpr float PREFERRED_WIDTH = 96.f;
    static constexpr float PREFERRED_HEIGHT = 10.f;
    // Points of frame on each side of a full bar.
    static constexpr float BAR_MARGIN = 3.f;
    // A resistance of this or more shows a badge.
    static constexpr int STRONG_RESISTANCE = 500;
    static constexpr float FADE_DELAY = 0.5f;
    static constexpr float FADE_TIME = 0.5f;

    static BloodPanel* create();
    ~BloodPanel() override;

    // "element_icon_" + element + ".png" (1 wind, 2 earth, 3 water, 4 fire).
    static std::string getElementPath(int element);

    bool init() override;
    virtual bool init(Monster* monster, int element);
    // A full bar with the element's icon, at once and without fading.
    virtual void initForTutorial(int element);
    // ratio: hit points over full hit points; fade: hide half a second later.
    virtual void show(int hp, float ratio, bool fade);
    virtual void showFinished();
    void update(float dt) override;

    void setResistance(int element, int value);
    void layout();

    // For tests and the resist popup.
    const std::vector<eng::Node*>& getResistances() const { return _resistances; }
    float getShowRatio() const { return _showRatio; }
    int getLastHp() const { return _lastHp; }
    eng::Sprite* getBar() const { return _bar; }
    eng::Sprite* getElementIcon() const { return _elementIcon; }
    eng::Scale9Sprite* getFrame() const { return _frame; }
    Monster* getMonster() const { return _monster; }

protected:
    BloodPanel() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void clearResistances();

    std::vector<eng::Node*> _resistances;  // each retained
    float _showRatio = 1.f;
    Monster* _monster = nullptr;
    eng::Scale9Sprite* _frame = nullptr;
    eng::Sprite* _bar = nullptr;
    eng::Sprite* _elementIcon = nullptr;
    int _lastHp = -1;
};
