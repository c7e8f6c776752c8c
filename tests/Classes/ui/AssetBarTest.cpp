// The coin and crystal bars: their amounts follow the document through
// "dataupdate_asset", the plus buttons open the shop (or, disabled, nothing).
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "Model/GameDocument.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/AssetBar.h"
#include "ui/ShopDialog.h"

using widget_test::WidgetTest;

namespace {

// Fixture for the bar tests. The two helpers answer one question, whether a tap ended in the shop,
// by looking at the running scene itself, so no test depends on how the button is wired.
class AssetBarTest : public WidgetTest {
protected:
    // Runs 30 frames before looking, because a tap only starts the change of screen. An empty
    // scene gives a null node, and the cast turns that into false.
    bool shopShown() {
        app->step(30);
        return dynamic_cast<ShopDialog*>(screens_shown()) != nullptr;
    }
    // Looks at the first child of the running scene and no further: the shop has to be the screen
    // itself, not something added after it. Null without a scene or without children.
    eng::Node* screens_shown() {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().at(0) : nullptr;
    }
};

TEST_F(AssetBarTest, BothBarsFollowEveryChangeOfTheAmounts) {
    AssetBar* bar = show(AssetBar::create(), eng::Vec2(100.f, 500.f));
    AssetBar2* bar2 = show(AssetBar2::create(), eng::Vec2(100.f, 400.f));
    ASSERT_TRUE(bar && bar2);
    // The starting amounts are read from the document, so the expectations below hold for any
    // starting balance.
    const int coins = GameDocument::getInstance()->getCoin();
    const int crystals = GameDocument::getInstance()->getCrystal();
    EXPECT_EQ(text(bar->getCoinItem()->getLabel()), std::to_string(coins));
    EXPECT_EQ(text(bar2->getCrystalItem()->getLabel()), std::to_string(crystals));
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 362.f);
    EXPECT_FLOAT_EQ(bar2->getContentSize().width, 320.f);

    user()->updateCoin(250, 0);
    // updateCrystal takes a difference: adding 7 - crystals leaves exactly 7, whatever the
    // document held.
    user()->updateCrystal(-crystals + 7, 0);
    EXPECT_EQ(text(bar->getCoinItem()->getLabel()), std::to_string(coins + 250));
    EXPECT_EQ(text(bar2->getCoinItem()->getLabel()), std::to_string(coins + 250));
    EXPECT_EQ(text(bar->getCrystalItem()->getLabel()), "7");
    EXPECT_EQ(text(bar2->getCrystalItem()->getLabel()), "7");
}

TEST_F(AssetBarTest, AnItemOfAnUnknownTypeHasNoIcon) {
    EXPECT_STREQ(getTypeIcon(AssetType::COIN), TexturesConst::ASSET_COIN_ICON);
    EXPECT_STREQ(getTypeIcon(AssetType::CRYSTAL), TexturesConst::ASSET_CRYSTAL_ICON);
    EXPECT_STREQ(getTypeIcon(AssetType(5)), "");
    // An unlisted type still yields a working item: the icon is null, but the label must exist and
    // take a value.
    AssetItem* item = AssetItem::create(AssetType(5));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getIcon(), nullptr);
    item->setValue(12);
    EXPECT_EQ(text(item->getLabel()), "12");
}

TEST_F(AssetBarTest, ThePlusButtonOpensTheShopUnlessDisabled) {
    AssetBar* bar = show(AssetBar::create());
    ASSERT_NE(bar->getAddButton(), nullptr);
    bar->setAddEnabled(false);
    EXPECT_FALSE(bar->getAddButton()->isVisible());
    // Both ways in are tried before the single check below: the tap on the hidden button and the
    // callback itself.
    app->tap(middleOf(bar->getAddButton()));
    bar->onAddCallback();  // even when called directly
    EXPECT_FALSE(shopShown());
    EXPECT_EQ(text(bar->getCoinItem()->getLabel()), std::to_string(GameDocument::getInstance()->getCoin()));

    bar->setAddEnabled(true);
    app->tap(middleOf(bar->getAddButton()));
    EXPECT_TRUE(shopShown());
}

TEST_F(AssetBarTest, TheHomeScreensPlusButtonOpensTheShop) {
    AssetBar2* bar = show(AssetBar2::create());
    app->tap(middleOf(bar->getCrystalItem()->getAddButton()));
    EXPECT_TRUE(shopShown());
}

TEST_F(AssetBarTest, LeavesNoListenerOrTextureBehind) {
    ResourceManager* rm = ResourceManager::getInstance();
    // Baselines from before the bars exist; the test asks for a return to these counts, not to
    // zero, as other holders may remain.
    const int textures = rm->getTextureCount(TexturesConst::ASSET_ADD_ICON);
    const int plates = rm->getTextureCount(TexturesConst::ASSET_CRYSTAL_ICON);
    AssetBar* bar = show(AssetBar::create());
    AssetBar2* bar2 = show(AssetBar2::create());
    // Shows that the bars really take textures; otherwise the equal counts after their removal
    // would prove nothing.
    EXPECT_GT(rm->getTextureCount(TexturesConst::ASSET_ADD_ICON), textures);
    bar->removeFromParent();
    bar2->removeFromParent();
    app->step(2);
    EXPECT_EQ(rm->getTextureCount(TexturesConst::ASSET_ADD_ICON), textures);
    EXPECT_EQ(rm->getTextureCount(TexturesConst::ASSET_CRYSTAL_ICON), plates);
    user()->updateCoin(1, 0);  // no listener of a gone bar runs
}

}  // namespace
