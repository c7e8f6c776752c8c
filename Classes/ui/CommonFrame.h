#pragma once
// The small framed squares the menus show materials, skills and bow souls
// in, the large quality frame of a piece of equipment, the hopping "new"
// mark and the tappable material slot. Every picture is registered with the
// widget as owner and given back by its destructor.
//
// Ids the tables do not know show an empty frame (one log line); a quality
// or element outside the tables' range shows the nearest valid look.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/TableView.h"

namespace eng {
class Armature;
class Event;
class Label;
class LayerColor;
class Scale9Sprite;
struct Touch;
}  // namespace eng
class LabelEx;
struct EquipDoc;

class CommonFrame : public eng::Node {
public:
    static CommonFrame* create();
    bool init() override;
    virtual void layout();
    void setFrameBgStyle2();
    void setBgInFrameVisible(bool visible);
    eng::Sprite* getFrame() const { return _frame; }
    eng::Sprite* getBackground() const { return _background; }

protected:
    CommonFrame() = default;
    ~CommonFrame() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _frame = nullptr;
    eng::Sprite* _background = nullptr;
    eng::LayerColor* _inner = nullptr;
};

class MaterialItem : public CommonFrame {
public:
    static MaterialItem* create();
    bool init() override;
    void layout() override;
    virtual bool getPure() const { return _pure; }
    virtual void setPure(bool pure) { _pure = pure; }
    virtual int getId() const { return _id; }
    // id 0 hides the item and changes nothing else; 10 coins, 20 crystals,
    // 999 and up a material of the tables.
    void loadData(int id, int count);
    eng::Sprite* getIcon() const { return _icon; }
    LabelEx* getCountLabel() const { return _countLabel; }

protected:
    MaterialItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _id = 0;
    bool _pure = false;
    eng::Sprite* _icon = nullptr;
    LabelEx* _countLabel = nullptr;
};

class SkillItem : public CommonFrame {
public:
    static SkillItem* create();
    bool init() override;
    void layout() override;
    virtual int getSkillId() const { return _skillId; }
    // No record: locked and empty. Locked when its level is 0 or it is not
    // usable.
    void loadData(EquipDoc* doc, bool usable);
    void setSelect(bool selected);
    bool isLocked() const { return _locked; }
    eng::Sprite* getIcon() const { return _icon; }
    LabelEx* getLevelLabel() const { return _levelLabel; }
    eng::Sprite* getLockIcon() const { return _lockIcon; }
    eng::Scale9Sprite* getSelectMark() const { return _selectMark; }

protected:
    SkillItem() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _skillId = 0;
    bool _locked = true;
    eng::Sprite* _icon = nullptr;
    LabelEx* _levelLabel = nullptr;
    eng::Scale9Sprite* _selectMark = nullptr;
    eng::Sprite* _lockIcon = nullptr;
};

class BowSoulItem : public CommonFrame {
public:
    static BowSoulItem* create();
    bool init() override;
    void layout() override;
    // A bow's soul, or the arrow's for research 33; hidden for anything else.
    void loadData(int equipId);
    eng::Armature* getSoul() const { return _soul; }
    int getShownElement() const { return _shownElement; }
    bool isLocked() const { return _locked; }
    eng::Label* getLevelLabel() const { return _levelLabel; }
    eng::Sprite* getLockIcon() const { return _lockIcon; }

protected:
    BowSoulItem() = default;
    ~BowSoulItem() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void replaceSoul(const std::string& armature, float scale);

    eng::Armature* _soul = nullptr;
    int _shownElement = 0;
    bool _locked = true;
    eng::Label* _levelLabel = nullptr;
    eng::Sprite* _lockIcon = nullptr;
    eng::Scale9Sprite* _levelBg = nullptr;
};

class QualityFrame : public eng::TableViewCell {
public:
    static constexpr int QUALITY_COUNT = 5;
    // Quality 1 to 5: gray, green, blue, purple, orange.
    static const char* const FRAME_FILES[QUALITY_COUNT];

    static QualityFrame* create();
    bool init() override;
    virtual void loadData(int quality, int element);
    virtual void setPure(bool pure);
    virtual void layout();
    int getShownQuality() const { return _quality; }
    int getShownElement() const { return _element; }
    eng::Sprite* getQualityFrame() const { return _qualityFrame; }
    eng::Sprite* getElementIcon() const { return _elementIcon; }

protected:
    QualityFrame() = default;
    ~QualityFrame() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    eng::Sprite* _bigFrame = nullptr;
    eng::Sprite* _qualityFrame = nullptr;
    eng::Sprite* _elementIcon = nullptr;
    eng::Sprite* _elementBg = nullptr;
    int _quality = 0;
    int _element = 0;
    bool _pure = false;
};

class MarkNewNode : public eng::Sprite {
public:
    static MarkNewNode* create();
    bool init() override;
    // One more copy of the endless hop.
    void play();

protected:
    MarkNewNode() = default;
    ~MarkNewNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
};

class MaterialShowItem : public eng::Node {
public:
    using Callback = std::function<void(int)>;
    static MaterialShowItem* create();
    bool init() override;
    virtual int getId() const { return _id; }
    virtual void layout();
    // A filled item, tapped, empties itself and then reports its former id.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void loadData(int id);
    void setCallback(const Callback& callback) { _callback = callback; }
    eng::Sprite* getIcon() const { return _icon; }

protected:
    MaterialShowItem() = default;
    ~MaterialShowItem() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    int _id = 0;
    eng::Sprite* _icon = nullptr;
    Callback _callback;
};
