/*
 * Draws small scenes of text and checks the picture against a golden PNG, the cost in draw calls
 * or texture uploads, or both. Labels are built, styled and added to a scene; runScene then draws
 * it, and the checks read the renderer's figures for that last frame. The upload count is a
 * running total instead, so that case compares differences.
 */
#include "GlesTestSupport.h"
#include "engine/gles/GLTexture.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng::gles::test {

using LabelDrawing = GlesFontTest;

TEST_F(LabelDrawing, OutlinedTrueTypeText) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 90, 200, 255)));
    Label* label = Label::createWithTTF("Ag", "font/ARIALBD_1.TTF", 30);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 230, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    label->setPosition(32, 32);
    scene->addChild(label);
    app().runScene(scene);
    // Unlike the shadow case below, where background and glyphs share one call, outlined glyphs
    // need a call of their own.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 2u) << "background, then the glyphs in one";
    expectGolden("label_outline");
}

TEST_F(LabelDrawing, ShadowedTextAndLabelsSharingAFontBatch) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(230, 230, 230, 255)));
    const char* texts[] = {"12", "34"};
    for (int i = 0; i < 2; ++i) {
        Label* label = Label::createWithTTF(texts[i], "font/ARIAL_1.TTF", 20);
        ASSERT_NE(label, nullptr);
        label->setTextColor(Color4B(200, 30, 30, 255));
        // Design space has y up, so the shadow falls two units right and two down.
        label->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
        label->setPosition(20.f + 24.f * float(i), 32);
        scene->addChild(label);
    }
    app().runScene(scene);
    // Shadow and text of one label come from one atlas page with one
    // program state: the background and all glyphs of both labels.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    expectGolden("label_shadow");
}

TEST_F(LabelDrawing, BitmapFontTextAtHalfSize) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 30, 30, 255)));
    Label* label = Label::createWithBMFont("font/COOPER_STD_GRADIENT_BM.fnt", "Go");
    ASSERT_NE(label, nullptr);
    label->setScale(0.75f);
    label->setPosition(32, 32);
    scene->addChild(label);
    app().runScene(scene);
    expectGolden("label_bmfont");
}


// Labels that add glyphs to one atlas page in a frame: the page goes into
// the texture pages once, when the frame's batches are sent.
TEST_F(LabelDrawing, APageSeveralLabelsAddToIsUploadedOncePerFrame) {
    Scene* scene = Scene::create();
    const char* texts[] = {"Ab", "Cd", "Ef", "Gh"};
    for (int i = 0; i < 4; ++i) {
        Label* label = Label::createWithTTF(texts[i], "font/ARIAL_1.TTF", 23);
        ASSERT_NE(label, nullptr);
        // Lays the four labels out two by two, at x and y of 16 or 46.
        label->setPosition(16.f + float(i % 2) * 30.f, 16.f + float(i / 2) * 30.f);
        scene->addChild(label);
    }
    // Taken before the first frame, since that frame makes the upload. The scene has no colour
    // layer, whose own first upload would add to the count.
    const uint64_t before = textureUploadCount();
    app().runScene(scene);
    EXPECT_EQ(textureUploadCount() - before, 1u);
    app().step();
    // The baseline is still the one from before the first frame, so a total of 1 means the second
    // frame uploaded nothing.
    EXPECT_EQ(textureUploadCount() - before, 1u) << "nothing changed since";
}

}  // namespace eng::gles::test
