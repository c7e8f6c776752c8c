// The framed item widgets over the shipped tables: each kind with known and
// unknown ids, the quality frame's range, and the material slot's tap.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "Model/EquipDoc.h"
#include "common/GameResources.h"
#include "common/ResourceManager.h"
#include "common/TexturesConst.h"
#include "controllers/SkillController.h"
#include "engine/armature/Armature.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "ui/CommonFrame.h"

using widget_test::WidgetTest;

namespace {

// Lets the tests name a picture by the file its texture came from, so a check can say which icon a
// widget chose without comparing pixels.
class ItemFramesTest : public WidgetTest {
protected:
    // The file the sprite's texture was loaded from ("" for none).
    static std::string pictureOf(eng::Sprite* sprite) {
        // A null sprite and a sprite without a texture both give an empty string, so a missing
        // picture fails the comparison with a message instead of crashing the test.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getFilePath() : std::string();
    }
};

// In rows with iconShown false, picture and scale are fillers: the loop reads them only for a
// visible icon.
struct MaterialCase {
    const char* name;
    int id;
    bool iconShown;
    // Compared as a part of the loaded path, so a folder in front of the name does not matter.
    std::string picture;
    float scale;
};

// An id that cannot be drawn does not hide the item. It stays visible, reports the id it was given
// and shows its count; only the icon goes. Each row uses a new item, so an icon left by an earlier
// row cannot make a later one pass.
TEST_F(ItemFramesTest, MaterialItemShowsKnownIdsAndAnEmptyFrameForOthers) {
    const MaterialCase cases[] = {
        {"a material", 3101, true, GameResources::getMaterialIcon(3101), 1.f},
        {"coins", 10, true, TexturesConst::GOODS_ICON_103, 0.457f},
        {"crystals", 20, true, TexturesConst::GOODS_ICON_104, 0.457f},
        {"a material the tables lack", 3999, false, "", 1.f},
        {"an id of no kind", 15, false, "", 1.f},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialItem* item = MaterialItem::create();
        ASSERT_NE(item, nullptr);
        item->loadData(c.id, 7);
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->getId(), c.id);
        EXPECT_EQ(item->getIcon()->isVisible(), c.iconShown);
        if (c.iconShown) {
            EXPECT_NE(pictureOf(item->getIcon()).find(c.picture), std::string::npos) << pictureOf(item->getIcon());
            EXPECT_FLOAT_EQ(item->getIcon()->getScale(), c.scale);
        }
        EXPECT_EQ(text(item->getCountLabel()), "7");
        EXPECT_TRUE(item->getCountLabel()->isVisible());
    }
}

// Id 0 hides the item and leaves everything else alone: after loading 3101 with count 4 and then 0
// with count 9, the id is still 3101 and the label still "4". Code that reads getId() from a
// hidden item gets the previous material.
TEST_F(ItemFramesTest, MaterialItemOfIdZeroHidesAndKeepsTheRest) {
    MaterialItem* item = MaterialItem::create();
    item->loadData(3101, 4);
    item->loadData(0, 9);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->getId(), 3101);
    EXPECT_EQ(text(item->getCountLabel()), "4");
    // Set while the item is hidden and before the next load, so this also shows that loadData
    // keeps the pure setting and does not turn the count label back on.
    item->setPure(true);
    item->loadData(3102, 2);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->getIcon()->isVisible());
    EXPECT_FALSE(item->getCountLabel()->isVisible()) << "a pure item shows no count";
}

// A null levelText goes with the locked rows, where the level label is hidden and its text is not
// compared.
struct SkillCase {
    const char* name;
    // False hands loadData a null pointer in place of the record.
    bool hasRecord;
    int level;  // -1: the skill's maximum
    bool usable;
    bool locked;
    const char* levelText;
};

