#include "GlesTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testkit/TempDir.h"

namespace eng::gles::test {

class Viewport : public GlesTest {
protected:
    void SetUp() override {}  // each case opens its own frame and design size

    // Four quadrant layers over the whole design area.
    Scene* quadrants(float w, float h) {
        Scene* scene = Scene::create();
        const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int i = 0; i < 4; ++i) {
            LayerColor* q = LayerColor::create(colours[i], w / 2, h / 2);
            q->setPosition(float(i % 2) * w / 2, float(i / 2) * h / 2);
            scene->addChild(q);
        }
        return scene;
    }
};

TEST_F(Viewport, DesignAreaScalesToTheFrame) {
    open(64, 64, 32, 32);
    app().runScene(quadrants(32, 32));
    // Design (0, 0) is the bottom-left of the frame.
    EXPECT_EQ(pixelAt(0, 63), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(31, 32), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(32, 32), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(0, 31), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(63, 0), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(Viewport, NoBorderCutsOffWhatOverhangs) {
    // A 64 x 32 frame and a square design: the design is scaled to the
    // width and its top and bottom quarters are cut off.
    open(64, 32, 32, 32);
    app().runScene(quadrants(32, 32));
    EXPECT_EQ(pixelAt(0, 31), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(0, 15), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(0, 16), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(63, 0), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(Viewport, SlideTransitionMidWay) {
    open(64, 64, 64, 64);
    Scene* first = Scene::create();
    first->addChild(LayerColor::create(Color4B(200, 0, 0, 255)));
    app().runScene(first);
    Scene* second = Scene::create();
    second->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
    Director::getInstance()->replaceScene(TransitionSlideInR::create(1.f, second));
    app().step(31);  // the change starts in the first frame, then half a second
    // The new scene has come in from the right edge half way.
    EXPECT_EQ(pixelAt(10, 32), (std::vector<int>{200, 0, 0, 255}));
    EXPECT_EQ(pixelAt(54, 32), (std::vector<int>{0, 0, 200, 255}));
    expectGolden("slide_in_right");
}

TEST_F(Viewport, ScreenshotIsThePNGOfTheFrame) {
    open(64, 64, 64, 64);
    app().runScene(quadrants(64, 64));
    testkit::TempDir dir;
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(surface().saveScreenshot(path));
    int w = 0, h = 0;
    EXPECT_EQ(loadRgba(path, w, h), surface().readPixels());
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_FALSE(surface().saveScreenshot(dir.file("no/such/dir/shot.png")));
}

}  // namespace eng::gles::test
