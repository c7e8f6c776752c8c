#pragma once
// Where a piece at its maximum level turns into the next of its line: the
// piece before and after side by side, the materials the evolution takes with
// the player's counts, and the evolve button with its price. After an
// evolution sparks fly from each material into the after panel, where an
// effect bursts. Below the maximum the button leads to the upgrade popup.
//
// EvolvePopup is the common frame; ArcheryEvolvePopup serves bows, turrets
// and research items (SkillEvolvePopup, in SkillPopups.h, serves skills).
#include <array>
#include <string>

#include "ui/PopupDialog.h"

namespace eng {
class EventListenerCustom;
class Menu;
class MenuItemSprite;
class ParticleSystem;
class Sprite;
}  // namespace eng
class MaterialNeedItem;
class PriceNode;
class RichTextBox;

class EvolvePopup : public PopupDialog {
public:
    static constexpr int NEED_COUNT = 5;

    bool init() override;
    void layout() override;
    void onCloseCallback() override;
    virtual bool initBackground();
    virtual bool initButtons();
    virtual bool initLabels();
    virtual bool initItems();
    virtual bool initData();
    virtual void onEvolveCallback();
    virtual void playEvolveAnimation();
    virtual void onEndAnimation();
    // Shows the piece's figures and what its evolution costs now.
    virtual void updateData();
    // The red line left of the button that fades after a second.
    void showWarning(const std::string& text);

    eng::MenuItemSprite* getEvolveButton() const { return _evolveBtn; }
    LabelEx* getButtonLabel() const { return _buttonLabel; }
    PriceNode* getPriceNode() const { return _priceNode; }
    MaterialNeedItem* getNeedItem(int i) const { return _needItems[size_t(i)]; }
    LabelEx* getCountLabel(int i) const { return _countLabels[size_t(i)]; }
    LabelEx* getTitle(int panel) const { return _titles[size_t(panel)]; }
    LabelEx* getLevelLabel(int panel) const { return _levelLabels[size_t(panel)]; }
    RichTextBox* getDescription(int panel) const { return _descriptions[size_t(panel)]; }
    eng::Node* getPanel(int panel) const { return _panels[size_t(panel)]; }
    LabelEx* getWarningLabel() const { return _warningLabel; }

protected:
    EvolvePopup() = default;
    ~EvolvePopup() override;

    // Fills the built popup (initData, updateData) and again updateData on
    // each change of the player's materials.
    void fillAndFollowMaterials();
    eng::Node* createPanel(int index);
    void initMaterialPanel();
    // Shows a cost (ids[i] needed counts[i] times) at the maximum; below it
    // the need items keep their materials with the player's plain counts.
    void showCost(const std::array<int, NEED_COUNT>& ids, const std::array<int, NEED_COUNT>& counts, int priceType,
                  int price, bool atMax, bool hasCost);
    // Where a refused evolution goes by the rules' flags: nothing without
    // the level, the shop when a currency is short, else the purchase of the
    // missing materials.
    void onRefused(int code, const std::array<int, NEED_COUNT>& ids, const std::array<int, NEED_COUNT>& counts);
    // A spark from each material that shows into the after panel; the last
    // to arrive ends the animation (at once when no material shows).
    void flyMaterialSparks();
    eng::Vec2 markInPopup(int panel) const;
    // Shows a description in a panel's box, shrunk when its lines would run
    // past the box's edges.
    void setDescription(int panel, const std::string& text);

    eng::Sprite* _arrow = nullptr;
    std::array<eng::Node*, 2> _panels{};
    std::array<LabelEx*, 2> _titles{};
    std::array<RichTextBox*, 2> _descriptions{};
    std::array<LabelEx*, 2> _levelLabels{};
    std::array<eng::Sprite*, 2> _marks{};
    std::array<eng::Node*, 2> _titleBands{};
    std::array<eng::Node*, 2> _descBoxes{};
    eng::MenuItemSprite* _evolveBtn = nullptr;
    eng::Menu* _evolveMenu = nullptr;
    LabelEx* _buttonLabel = nullptr;
    PriceNode* _priceNode = nullptr;
    eng::Node* _materialPanel = nullptr;
    std::array<MaterialNeedItem*, NEED_COUNT> _needItems{};
    std::array<eng::Sprite*, NEED_COUNT> _needBgs{};
    std::array<eng::Node*, NEED_COUNT> _countBoxes{};
    std::array<LabelEx*, NEED_COUNT> _countLabels{};
    LabelEx* _warningLabel = nullptr;
    eng::ParticleSystem* _sparks = nullptr;
    // The burst after an evolution is loaded when one starts, not with the
    // popup: most openings never evolve.
    void loadEvolveEffect();
    bool _evolveEffectLoaded = false;
    eng::EventListenerCustom* _materialListener = nullptr;
};

class ArcheryEvolvePopup : public EvolvePopup {
public:
    static ArcheryEvolvePopup* create(int equipId);
    using EvolvePopup::init;
    virtual bool init(int equipId);
    void updateData() override;
    bool initItems() override;
    bool initData() override;
    void onEvolveCallback() override;
    void playEvolveAnimation() override;
    void onEndAnimation() override;
    void goShopScene();

    int getEquipId() const { return _equipId; }
    eng::Sprite* getPicture(int panel) const { return _pictures[size_t(panel)]; }
    eng::Sprite* getPedestal(int panel) const { return _pedestals[size_t(panel)]; }
    eng::Sprite* getMagicStone(int panel) const { return _stones[size_t(panel)]; }

protected:
    ArcheryEvolvePopup() = default;
    ~ArcheryEvolvePopup() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    bool atMax() const;

    int _equipId = 0;
    std::array<eng::Sprite*, 2> _pictures{};
    std::array<eng::Sprite*, 2> _pedestals{};
    std::array<eng::Sprite*, 2> _stones{};
};
