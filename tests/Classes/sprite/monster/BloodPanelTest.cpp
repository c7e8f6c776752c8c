// The monster's health bar: its badges, the bar's steps, the fade and its
// restart, following the monster, and the pool between monsters.
#include <gtest/gtest.h>

#include "engine/sprite/Scale9Sprite.h"
#include "sprite/monster/MonsterSprite.h"
#include "sprite/monster/MonsterSpriteProperty.h"
#include "support/WeaponFixture.h"

namespace weapon_test {
namespace {

class BloodPanelTest : public WeaponTest {
protected:
    BloodPanel* panelOf(Monster* monster) { return monster->getSprite()->getBloodPanel(); }
    // A hit through the monster's own damage rules, once it has left its
    // waiting state.
    void hurt(Monster* monster, int damage) {
        // The hit is meant to land on a monster that is no longer waiting, so one frame is run
        // first if it still is.
        if (monster->getMonsterStatus() == MONSTER_STATUS_WAITING) app.step();
        monster->beHit(damage, false);
    }
};

TEST_F(BloodPanelTest, BadgesForStrongResistancesSideBySide) {
    // 9012: wind 500, fire 800. 9013: earth 499.
    Monster* strong = spawn(9012);
    Monster* weak = spawn(9013, PointF(700.f, 300.f));
    hurt(strong, 10);
    hurt(weak, 10);
    ASSERT_NE(panelOf(strong), nullptr);
    ASSERT_NE(panelOf(weak), nullptr);
    // 499 earns no badge while 500 does, which places the threshold at 500 for whole-number
    // resistances.
    EXPECT_TRUE(panelOf(weak)->getResistances().empty());
    const auto& badges = panelOf(strong)->getResistances();
    ASSERT_EQ(badges.size(), 2u);
    const eng::Rect frame = panelOf(strong)->getFrame()->getBoundingBox();
    const eng::Rect first = badges[0]->getBoundingBox();
    const eng::Rect second = badges[1]->getBoundingBox();
    // The first badge stands on the frame's top edge, 5 points in from its left; the second begins
    // where the first ends, without a gap.
    EXPECT_EQ(first.origin, PointF(frame.getMinX() + 5.f, frame.getMaxY()));
    EXPECT_EQ(second.origin, PointF(first.getMaxX(), first.getMinY()));
    // Wind first: the icon inside each badge names its element.
    auto iconFrame = [](eng::Node* badge) {
        // The icon is taken as the badge's last child, so adding another child after it would
        // break this lookup.
        return static_cast<eng::Sprite*>(badge->getChildren().back())->getSpriteFrame();
    };
    auto* cache = eng::SpriteFrameCache::getInstance();
    EXPECT_EQ(iconFrame(badges[0]), cache->getSpriteFrameByName(BloodPanel::getElementPath(1)));
    EXPECT_EQ(iconFrame(badges[1]), cache->getSpriteFrameByName(BloodPanel::getElementPath(4)));
    // On the monster's layer, above the monsters.
    EXPECT_EQ(panelOf(strong)->getParent(), field->layer());
    EXPECT_EQ(panelOf(strong)->getLocalZOrder(), 1000);
}

TEST_F(BloodPanelTest, BarStepsWithTheRatio) {
    BloodPanel* panel = BloodPanel::create();
    ASSERT_NE(panel, nullptr);
    field->layer()->addChild(panel);
    EXPECT_EQ(panel->getContentSize(), eng::Size(96.f, 10.f));
    EXPECT_FALSE(panel->isVisible());
    // On screen: (96 - 6) x ratio.
    const struct {
        // Each step needs different hit points, because show leaves the bar as it is when they
        // have not changed.
        int hp;
        float ratio, width;
    } steps[] = {{100, 1.f, 90.f}, {50, 0.5f, 45.f}, {20, 0.2f, 18.f}, {0, 0.f, 0.f}};
    for (const auto& s : steps) {
        panel->show(s.hp, s.ratio, false);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_NEAR(panel->getBar()->getBoundingBox().size.width, s.width, 1e-3f) << s.ratio;
        // The left edge stays at the margin for each ratio, so the bar shrinks from its right end:
        // at 0.2 it is 90 x 0.2 = 18 points wide.
        EXPECT_FLOAT_EQ(panel->getBar()->getPositionX(), BloodPanel::BAR_MARGIN);
    }
    // The icon's right edge 10 points in.
    const eng::Rect icon = panel->getElementIcon()->getBoundingBox();
    EXPECT_FLOAT_EQ(icon.getMaxX(), 10.f);
}

TEST_F(BloodPanelTest, UnchangedHitPointsReshowAndRestartTheFadeButKeepTheBar) {
    BloodPanel* panel = BloodPanel::create();
    field->layer()->addChild(panel);
    panel->show(80, 0.8f, true);
    const float width = panel->getBar()->getBoundingBox().size.width;
    // This goes past the half-second wait and about 0.2 seconds into the fade.
    app.stepSeconds(0.7f);
    EXPECT_LT(panel->getDisplayedOpacity(), 255);
    // The hit points repeat while the ratio differs, which tells the two apart: the new ratio is
    // stored and the panel is opaque again, but the bar keeps the width drawn for 0.8.
    panel->show(80, 0.4f, true);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_FLOAT_EQ(panel->getShowRatio(), 0.4f);
    EXPECT_FLOAT_EQ(panel->getBar()->getBoundingBox().size.width, width);
    // The half-second wait started again.
    app.stepSeconds(0.45f);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    // Now 1.05 seconds after the second show, both the wait and the fade are over and the panel
    // has hidden itself.
    app.stepSeconds(0.6f);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BloodPanelTest, FollowsTheMonstersBloodPoint) {
    Monster* monster = spawn(9011);
    hurt(monster, 30);
    BloodPanel* panel = panelOf(monster);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getLastHp(), 70);
    EXPECT_FLOAT_EQ(panel->getShowRatio(), 0.7f);
    // The panel is checked after some frames have run, but before the half-second wait ends.
    app.stepSeconds(0.3f);
    MonsterSprite* sprite = monster->getSprite();
    const PointF& blood = sprite->getSpriteProperty()->getBloodPos();
    const eng::Size box = sprite->getBoundingBox().size;
    // The blood point is a fraction of the sprite's box, measured from its lower left, so the
    // anchor is subtracted first: a blood y of 0.9 with an anchor y of 0.5 puts the panel 0.4 box
    // heights above the sprite's position.
    const PointF expected = monster->getPosition() + sprite->getPosition() +
                            eng::Vec2((blood.x - sprite->getAnchorPoint().x) * box.width,
                                      (blood.y - sprite->getAnchorPoint().y) * box.height);
    EXPECT_NEAR(panel->getPositionX(), expected.x, 1e-3f);
    EXPECT_NEAR(panel->getPositionY(), expected.y, 1e-3f);
}

TEST_F(BloodPanelTest, PooledPanelLosesThePreviousMonstersBadges) {
    Monster* first = spawn(9012);
    hurt(first, 10);
    BloodPanel* panel = panelOf(first);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getResistances().size(), 2u);
    // More damage than the monster has hit points kills it, and its panel then leaves the layer
    // for the pool.
    hurt(first, 1000);
    ASSERT_TRUE(stepUntil([&] { return panel->getParent() == nullptr; }, 3.f));
    EXPECT_EQ(RecycleManager::getInstance()->getBloodPanelCount(), 1u);
    // Kind 9011 shows no badges, so any found on the reused panel would be left over from the
    // first monster.
    Monster* second = spawn(9011, PointF(700.f, 300.f));
    hurt(second, 10);
    ASSERT_EQ(panelOf(second), panel);
    EXPECT_TRUE(panel->getResistances().empty());
    EXPECT_EQ(panel->getMonster(), second);
    // 100 - 10 = 90 shows that the panel has taken the second monster's hit points in place of the
    // first one's.
    EXPECT_EQ(panel->getLastHp(), 90);
}

}  // namespace
}  // namespace weapon_test
