#pragma once
// Slot for whatever a renderer keeps beside an engine object (a GL texture
// name, a linked program). The headless engine never fills it; a renderer
// attaches its own subclass and reads it back, so the engine types need no
// change when pixels arrive.
namespace eng {

class RendererHandle {
public:
    virtual ~RendererHandle() = default;
};

}  // namespace eng
