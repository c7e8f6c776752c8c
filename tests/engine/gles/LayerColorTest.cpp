#include "GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng::gles::test {

class LayerColorDrawing : public GlesTest {};

TEST_F(LayerColorDrawing, FillsItsRectangleAndBlendsItsOpacity) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 32, 32);
    half->setPosition(16, 16);
    scene->addChild(half);
    app().runScene(scene);
    EXPECT_EQ(pixelAt(2, 2), (std::vector<int>{0, 0, 255, 255}));
    // Centre: half red over blue. y counts from the top, the layer sits at
    // the bottom-left in design space (y up): rows 16..47 either way.
    const std::vector<int> mid = pixelAt(32, 32);
    EXPECT_NEAR(mid[0], 128, 1);
    EXPECT_EQ(mid[1], 0);
    EXPECT_NEAR(mid[2], 127, 1);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u) << "both layers share program and blend";
    expectGolden("layer_color");
}

}  // namespace eng::gles::test