// The item is unlocked only with a record, a level above 0 and the usable flag together. Level 3
// with usable false is locked just like level 0 with usable true.
TEST_F(ItemFramesTest, SkillItemLevelsAndLocks) {
    const int skill = 111, form = 1111;
    // The maximum is looked up by the form id 1111, not by the skill id 111. Reading it from the
    // tables keeps the "Lv.MAX" row right when the tables change.
    const int maxLevel = SkillController::getInstance()->getMaxLevel(form);
    ASSERT_GT(maxLevel, 1) << "the shipped tables have no skill " << form;
    const SkillCase cases[] = {
        {"no record", false, 0, true, true, nullptr},
        {"not owned", true, 0, true, true, nullptr},
        {"owned, not usable", true, 3, false, true, nullptr},
        {"owned", true, 3, true, false, "Lv.3"},
        {"at its maximum", true, -1, true, false, "Lv.MAX"},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkillItem* item = SkillItem::create();
        ASSERT_NE(item, nullptr);
        EquipDoc doc{skill, c.level < 0 ? maxLevel : c.level, form, 1, 0, 0};
        item->loadData(c.hasRecord ? &doc : nullptr, c.usable);
        EXPECT_EQ(item->isLocked(), c.locked);
        EXPECT_EQ(item->getLockIcon()->isVisible(), c.locked);
        EXPECT_EQ(item->getLevelLabel()->isVisible(), !c.locked);
        // The icon depends on the record alone, so a skill at level 0 still shows its picture
        // behind the lock.
        EXPECT_EQ(item->getIcon()->isVisible(), c.hasRecord);
        if (c.levelText) {
            EXPECT_EQ(text(item->getLevelLabel()), c.levelText);
        }
        if (c.hasRecord) {
            EXPECT_EQ(item->getSkillId(), skill);
        }
    }
    // A form the tables do not know: the empty frame, locked.
    SkillItem* unknown = SkillItem::create();
    // Level 2 and usable would unlock a known skill, so the lock seen here can only come from the
    // form 9991.
    EquipDoc doc{999, 2, 9991, 1, 0, 0};
    unknown->loadData(&doc, true);
    EXPECT_FALSE(unknown->getIcon()->isVisible());
    EXPECT_TRUE(unknown->getLockIcon()->isVisible());
    // Selection does not depend on the lock or on having an icon.
    unknown->setSelect(true);
    EXPECT_TRUE(unknown->getSelectMark()->isVisible());
}

// The animation is tied to the shown element. The test follows it first by pointer, to see that it
// was kept, and later by name, to see that it was replaced.
TEST_F(ItemFramesTest, BowSoulItemRebuildsItsSoulOnlyWhenTheElementChanges) {
    BowSoulItem* item = BowSoulItem::create();
    ASSERT_NE(item, nullptr);
    user()->unlockEquip(12);
    item->loadData(11);
    ASSERT_TRUE(item->isVisible());
    eng::Armature* first = item->getSoul();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(item->isLocked()) << "a new bow has no soul yet";
    EXPECT_TRUE(item->getLockIcon()->isVisible());
    EXPECT_FALSE(item->getLevelLabel()->isVisible());
    // Remembered from the first load instead of being written as a number, to be compared once the
    // item has shown the arrow's soul and come back.
    const int element = item->getShownElement();
    item->loadData(11);
    EXPECT_EQ(item->getSoul(), first) << "same element, same animation";

    user()->unlockSoul(11);
    item->loadData(11);
    EXPECT_FALSE(item->isLocked());
    EXPECT_TRUE(item->getLevelLabel()->isVisible());
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. The level after "Lv." is left open.
    EXPECT_EQ(item->getLevelLabel()->getString().rfind("Lv.", 0), 0u);

    item->loadData(33);  // the arrow's soul
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getShownElement(), 0);
    EXPECT_EQ(item->getSoul()->getName(), "arrow_soul");
    // The way back matters too: the arrow's soul reports element 0, so returning to the bow has to
    // bring back its own animation. An element of 3, for example, would give "bow_soul_3".
    item->loadData(11);
    EXPECT_EQ(item->getShownElement(), element);
    EXPECT_EQ(item->getSoul()->getName(), "bow_soul_" + std::to_string(element));

    // Not a bow, and an id without a record: hidden.
    item->loadData(21);
    EXPECT_FALSE(item->isVisible());
    // Shown again by hand, so that the next check is about id 4242 and not about the hidden state
    // left by 21.
    item->setVisible(true);
    item->loadData(4242);
    EXPECT_FALSE(item->isVisible());
}

