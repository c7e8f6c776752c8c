#pragma once
// Renderers that can cut drawing to a rectangle implement this; a scroll
// view that clips to its bounds calls it around its visit.
#include "engine/base/Geometry.h"

namespace eng {

class ScissorRenderer {
public:
    virtual ~ScissorRenderer() = default;
    virtual void pushScissor(const Rect& worldRect) = 0;
    virtual void popScissor() = 0;
};

}  // namespace eng
