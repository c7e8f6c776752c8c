#pragma once
// The stock of the twelve upgrade materials in the equipment upgrade popup:
// four element columns of three, the player's remaining count on each, up
// arrows on the column of the equipment's element. It offers materials to its
// owner one at a time (a tap, or an automatic choice) and counts a piece out
// only when the owner takes it.
#include <array>
#include <functional>
#include <map>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class Scale9Sprite;
class Sprite;
struct Touch;
}  // namespace eng
class MaterialItem;

class UpgradeMaterialPanel : public eng::Node {
public:
    static constexpr int CELL_COUNT = 12;
    using Callback = std::function<bool(int)>;

    static UpgradeMaterialPanel* create(const Callback& callback);
    using eng::Node::init;
    virtual bool init(const Callback& callback);
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    void reload();
    void setEquipId(int equipId);
    MaterialItem* getFirstItem() const { return _items[0]; }
    void setFillCount(int count) { _fillCount = count; }
    void backMaterial(int id);
    // Hands pieces of cell `index` to the owner while `need` experience is
    // still wanted; returns what is still wanted.
    int fillMaterial(int need, int index);
    void autoselect();

    MaterialItem* getItem(int index) const { return _items[size_t(index)]; }
    eng::Sprite* getUpIcon(int index) const { return _upIcons[size_t(index)]; }
    int getRemaining(int index) const;
    int getFillCount() const { return _fillCount; }
    // The material of a cell: column c holds (c + 1) * 100 + 3001 .. 3003.
    static int materialOf(int index) { return (index / 3 + 1) * 100 + 3001 + index % 3; }

protected:
    UpgradeMaterialPanel() = default;
    ~UpgradeMaterialPanel() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    void show(int index);

    Callback _callback;
    eng::Scale9Sprite* _bg = nullptr;
    std::array<MaterialItem*, CELL_COUNT> _items{};
    std::array<eng::Sprite*, CELL_COUNT> _upIcons{};
    int _equipId = 0;
    int _elementId = 0;
    int _fillCount = 0;
    std::map<int, int> _remaining;
};