// Qualities outside 1 to 5 take the look of the nearer end: -3 and 0 give the gray frame, 9 the
// orange one. For elements outside the table the rows ask only that loading works, since no check
// here reads the element's picture.
TEST_F(ItemFramesTest, QualityFrameShowsTheNearestValidLookOutsideItsTable) {
    struct Case {
        int quality, element;
        const char* frame;
    } cases[] = {
        {1, 1, TexturesConst::ARCHERY_ITEM_FRAME_GRAY},   {3, 2, TexturesConst::ARCHERY_ITEM_FRAME_BLUE},
        {5, 4, TexturesConst::ARCHERY_ITEM_FRAME_ORANGE}, {0, 0, TexturesConst::ARCHERY_ITEM_FRAME_GRAY},
        {-3, -1, TexturesConst::ARCHERY_ITEM_FRAME_GRAY}, {9, 12, TexturesConst::ARCHERY_ITEM_FRAME_ORANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + "/" + std::to_string(c.element));
        QualityFrame* frame = QualityFrame::create();
        ASSERT_NE(frame, nullptr);
        frame->loadData(c.quality, c.element);
        EXPECT_NE(pictureOf(frame->getQualityFrame()).find(c.frame), std::string::npos)
            << pictureOf(frame->getQualityFrame());
        // The value is kept as it was given: 9 is drawn as orange but still reads back as 9.
        EXPECT_EQ(frame->getShownQuality(), c.quality);
    }
    // The same values again reload nothing.
    QualityFrame* frame = QualityFrame::create();
    frame->loadData(2, 3);
    eng::SpriteFrame* shown = frame->getQualityFrame()->getSpriteFrame();
    frame->getQualityFrame()->setSpriteFrame(shown);
    frame->loadData(2, 3);
    EXPECT_EQ(frame->getQualityFrame()->getSpriteFrame(), shown);
    // Takes effect at once on a loaded frame, without another loadData.
    frame->setPure(true);
    EXPECT_FALSE(frame->getElementIcon()->isVisible());
}

// The slot clears itself first and calls back second, so a handler must use the id it is passed:
// getId() already returns 0 by then.
TEST_F(ItemFramesTest, MaterialShowItemEmptiesItselfBeforeReporting) {
    MaterialShowItem* item = show(MaterialShowItem::create());
    // Starting at -1 tells "never called" apart from the 0 of a slot that was emptied before the
    // call.
    int reported = -1, idWhenReported = -1;
    item->setCallback([&](int id) {
        reported = id;
        idWhenReported = item->getId();
    });
    app->tap(middleOf(item));
    EXPECT_EQ(reported, -1) << "an empty slot reports nothing";

    item->loadData(3201);
    EXPECT_TRUE(item->getIcon()->isVisible());
    app->tap(middleOf(item));
    EXPECT_EQ(reported, 3201);
    EXPECT_EQ(idWhenReported, 0);
    EXPECT_FALSE(item->getIcon()->isVisible());
}

// The counts are compared with those taken at the start, not with zero, since something else may
// hold the same pictures.
TEST_F(ItemFramesTest, FramesGiveBackTheirTextures) {
    ResourceManager* rm = ResourceManager::getInstance();
    const int frames = rm->getTextureCount(TexturesConst::COMMON_FRAME);
    const int quality = rm->getTextureCount(TexturesConst::BIG_FRAME);
    {
        eng::Node* holder = show(eng::Node::create());
        MaterialItem* item = MaterialItem::create();
        item->loadData(3101, 2);
        holder->addChild(item);
        holder->addChild(SkillItem::create());
        holder->addChild(BowSoulItem::create());
        holder->addChild(QualityFrame::create());
        holder->addChild(MarkNewNode::create());
        holder->addChild(MaterialShowItem::create());
        // Shows that the widgets really raised the count; without this, the equality at the end
        // would also hold if they had loaded nothing.
        EXPECT_GT(rm->getTextureCount(TexturesConst::COMMON_FRAME), frames);
        holder->removeFromParent();
    }
    // Nodes from create() are still held by the autorelease pool until frames pass, so the counts
    // are read only after stepping.
    app->step(2);
    EXPECT_EQ(rm->getTextureCount(TexturesConst::COMMON_FRAME), frames);
    EXPECT_EQ(rm->getTextureCount(TexturesConst::BIG_FRAME), quality);
}

}  // namespace
