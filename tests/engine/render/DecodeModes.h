#pragma once
// The texture cache decodes pixels on load only while a renderer that draws
// is attached; without one it reads the files' headers and decodes on first
// use. Loading tests run both ways.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace decode_modes {

// Draws nothing, but is not the null renderer: pixels are decoded on load.
struct DrawingRenderer : eng::Renderer {
    void drawNode(eng::Node*, const eng::AffineTransform&) override {}
};

// The parameter: whether a renderer that draws is attached.
class DecodeModeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) eng::Director::getInstance()->setRenderer(&renderer);
    }
    void TearDown() override { eng::Director::getInstance()->setRenderer(nullptr); }
    DrawingRenderer renderer;
};

inline std::string name(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "DecodedOnLoad" : "Headless";
}

}  // namespace decode_modes
