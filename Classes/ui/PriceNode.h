#pragma once
// A price or amount: the currency's icon, then the number, the node as large
// as both so that its owner can centre it on a button. Optionally an "X"
// before the number and a red line striking it. Real-money prices (type 2)
// show the store's text ("$ 4.99") without an icon.
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class DrawNode;
class Sprite;
}  // namespace eng
class LabelEx;

enum emPriceType { PRICE_TYPE_COIN = 0, PRICE_TYPE_CRYSTAL = 1, PRICE_TYPE_MONEY = 2 };

class PriceNode : public eng::Node {
public:
    // The whole part of `number` is shown; markEnable shows the "X",
    // strikeEnable the strike line.
    static PriceNode* create(float number, emPriceType type, bool markEnable, bool strikeEnable);
    using eng::Node::init;
    virtual bool init(float number, emPriceType type, bool markEnable, bool strikeEnable);
    // The node's, the number's and the mark's colour; kept for the number
    // when neither the mark nor the strike colours it.
    void setColor(const eng::Color3B& color) override;
    // A black outline of width 1 and a letter spacing of -1.
    virtual void enableOutline();

    void setPriceType(int type);
    // Nothing happens when it is the number shown.
    void setNumber(int number);
    void setXEnable(bool enable);
    void setDeleteEnable(bool enable);

    int getNumber() const { return int(_number); }
    int getPriceType() const { return _priceType; }
    bool isXEnabled() const { return _markEnabled; }
    bool isDeleteEnabled() const { return _strikeEnabled; }
    eng::Sprite* getIcon() const { return _icon; }
    LabelEx* getLabel() const { return _label; }
    LabelEx* getMark() const { return _mark; }
    eng::DrawNode* getStrikeLine() const { return _strike; }

    // Colours of the mark (and of a marked number) and of a struck number.
    static const eng::Color3B MARK_COLOR;
    static const eng::Color3B STRUCK_COLOR;

protected:
    PriceNode() = default;
    // Gives back the textures it took.
    ~PriceNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void updateSize();
    void updateLabelColor();

    eng::Sprite* _icon = nullptr;
    LabelEx* _label = nullptr;
    LabelEx* _mark = nullptr;
    eng::DrawNode* _strike = nullptr;
    bool _strikeEnabled = false;
    bool _markEnabled = false;
    eng::Color3B _storedColor = eng::Color3B::WHITE;
    int _priceType = PRICE_TYPE_COIN;
    float _number = 0.f;
};
