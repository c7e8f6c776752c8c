// The bow picture from the shipped pack: a model's picture, the soul effect
// built on first use for the model shown and tinted by its element, shown
// and hidden without being rebuilt, its sweeps running on game time, its
// pictures given back with it; in battle the soul follows the equipped
// bow's document.
#include <gtest/gtest.h>

#include "Classes/Model/ModelFixture.h"
#include "Model/GameDocument.h"
#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "controllers/EquipController.h"
#include "controllers/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/BowSprite.h"
#include "support/BattleTest.h"

namespace {

eng::SpriteFrame* cachedFrame(const std::string& path) {
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(path);
}

class BowSpriteTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(battle_stage::useShippedContent());
        battle_stage::newPlayer();
        scene = eng::Scene::create();
        app.runScene(scene);
        app.step();
    }
    BowSprite* place() {
        BowSprite* bow = BowSprite::create();
        if (bow) scene->addChild(bow);
        return bow;
    }
    // The soul's four parts, and whether each is shown.
    static std::vector<bool> soulShown(const BowSprite* bow) {
        return {bow->getClipper()->isVisible(), bow->getShine()->isVisible(), bow->getShineAnimation()->isVisible(),
                bow->getParticles()->isVisible()};
    }

    eng::testkit::HeadlessApp app;
    eng::Scene* scene = nullptr;
};

TEST_F(BowSpriteTest, ShowsTheDefaultBowThenAModelAndKeepsItForAModelWithoutPicture) {
    BowSprite* bow = place();
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->getSprite(), nullptr);
    EXPECT_EQ(bow->getSprite()->getParent(), bow);
    EXPECT_EQ(bow->getSprite()->getPosition(), eng::Vec2());  // centred on the node's position
    EXPECT_GT(bow->getSprite()->getContentSize().height, 0.f);
    EXPECT_FALSE(bow->isSoulEnabled());
    EXPECT_EQ(bow->getClipper(), nullptr);  // nothing of the soul until it is asked for

    ASSERT_TRUE(bow->loadData(1302));
    EXPECT_EQ(bow->getModelId(), 1302);
    EXPECT_EQ(bow->getSprite()->getSpriteFrame(), cachedFrame(GameResources::getBowImg(1302)));
    eng::LogCapture log;
    EXPECT_FALSE(bow->loadData(9999));
    EXPECT_TRUE(log.contains("no picture for bow model 9999"));
    EXPECT_EQ(bow->getModelId(), 1302);
    EXPECT_EQ(bow->getSprite()->getSpriteFrame(), cachedFrame(GameResources::getBowImg(1302)));
}

