// The level-up, item-show and unlock popups over the shipped tables: what
// each shows, how each closes, and several of them opening one after another.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "Model/GameDocument.h"
#include "common/GameResources.h"
#include "common/TexturesConst.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryDialog.h"
#include "ui/RewardPopups.h"

using widget_test::WidgetTest;

namespace {

// Frames for a popup to finish opening or closing, a third of a second at 60 frames a second.
constexpr int OPEN_FRAMES = 20;

class RewardPopupsTest : public WidgetTest {
protected:
    // The path is matched as a substring, so the texture's own path may carry a directory in front
    // of the expected name. A null or hidden sprite, or one without a texture, counts as not
    // shown.
    static bool shows(eng::Sprite* sprite, const std::string& path) {
        return sprite && sprite->isVisible() && sprite->getTexture() &&
               sprite->getTexture()->getFilePath().find(path) != std::string::npos;
    }
    // False for a popup that is still waiting its turn as well as for one that has closed, since
    // neither has a parent.
    static bool onScreen(eng::Node* popup) { return popup->getParent() != nullptr; }
};

TEST_F(RewardPopupsTest, LevelupPopupShowsEachKindOfReward) {
    // The stamina rows expect the plate to show the maximum less the reward, with the reward
    // beside it: a maximum of 20 and a reward of 1 would read "19" and "+1". Index 0 is the normal
    // stamina and 1 the battle stamina.
    const int maxThews = GameDocument::getInstance()->getPlayerSaver()->getThewSaver()->getMaxCount(0);
    const int maxBattle = GameDocument::getInstance()->getPlayerSaver()->getThewSaver()->getMaxCount(1);
    struct Case {
        const char* name;
        int type, count;
        std::string picture;
        std::string plate;
        // Null means that the popup must have no gain label at all, not just a hidden one.
        const char* gain;
    } cases[] = {
        {"coins", 0, 50, TexturesConst::GOODS_ICON_105, "50", nullptr},
        {"crystals", 1, 3, TexturesConst::GOODS_ICON_106, "3", nullptr},
        {"a negative type counts as crystals", -2, 3, TexturesConst::GOODS_ICON_106, "3", nullptr},
        {"stamina", 11, 1, TexturesConst::THEW_ICON_NORMAL, std::to_string(maxThews - 1), "+1"},
        {"battle stamina", 12, 2, TexturesConst::THEW_ICON_BATTLE, std::to_string(maxBattle - 2), "+2"},
        {"a material", 3101, 2, GameResources::getMaterialIcon(3101), "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These popups are not added to a scene, so create alone has to build the whole content.
        LevelupPopup* popup = LevelupPopup::create(c.type, c.count);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(shows(popup->getPicture(), c.picture));
        EXPECT_EQ(text(popup->getPlateLabel()), c.plate);
        if (c.gain) {
            ASSERT_NE(popup->getGainLabel(), nullptr);
            EXPECT_EQ(text(popup->getGainLabel()), c.gain);
            EXPECT_EQ(popup->getGainLabel()->getColor(), eng::Color3B(0, 255, 0));
        } else {
            EXPECT_EQ(popup->getGainLabel(), nullptr);
        }
    }
    // A reward the tables do not know: an empty frame with its count.
    LevelupPopup* unknown = LevelupPopup::create(3999, 4);
    ASSERT_NE(unknown, nullptr);
    // The picture sprite exists even without a known reward; it is only hidden.
    EXPECT_FALSE(unknown->getPicture()->isVisible());
    EXPECT_EQ(text(unknown->getPlateLabel()), "4");
}

TEST_F(RewardPopupsTest, EachLevelupOkRemovesOnlyItsOwnPopup) {
    eng::Node* result = show(eng::Node::create(), eng::Vec2::ZERO);
    result->setContentSize(eng::Size(1024.f, 614.f));
    LevelupPopup* first = LevelupPopup::create(0, 50);
    LevelupPopup* second = LevelupPopup::create(1, 3);
    for (LevelupPopup* p : {first, second}) {
        // Added straight to the node and not through SceneManager, which would open them one after
        // another; here both have to be up at once.
        result->addChild(p);
        p->setPosition(512.f, 307.f);
    }
    app->step(2);
    // Both popups sit at the same spot, so the one added last lies on top and is closed first.
    app->tap(middleOf(second->getOkButton()));
    // Checked without stepping frames: OK removes the popup as the tap is handled.
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), result);
    app->tap(middleOf(first->getOkButton()));
    EXPECT_EQ(result->getChildrenCount(), 0u);
}

