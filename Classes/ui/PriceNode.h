#pragma once
// A read-out of an amount with the icon of its currency: the icon, then
// the number to its right. The node is as large as both.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class LabelEx;

enum emPriceType { PRICE_TYPE_COIN = 0, PRICE_TYPE_CRYSTAL = 1 };

class PriceNode : public eng::Node {
public:
    // flagA, flagB: the menus' two display flags; the battle's read-outs
    // pass false for both, and this version draws only that form.
    static PriceNode* create(float amount, emPriceType type, bool flagA, bool flagB);
    using eng::Node::init;
    virtual bool init(float amount, emPriceType type, bool flagA, bool flagB);

    // Nothing happens when it is the amount shown.
    void setNumber(int amount);
    int getNumber() const { return _number; }
    // A black outline of width 1 and a letter spacing of -1.
    void enableOutline();
    LabelEx* getLabel() const { return _label; }

protected:
    PriceNode() = default;
    // Gives back the textures it took.
    ~PriceNode() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void layout();

    eng::Sprite* _icon = nullptr;
    LabelEx* _label = nullptr;
    int _number = 0;
};