TEST_F(BowSpriteTest, TheSoulShowsTheModelsOutlineAndHaloTintedByItsElement) {
    const struct {
        int model;
        eng::Color3B tint;
    } cases[] = {
        {1101, {100, 255, 100}}, {1203, {255, 255, 100}}, {1302, {100, 220, 255}}, {1405, {255, 100, 100}},
        // Element digits the table never gives keep the sweep's own colour.
        {1501, BowSprite::DEFAULT_TINT}, {1001, BowSprite::DEFAULT_TINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(BowSprite::getSoulTint(c.model), c.tint);
    }
    for (const auto& c : cases) {
        if (c.model / 100 % 10 > 4 || c.model / 100 % 10 < 1) continue;  // no picture for those
        SCOPED_TRACE(c.model);
        // Switched on before and after the model loads, as the battle and
        // the screens do: the same parts either way.
        for (bool soulFirst : {true, false}) {
            BowSprite* bow = place();
            ASSERT_NE(bow, nullptr);
            if (soulFirst) bow->enableSoul(true);
            ASSERT_TRUE(bow->loadData(c.model));
            if (!soulFirst) bow->enableSoul(true);
            ASSERT_NE(bow->getClipper(), nullptr);
            EXPECT_TRUE(bow->isSoulEnabled());
            EXPECT_EQ(soulShown(bow), std::vector<bool>(4, true));
            eng::Sprite* picture = bow->getSprite();
            const eng::Vec2 centre(picture->getContentSize().width / 2.f, picture->getContentSize().height / 2.f);
            // On the picture, centred; the particles 30 to the right.
            for (eng::Node* part : {static_cast<eng::Node*>(bow->getClipper()), static_cast<eng::Node*>(bow->getShine()),
                                    static_cast<eng::Node*>(bow->getShineAnimation()),
                                    static_cast<eng::Node*>(bow->getParticles())})
                EXPECT_EQ(part->getParent(), picture);
            EXPECT_EQ(bow->getShine()->getPosition(), centre);
            EXPECT_EQ(bow->getShineAnimation()->getPosition(), centre);
            EXPECT_EQ(bow->getLight()->getPosition(), centre);
            EXPECT_EQ(bow->getParticles()->getPosition(), centre + eng::Vec2(BowSprite::PARTICLES_OFFSET_X, 0.f));
            // The light is clipped to the bow's own outline.
            EXPECT_EQ(bow->getClipper()->getStencil(), bow->getStencil());
            EXPECT_EQ(bow->getStencil()->getSpriteFrame(), picture->getSpriteFrame());
            EXPECT_FLOAT_EQ(bow->getClipper()->getAlphaThreshold(), BowSprite::STENCIL_ALPHA_THRESHOLD);
            EXPECT_EQ(bow->getLight()->getParent(), bow->getClipper());
            EXPECT_EQ(bow->getLight()->getBlendFunc(), (eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE}));
            // The halo of this model; the sweep additive and tinted.
            EXPECT_EQ(bow->getShine()->getSpriteFrame(), cachedFrame(GameResources::getBowShineImg(c.model)));
            EXPECT_EQ(bow->getShineAnimation()->getBlendFunc(), eng::BlendFunc::ADDITIVE);
            EXPECT_EQ(bow->getShineAnimation()->getOpacity(), BowSprite::SHINE_OPACITY);
            EXPECT_EQ(bow->getShineAnimation()->getColor(), c.tint);
            const eng::Color4F start = bow->getParticles()->getStartColor();
            EXPECT_NEAR(start.r * 255.f, c.tint.r, 0.5f);
            EXPECT_NEAR(start.g * 255.f, c.tint.g, 0.5f);
            EXPECT_NEAR(start.b * 255.f, c.tint.b, 0.5f);
            bow->removeFromParent();
        }
    }
}

TEST_F(BowSpriteTest, SwitchedOffAndOnTheSoulHidesAndShowsTheSamePartsAndOffBuildsNothing) {
    BowSprite* plain = place();
    ASSERT_NE(plain, nullptr);
    plain->enableSoul(false);
    plain->loadData(1203);
    EXPECT_EQ(plain->getClipper(), nullptr);
    EXPECT_EQ(plain->getSprite()->getChildrenCount(), 0u);

    BowSprite* bow = place();
    ASSERT_NE(bow, nullptr);
    bow->loadData(1203);
    bow->enableSoul(true);
    const eng::Node* clipper = bow->getClipper();
    const size_t parts = bow->getSprite()->getChildrenCount();
    bow->enableSoul(false);
    EXPECT_FALSE(bow->isSoulEnabled());
    EXPECT_EQ(soulShown(bow), std::vector<bool>(4, false));
    EXPECT_TRUE(bow->getSprite()->isVisible());  // the bow itself stays
    bow->enableSoul(true);
    EXPECT_EQ(soulShown(bow), std::vector<bool>(4, true));
    EXPECT_EQ(bow->getClipper(), clipper);
    EXPECT_EQ(bow->getSprite()->getChildrenCount(), parts);
    // Another model afterwards: its halo and tint.
    bow->loadData(1405);
    EXPECT_EQ(bow->getShine()->getSpriteFrame(), cachedFrame(GameResources::getBowShineImg(1405)));
    EXPECT_EQ(bow->getShineAnimation()->getColor(), BowSprite::getSoulTint(1405));
}

