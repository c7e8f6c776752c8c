#pragma once
// A horizontal bar cut from one picture into a left cap, a stretchable
// middle and a right cap. Its owner shows progress by its width: the caps
// keep their width and the middle stretches; a bar narrower than its two
// caps shows the outer halves of both caps (each clipped to half the width)
// and no middle.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode;
class DrawNode;
class Sprite;

class ProgressBar : public Node {
public:
    // capWidth: the width of each cap in texture pixels. nullptr when the
    // picture does not load or is narrower than its two caps.
    static ProgressBar* create(const std::string& file, int capWidth);
    void setContentSize(const Size& size) override;
    using Node::init;
    virtual bool init(const std::string& file, int capWidth);
    virtual void layout(float capShown);

    Sprite* getLeftCap() const { return _leftCap; }
    Sprite* getMiddle() const { return _middle; }
    Sprite* getRightCap() const { return _rightCap; }
    ClippingNode* getLeftClip() const { return _leftClip; }
    ClippingNode* getRightClip() const { return _rightClip; }

protected:
    ProgressBar() = default;
    ~ProgressBar() override;
    template <class T, class... Args>
    friend T* createWithInit(Args&&... args);

    Sprite* _leftCap = nullptr;
    Sprite* _middle = nullptr;
    Sprite* _rightCap = nullptr;
    ClippingNode* _leftClip = nullptr;
    ClippingNode* _rightClip = nullptr;
    DrawNode* _leftStencil = nullptr;
    DrawNode* _rightStencil = nullptr;
};

}  // namespace eng