TEST_F(RewardPopupsTest, ItemShowPopupClosesOnlyAfterItsFirstSecond) {
    ItemShowPopup* popup = ItemShowPopup::create(3101, 5);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getCountLabel()), "5");
    EXPECT_TRUE(shows(popup->getPicture(), GameResources::getMaterialIcon(3101)));
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(30);  // half a second
    app->tap(eng::Vec2(512.f, 307.f));
    app->step(OPEN_FRAMES);
    // 50 frames have passed, still short of a second, and the early tap has closed nothing.
    EXPECT_TRUE(onScreen(popup));
    // Brings the total to 90 frames, a second and a half, so the lock must be over.
    app->step(40);
    EXPECT_TRUE(popup->isCloseAllowed());
    app->tap(eng::Vec2(100.f, 100.f));  // anywhere
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(onScreen(popup));
}

TEST_F(RewardPopupsTest, UnlockOfTheFirstTurretStartsTheArcheryTutorialOnlyThere) {
    // Not on the archery dialog: nothing more than the close.
    UnlockPopup* popup = UnlockPopup::create(21);
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->getItemNode()->getChildrenCount(), 1u) << "the turret on its pedestal";
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(OPEN_FRAMES);
    app->tap(middleOf(popup->getOkButton()));
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(onScreen(popup));

    // The dialog has to be the running scene, because the tutorial depends on where the popup is
    // closed.
    ArcheryDialog* dialog = ArcheryDialog::create(0);
    SceneManager::getInstance()->runWithScene(dialog, SceneManager::TRANSITION_NONE);
    app->step(2);
    // Both rounds share one dialog, so the order matters: once 21 has set the tutorial flag, a
    // round with 11 could no longer show that it leaves the flag alone.
    for (int equip : {11, 21}) {
        SCOPED_TRACE(equip);
        UnlockPopup* unlock = UnlockPopup::create(equip);
        SceneManager::getInstance()->addPopup(unlock, false);
        app->step(OPEN_FRAMES);
        app->tap(middleOf(unlock->getOkButton()));
        unlock->onOkCallback();  // while it closes: nothing
        app->step(OPEN_FRAMES);
        EXPECT_EQ(dialog->hasShownTutorial(), equip == 21);
    }
    // An equipment without a record: an empty picture, still closable.
    UnlockPopup* unknown = UnlockPopup::create(4242);
    ASSERT_NE(unknown, nullptr);
    // No record means no children at all, where the turret above has more than one.
    EXPECT_EQ(unknown->getItemNode()->getChildrenCount(), 0u);
}

TEST_F(RewardPopupsTest, SeveralDuePopupsOpenOneAfterAnother) {
    ItemShowPopup* item = ItemShowPopup::create(3101, 2);
    UnlockPopup* bow = UnlockPopup::create(12);
    UnlockPopup* turret = UnlockPopup::create(21);
    // Queued within one frame, and the order of adding is the order of opening. The casts give the
    // braced list a single element type, without which the loop does not compile.
    for (eng::Node* p : {static_cast<eng::Node*>(item), static_cast<eng::Node*>(bow), static_cast<eng::Node*>(turret)})
        SceneManager::getInstance()->addPopup(p, false);
    app->step(OPEN_FRAMES);
    EXPECT_TRUE(onScreen(item));
    EXPECT_FALSE(onScreen(bow));
    EXPECT_FALSE(onScreen(turret));
    // With the 20 frames before it this makes 80, past the first second in which the item popup
    // refuses to close.
    app->step(60);
    app->tap(eng::Vec2(512.f, 307.f));
    // These frames cover both the closing of one popup and the opening of the next.
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(onScreen(item));
    EXPECT_TRUE(onScreen(bow));
    EXPECT_FALSE(onScreen(turret));
    app->tap(middleOf(bow->getOkButton()));
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(onScreen(bow));
    EXPECT_TRUE(onScreen(turret));
    app->tap(middleOf(turret->getOkButton()));
    app->step(OPEN_FRAMES);
    EXPECT_FALSE(onScreen(turret));
}

}  // namespace