TEST_F(BowSpriteTest, TheSweepsRunTenFramesATenthApartAndTheHaloPulses) {
    BowSprite* bow = place();
    ASSERT_NE(bow, nullptr);
    bow->enableSoul(true);
    bow->loadData(1101);
    ASSERT_EQ(BowSprite::getLightImgs().size(), 10u);
    ASSERT_EQ(BowSprite::getShineImgs().size(), 10u);
    EXPECT_EQ(BowSprite::getLightImgs().front(), "images/game/effects/bow_light/bow_light_00.png");
    EXPECT_EQ(BowSprite::getShineImgs().back(), "images/game/bows/shine/bow_shine_09.png");
    app.stepSeconds(0.35f);
    EXPECT_EQ(bow->getLight()->getSpriteFrame(), cachedFrame(BowSprite::getLightImgs()[3]));
    EXPECT_EQ(bow->getShineAnimation()->getSpriteFrame(), cachedFrame(BowSprite::getShineImgs()[3]));
    app.stepSeconds(1.f);  // 1.35 s: the sweeps have gone round once, the halo is on its way back
    EXPECT_EQ(bow->getLight()->getSpriteFrame(), cachedFrame(BowSprite::getLightImgs()[3]));
    EXPECT_NEAR(bow->getShine()->getOpacity(), 127 + (204 - 127) * 0.35f, 4.f);
    EXPECT_GT(bow->getParticles()->getParticleCount(), 0u);
}

// A screen that comes in by a transition starts the halo and the sweep again.
TEST_F(BowSpriteTest, EnteringAfterATransitionResumesTheHaloAndTheSweep) {
    BowSprite* bow = place();
    ASSERT_NE(bow, nullptr);
    bow->enableSoul(true);
    bow->loadData(1203);
    bow->getShine()->pause();
    bow->getShineAnimation()->pause();
    app.stepSeconds(0.5f);
    const uint8_t halo = bow->getShine()->getOpacity();
    eng::SpriteFrame* sweep = bow->getShineAnimation()->getSpriteFrame();
    bow->onEnterTransitionDidFinish();
    app.stepSeconds(0.35f);
    EXPECT_LT(bow->getShine()->getOpacity(), halo);
    EXPECT_NE(bow->getShineAnimation()->getSpriteFrame(), sweep);
}

TEST_F(BowSpriteTest, GivesItsPicturesBackWhenItGoes) {
    ResourceManager* resources = ResourceManager::getInstance();
    const std::string shine = GameResources::getBowShineImg(1302);
    const int defaultUses = resources->getTextureCount(BowSprite::DEFAULT_BOW);
    const int shineUses = resources->getTextureCount(shine);
    BowSprite* bow = place();
    ASSERT_NE(bow, nullptr);
    bow->enableSoul(true);
    bow->loadData(1302);
    EXPECT_GT(resources->getTextureCount(BowSprite::DEFAULT_BOW), defaultUses);
    EXPECT_GT(resources->getTextureCount(shine), shineUses);
    bow->removeFromParent();
    app.step();
    EXPECT_EQ(resources->getTextureCount(BowSprite::DEFAULT_BOW), defaultUses);
    EXPECT_EQ(resources->getTextureCount(shine), shineUses);
}

// In battle the bow shows its soul when its document has one.
class BattleBowSoulTest : public battle_stage::BattleTest {};

TEST_F(BattleBowSoulTest, TheEquippedBowsSoulFollowsItsDocument) {
    const int bowId = GameDocument::getInstance()->getPositionEquip(0, 1);
    ASSERT_NE(bowId, 0);
    for (bool soul : {false, true}) {
        SCOPED_TRACE(soul);
        if (soul) UserDataManager::getInstance()->unlockSoul(bowId);
        MainGameScene* scene = battle_stage::startStage(app, 2);
        ASSERT_NE(scene, nullptr);
        auto* bow = dynamic_cast<Bow*>(scene->getBow());
        ASSERT_NE(bow, nullptr);
        BowSprite* picture = bow->getBowPicture();
        ASSERT_NE(picture, nullptr);
        const int model =
            EquipController::getInstance()->getModelId(UserDataManager::getInstance()->getEquipDoc(bowId)->evo_id);
        EXPECT_EQ(picture->getModelId(), model);
        // The bow's shader state is on the picture the soul is built on.
        EXPECT_EQ(bow->getSprite(), picture->getSprite());
        EXPECT_NE(bow->getSprite()->getProgramState(), nullptr);
        EXPECT_EQ(picture->isSoulEnabled(), soul);
        if (soul) {
            ASSERT_NE(picture->getClipper(), nullptr);
            EXPECT_TRUE(picture->getClipper()->isVisible());
            EXPECT_EQ(picture->getShine()->getSpriteFrame(), cachedFrame(GameResources::getBowShineImg(model)));
        } else {
            EXPECT_EQ(picture->getClipper(), nullptr);
        }
        battle_stage::leaveBattle(app);
    }
}

}  // namespace
