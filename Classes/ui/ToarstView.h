#pragma once
// A short notice: the text in a small frame. SceneManager::showToarstView
// fades it in, keeps it a second and fades it out; it is not a popup and
// takes no touch.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class Scale9Sprite;
}  // namespace eng

class ToarstView : public eng::Node {
public:
    static ToarstView* create(const std::string& text);
    using eng::Node::init;
    virtual bool init(const std::string& text);
    virtual bool initBackground(const std::string& text);
    virtual void layout();

protected:
    ToarstView() = default;
    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);
    ~ToarstView() override;

    eng::Scale9Sprite* _frame = nullptr;
    eng::Label* _label = nullptr;
};
