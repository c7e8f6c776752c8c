/*
 * Two scene nodes divide the work: the panel keeps the current type and selected id with pointers
 * to its texts, rows and buttons, while the show item holds a layer for each of three kinds of
 * piece and the state of its brightness fade. loadData takes a type and onItemUpdate an id;
 * onDataUpdate feeds the stored id back through onItemUpdate, so a data change and a pick share
 * one path. The node pointers are bare and start as null, so a getter can return null until setup
 * has filled its field.
 */
#pragma once
// The archery dialog's panel for bows, turrets and research: the card
// column, the chosen piece's showcase, name, element, level, attribute rows,
// skill panel and the equip and upgrade/evolve buttons.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
// Forward declarations are enough because the classes below hold and return these types only by
// pointer; an inline method that calls into one would need its full header here.
class EventListener;
class ParticleSystem;
class ProgramState;
class Label;
class MenuItemSprite;
class ProgressBar;
class Scale9Sprite;
class Sprite;
}  // namespace eng
class ArcheryChooseNode;
class BowSprite;
class TurretSprite;
class ArcherySkillPanel;
class LabelEx;

// The chosen piece large, on its glowing mark: the bow with its shadow, the
// turret or the research emblem, drawn brightened so that it can flash on an
// upgrade.
class ArcheryShowItem : public eng::Node {
public:
    static ArcheryShowItem* create();
    bool init() override;
    void update(float dt) override;
    virtual void layout();
    virtual void initBowItem();
    virtual void initTurretItem();
    virtual void initResearchItem();
    void loadData(int id);
    void startBrighten();
    void startUpgradeEffect();
    int getShownType() const { return _type; }
    float getBrightness() const { return _brightness; }
    bool isBrightening() const { return _brightening; }
    eng::Node* getBowLayer() const { return _bowLayer; }
    eng::Node* getTurretLayer() const { return _turretLayer; }
    eng::Node* getResearchLayer() const { return _researchLayer; }
    eng::ParticleSystem* getMagicParticles() const { return _magicParticles; }
    eng::ParticleSystem* getUpgradeParticles() const { return _upgradeParticles; }
    BowSprite* getBowSprite() const { return _bowSprite; }
    TurretSprite* getTurretSprite() const { return _turretSprite; }
    eng::Sprite* getResearchSprite() const { return _researchSprite; }
    // The brightened state of the shown sprite (nullptr before the first
    // piece or without the program).
    eng::ProgramState* getBrightState() const { return _brightState; }

protected:
    // With constructor and destructor protected, outside code can neither place an item on the
    // stack nor delete one; the friend template below is the way in for create().
    ArcheryShowItem() = default;
    ~ArcheryShowItem() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Node* makeLayer();
    eng::ParticleSystem* addParticles(const char* file);
    TurretSprite* makeTurretSprite();
    eng::Sprite* makeResearchSprite();
    void setBrightState(eng::ProgramState* state);

    eng::Sprite* _magicMark = nullptr;
    eng::ParticleSystem* _magicParticles = nullptr;
    eng::ParticleSystem* _upgradeParticles = nullptr;
    eng::Node* _bowLayer = nullptr;
    eng::Sprite* _bowShadow = nullptr;
    BowSprite* _bowSprite = nullptr;
    eng::Node* _turretLayer = nullptr;
    TurretSprite* _turretSprite = nullptr;
    eng::Node* _researchLayer = nullptr;
    eng::Sprite* _researchSprite = nullptr;
    // Assigning this pointer changes no reference count by itself, so each change needs its
    // matching retain and release.
    eng::ProgramState* _brightState = nullptr;  // retained
    int _type = 1, _model = 0;
    bool _brightening = false;
    // Brightness and target start equal and the speed is zero, so a new item has no fade pending.
    float _brightness = 1.f, _target = 1.f, _speed = 0.f;
};

class ArcheryInfoPanel : public eng::Node {
public:
    static constexpr int ROWS = 3;
    static ArcheryInfoPanel* create(const eng::Size& size);
    using eng::Node::init;
    // The using line above keeps Node's init() without arguments reachable, which this overload
    // would otherwise hide.
    bool init(const eng::Size& size);
    // The stages from here to layout() are virtual, so a subclass can replace one of them without
    // taking over the whole of init().
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual bool initButtons();
    virtual void layout();
    float getFitX() const;
    float getFitY() const;

    void loadData(int type);
    void onItemUpdate(int id, bool chosen);
    // Replays the current id with chosen set to false, which lets onItemUpdate tell a refresh from
    // a pick. Before an id has been stored it passes 0.
    void onDataUpdate() { onItemUpdate(_selectedId, false); }
    void onEquipCallback();
    void onUpgradeCallback();
    void onEvolveCallback();

    eng::MenuItemSprite* getUpgradeButton() const { return _upgradeBtn; }
    // Swaps the pointer only: the old button stays wherever it is in the scene and the new one is
    // not added to it. The same holds for setEquipButton.
    void setUpgradeButton(eng::MenuItemSprite* button) { _upgradeBtn = button; }
    eng::MenuItemSprite* getEquipButton() const { return _equipBtn; }
    void setEquipButton(eng::MenuItemSprite* button) { _equipBtn = button; }
    ArcherySkillPanel* getSkillPanel() const { return _skillPanel; }
    ArcheryChooseNode* getChooseNode() const { return _chooseNode; }
    ArcheryShowItem* getShowItem() const { return _showItem; }

    int getType() const { return _type; }
    int getSelectedId() const { return _selectedId; }
    LabelEx* getNameLabel() const { return _nameLabel; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    LabelEx* getLockLabel() const { return _lockLabel; }
    LabelEx* getUpgradeLabel() const { return _upgradeLabel; }
    // Indexes 0 to 2 reach the array, while -1 or 3 give nullptr. A slot in range is null too
    // until its row is stored, so callers need to check the result either way.
    eng::Node* getRow(int i) const { return i >= 0 && i < ROWS ? _rows[i] : nullptr; }
    // A row's name and value texts and its bar's width.
    std::string getRowName(int i) const;
    std::string getRowValue(int i) const;
    float getRowBarWidth(int i) const;
    float getRowBarBackgroundWidth(int i) const;

    eng::Node* createInfoNode(const char* name, const char* value, const char* icon, const char* bar);
    void updateInfoNode(eng::Node* row, const std::string& text, float ratio);

protected:
    ArcheryInfoPanel() = default;
    ~ArcheryInfoPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    void layoutRow(eng::Node* row);

    eng::MenuItemSprite* _upgradeBtn = nullptr;
    eng::MenuItemSprite* _equipBtn = nullptr;
    eng::Scale9Sprite* _mainBg = nullptr;
    eng::Scale9Sprite* _titleBg = nullptr;
    eng::Sprite* _elementBadge = nullptr;
    eng::Sprite* _elementIcon = nullptr;
    LabelEx* _nameLabel = nullptr;
    eng::Scale9Sprite* _levelPlate = nullptr;
    LabelEx* _levelLabel = nullptr;
    LabelEx* _lockLabel = nullptr;
    eng::Scale9Sprite* _attrArea = nullptr;
    eng::Node* _rows[ROWS] = {};
    LabelEx* _upgradeLabel = nullptr;
    LabelEx* _equipLabel = nullptr;
    ArcheryShowItem* _showItem = nullptr;
    ArcheryChooseNode* _chooseNode = nullptr;
    ArcherySkillPanel* _skillPanel = nullptr;
    int _type = 1;
    int _selectedId = 0;
    bool _atMaximum = false;
    bool _loadingType = false;  // the chooser is loading a type
    eng::EventListener* _listeners[4] = {};
};
