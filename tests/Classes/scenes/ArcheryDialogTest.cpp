// The archery dialog on the shipped game, driven by touch: its tabs and
// card columns, the slot strips, the info panel's rows and buttons, the skill
// and material panels, the fight road with and without stamina, and the
// unlock popups on entering.
#include "ui/ArcheryDialog.h"

#include <cmath>
#include <string>
#include <vector>

#include "Base/LabelEx.h"
#include "Classes/scenes/HomeFixture.h"
#include "Model/BattleModel.h"
#include "Model/EquipDoc.h"
#include "Model/PlayerModel.h"
#include "Model/PlayerSaver.h"
#include "Model/PlayerThewSaver.h"
#include "Model/UserModel.h"
#include "Shader/ShaderProgramManager.h"
#include "battle/LoadingScene.h"
#include "common/GameResources.h"
#include "common/Screen.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "config/ProjectShowConfig.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "controllers/GiftpackController.h"
#include "controllers/SkillController.h"
#include "controllers/UserDataManager.h"
#include "engine/armature/Armature.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/render/Program.h"
#include "sprite/weapon/BowSprite.h"
#include "ui/ArcheryChooseNode.h"
#include "ui/ArcheryInfoPanel.h"
#include "ui/ArcheryRoads.h"
#include "ui/ArcherySkillPanel.h"
#include "ui/CommonFrame.h"
#include "ui/GiftpackPopups.h"
#include "ui/MaterialPanel.h"
#include "ui/RewardPopups.h"
#include "ui/ThewPopup.h"
#include "ui/ToarstView.h"
#include "utils/SecurityUtil.h"

namespace {

// Both accessors look their object up on every call instead of keeping a pointer, so a test sees
// whichever document and manager are current at that moment.
PlayerThewSaver* thews() { return GameDocument::getInstance()->getPlayerSaver()->getThewSaver(); }
UserDataManager* data() { return UserDataManager::getInstance(); }

// Looks at the scene's direct children only, so a popup nested deeper is not counted. The result
// keeps the order of the child list and is empty when nothing of the type is up; the pointers are
// borrowed from the scene.
template <class T>
std::vector<T*> popupsOf(eng::Scene* scene) {
    std::vector<T*> found;
    for (eng::Node* child : scene->getChildren())
        if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
    return found;
}

// The size test has to come first: without it the subtraction would wrap around for a path shorter
// than its tail. With "a/b.png" and "b.png" it compares the 5 characters from index 7 - 5 = 2.
bool endsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}
// A missing sprite or a sprite without a texture gives an empty path, so a comparison against a
// real file name fails as an expectation instead of crashing the test.
std::string pictureOf(eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getFilePath() : std::string();
}

// A node's box in world space.
eng::Rect worldBox(eng::Node* node) {
    // Two opposite corners are converted and then sorted by min and fabs, so a mirrored node still
    // gives a positive size: corners (30, 10) and (10, 40) become origin (10, 10), size 20 by 30.
    // For a rotated node this is the box of one diagonal, not the full bounds.
    const eng::Size s = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0.f, 0.f));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(s.width, s.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}
// Edges are inclusive: a box that touches the border of the outer one, or equals it, still counts
// as inside.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// The ids come in the column's own order, so comparing the result with a list checks the sorting
// as well as the contents.
std::vector<int> cardIds(ArcheryDialog* dialog) {
    std::vector<int> ids;
    for (ArcheryChooseItem* card : dialog->getInfoPanel()->getChooseNode()->getItems()) ids.push_back(card->getEquipId());
    return ids;
}

// Fixture for the dialog's tests. A test prepares the document and the replaced roads first, then
// calls openArchery, and steps the app by hand, so time passes in frames the test chooses.
class ArcheryTest : public home_test::HomeTest {
protected:
    // The game's programs, linked headless as the launch links them: the
    // locked cards are drawn grey by one of them.
    void SetUp() override {
        HomeTest::SetUp();
        // Reset before linking, so that each test starts from freshly linked programs whatever the
        // previous one left.
        ShaderProgramManager::getInstance()->resetForTests();
        ShaderProgramManager::getInstance()->link();
    }
    void TearDown() override {
        // Tests put lambdas into the roads that capture their local variables by reference. Those
        // locals are gone once the test body returns, so the roads must be put back before
        // anything else can call them.
        ArcheryRoads::reset();
        HomeTest::TearDown();
        // The programs are dropped last, after the base class has done its own teardown, which
        // mirrors the order in SetUp.
        ShaderProgramManager::getInstance()->resetForTests();
    }
    // The dialog at a stage, the entering tutorials marked as seen and the
    // new equipment's unlock popups, the packs' offers and the turntable as
    // shown unless asked for.
    ArcheryDialog* openArchery(int stage = 10, bool unlockPopups = false, bool packOffers = false) {
        // The stage is written before the screen opens because the slots that are open depend on
        // it: the tests see one bow slot at stage 10 and both at stage 101.
        doc()->setStageId(stage);
        if (!packOffers) home_test::markEnteringOffersSeen();
        for (int group : {5, 6, 7, 8, 10, 12}) doc()->getNewbieSaver()->seeTutorial(group);
        // Status 1 marks the popup as already shown. The loop covers the records that exist at
        // this moment, so a test that unlocks a piece without wanting its popup must do so before
        // calling openArchery.
        if (!unlockPopups)
            for (const auto& [id, record] : doc()->getEquips()) doc()->getNewbieSaver()->setEquipUnlockStatus(id, 1);
        // This sets the battle model up for the plain stage fight. A versus test therefore has to
        // call initBattleInfo again after openArchery, or its choice would be overwritten here.
        BattleModel::getInstance()->initBattleInfo(stage, 0, 0);
        SceneManager::getInstance()->slideToEquipScene(SceneManager::TRANSITION_NONE);
        app->step(40);  // past the entering touch block of the tutorial stages
        // Null when some other layer is on top, for instance when the slide did not reach the
        // dialog.
        return dynamic_cast<ArcheryDialog*>(screens_test::shownLayer());
    }
    void tapNode(eng::Node* node) { app->tap(centreOf(node)); }
    void tapTab(ArcheryDialog* dialog, int tab) { tapNode(dialog->getTab(tab)); }
    // Searches the cards of the tab now shown. A piece that belongs to another tab gives null, so
    // the right tab has to be open first.
    ArcheryChooseItem* card(ArcheryDialog* dialog, int id) {
        for (ArcheryChooseItem* c : dialog->getInfoPanel()->getChooseNode()->getItems())
            if (c->getEquipId() == id) return c;
        return nullptr;
    }
};

// Walks through the four tabs and back: each equipment tab fills the same info panel with its own
// cards, while the fourth swaps that panel for the material panel.
TEST_F(ArcheryTest, TabsShowTheirCardsInOrderAndRememberTheChosenCard) {
    ArcheryDialog* dialog = openArchery();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSelectedTab(), 0);
    EXPECT_TRUE(dialog->getTab(0)->isSelectedLook());
    EXPECT_EQ(cardIds(dialog), (std::vector<int>{11, 12, 13, 14}));
    // The first load picks the bow in slot 0.
    EXPECT_EQ(dialog->getInfoPanel()->getSelectedId(), 11);
    EXPECT_TRUE(card(dialog, 11)->isEquipped());
    // The material panel does not exist until its tab is first opened, hence null here.
    EXPECT_EQ(dialog->getMaterialPanel(), nullptr);

    tapTab(dialog, 1);
    EXPECT_EQ(dialog->getSelectedTab(), 1);
    EXPECT_FALSE(dialog->getTab(0)->isSelectedLook());
    EXPECT_EQ(cardIds(dialog), (std::vector<int>{21, 22, 23, 24}));
    tapTab(dialog, 2);
    EXPECT_EQ(cardIds(dialog), (std::vector<int>{33, 32, 31})) << "research in descending order";
    // Research cards have their own scales; 33 is turned.
    EXPECT_FLOAT_EQ(card(dialog, 31)->getIcon()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(card(dialog, 32)->getIcon()->getScale(), 0.65f);
    EXPECT_FLOAT_EQ(card(dialog, 33)->getIcon()->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(card(dialog, 33)->getIcon()->getRotation(), 55.f);

    tapTab(dialog, 3);
    MaterialPanel* materials = dialog->getMaterialPanel();
    ASSERT_NE(materials, nullptr) << "made on first use";
    EXPECT_TRUE(materials->isVisible());
    EXPECT_FALSE(dialog->getInfoPanel()->isVisible());
    // The two panels take turns in the same place, so they are expected to have the same size.
    EXPECT_EQ(materials->getContentSize(), dialog->getInfoPanel()->getContentSize());

    tapTab(dialog, 0);
    EXPECT_FALSE(materials->isVisible());
    EXPECT_TRUE(dialog->getInfoPanel()->isVisible());
    tapNode(card(dialog, 13));
    EXPECT_EQ(dialog->getInfoPanel()->getSelectedId(), 13);
    // Going to another tab and back must not fall back to the equipped bow: card 13 is index 2 of
    // 11, 12, 13, 14, and both the index and the id have to survive.
    tapTab(dialog, 1);
    tapTab(dialog, 0);
    EXPECT_EQ(dialog->getInfoPanel()->getChooseNode()->getSelectedIndex(), 2);
    EXPECT_EQ(dialog->getInfoPanel()->getSelectedId(), 13);
    tapTab(dialog, 3);
    EXPECT_EQ(dialog->getMaterialPanel(), materials) << "made once";
}

TEST_F(ArcheryTest, ALevelZeroPieceIsGreyAndLockedAndNamesItsUnlockStage) {
    ArcheryDialog* dialog = openArchery();
    ArcheryChooseItem* locked = card(dialog, 12);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->isGrey());
    EXPECT_TRUE(locked->isLocked());
    EXPECT_FALSE(card(dialog, 11)->isGrey());
    EXPECT_FALSE(card(dialog, 11)->isLocked());
    ArcheryInfoPanel* info = dialog->getInfoPanel();
    // The dialog opens on bow 11, which is owned, so the unlock text stays hidden until a locked
    // card is tapped.
    EXPECT_FALSE(info->getLockLabel()->isVisible());

    tapNode(locked);
    EXPECT_TRUE(locked->isSelected());
    EXPECT_FALSE(card(dialog, 11)->isSelected());
    EXPECT_TRUE(info->getLockLabel()->isVisible());
    const std::string lock = info->getLockLabel()->getString();
    // Only the stage number is looked for, so the check does not depend on the wording around it.
    EXPECT_NE(lock.find("20"), std::string::npos) << lock;
    // The plate reads level 1 even though the piece's own level is still zero.
    EXPECT_EQ(info->getLevelLabel()->getString(), "Lv.1");
    EXPECT_FALSE(info->getEquipButton()->isVisible());
    EXPECT_FALSE(info->getUpgradeButton()->isVisible());

    // A locked turret's longer text wraps inside the panel.
    tapTab(dialog, 1);
    // No card is tapped here: the piece the tab chooses by itself is a locked one, so the label
    // must already show.
    ASSERT_TRUE(info->getLockLabel()->isVisible());
    EXPECT_TRUE(card(dialog, 21)->isGrey());
    EXPECT_TRUE(inside(worldBox(info->getLockLabel()), worldBox(info)));
}

// Bows are shown by the battle's bow picture on the cards and in the
// showcase; the showcase shows one layer per type, under the level plate,
// and an upgrade adds its particles and a flash from twice as bright back to
// exactly normal.
TEST_F(ArcheryTest, TheShowcaseShowsThePieceOnItsLayerAndFlashesBackToNormal) {
    ArcheryDialog* dialog = openArchery();
    ArcheryInfoPanel* info = dialog->getInfoPanel();
    ArcheryShowItem* show = info->getShowItem();
    // The picture is found through the record's evo_id and not through the equipment id 11, so it
    // follows the piece's current form.
    const int model = EquipController::getInstance()->getModelId(data()->getEquipDoc(11)->evo_id);
    ArcheryChooseItem* bowCard = card(dialog, 11);
    EXPECT_TRUE(bowCard->getBowSprite()->isVisible());
    EXPECT_FALSE(bowCard->getIcon()->isVisible());
    EXPECT_EQ(bowCard->getBowSprite()->getModelId(), model);
    EXPECT_TRUE(show->getBowLayer()->isVisible());
    EXPECT_FALSE(show->getTurretLayer()->isVisible());
    EXPECT_FALSE(show->getResearchLayer()->isVisible());
    EXPECT_EQ(show->getBowSprite()->getModelId(), model);
    ASSERT_NE(show->getBrightState(), nullptr);
    // The sprite must draw with the very state object that the flash changes; with a different
    // one, brightVar would change and nothing would be seen.
    EXPECT_EQ(show->getBowSprite()->getSprite()->getProgramState(), show->getBrightState());
    EXPECT_FLOAT_EQ(show->getBrightState()->getUniformFloat("brightVar"), 1.f);
    EXPECT_LT(show->getLocalZOrder(), info->getLevelLabel()->getParent()->getLocalZOrder());

    ASSERT_NE(show->getMagicParticles(), nullptr);
    // The magic particles are there from the start, while the upgrade particles are created by the
    // effect and are null before it.
    EXPECT_EQ(show->getUpgradeParticles(), nullptr);
    show->startUpgradeEffect();
    EXPECT_NE(show->getUpgradeParticles(), nullptr);
    // One frame in, the value has already left its starting point of 2 but has not come back to 1,
    // so both bounds are strict.
    app->step(1);
    const float flashing = show->getBrightState()->getUniformFloat("brightVar");
    EXPECT_GT(flashing, 1.f);
    EXPECT_LT(flashing, 2.f);
    // Sixty more frames cover the rest of the flash. Afterwards the value has to be 1 again, since
    // a remainder would leave the piece slightly too bright.
    app->step(60);
    EXPECT_FALSE(show->isBrightening());
    EXPECT_FLOAT_EQ(show->getBrightState()->getUniformFloat("brightVar"), 1.f);

    // Pairs a tab with the one layer it may show. The inner loop then tests all three layers, so a
    // layer left visible from the previous tab is caught too.
    struct Case {
        int tab;
        eng::Node* shown;
    } cases[] = {{1, show->getTurretLayer()}, {2, show->getResearchLayer()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tapTab(dialog, c.tab);
        for (eng::Node* layer : {show->getBowLayer(), show->getTurretLayer(), show->getResearchLayer()})
            EXPECT_EQ(layer->isVisible(), layer == c.shown);
    }
    // The loop ended on tab 2, so the research layer is still the one on show.
    EXPECT_FLOAT_EQ(show->getResearchSprite()->getRotation(), 55.f) << "research 33 is turned";
}

TEST_F(ArcheryTest, EquippingWritesTheChosenSlotAndDisablesTheButton) {
    // Unlocked before the dialog opens, so card 12 can be equipped and openArchery also marks its
    // unlock popup as shown.
    data()->unlockEquip(12);
    ArcheryDialog* dialog = openArchery(101);  // both bow slots open
    ArcheryEquipGroup* bows = dialog->getBowGroup();
    ArcheryInfoPanel* info = dialog->getInfoPanel();
    // The bow in slot 0 cannot be equipped again.
    EXPECT_TRUE(info->getEquipButton()->isVisible());
    // The button stays visible but disabled, because the chosen card is already in the chosen
    // slot.
    EXPECT_FALSE(info->getEquipButton()->isEnabled());

    // The slot is picked first and the card second: equipping writes to the selected slot, here
    // slot 1 of the bows.
    tapNode(bows->getItem(1));
    EXPECT_EQ(bows->getSelectedIdx(), 1);
    EXPECT_EQ(UserModel::getInstance()->getEquipIdx(1), 1);
    tapNode(card(dialog, 12));
    ASSERT_TRUE(info->getEquipButton()->isEnabled());
    // Kept to compare with the picture after equipping, which shows that the strip was redrawn and
    // not just the document written.
    const std::string before = pictureOf(bows->getPicture(1));
    tapNode(info->getEquipButton());
    // The slot is the first argument and the type the second. Slot 1 takes bow 12 and slot 0 must
    // still hold bow 11, so the write touched one slot only.
    EXPECT_EQ(doc()->getPositionEquip(1, 1), 12);
    EXPECT_EQ(doc()->getPositionEquip(0, 1), 11);
    EXPECT_FALSE(info->getEquipButton()->isEnabled());
    EXPECT_TRUE(card(dialog, 12)->isEquipped());
    EXPECT_NE(pictureOf(bows->getPicture(1)), before) << "the strip redrew";
    

    // Research never offers the equip button.
    tapTab(dialog, 2);
    // The showcase has a research piece chosen now, and the button is hidden altogether instead of
    // merely disabled.
    EXPECT_FALSE(info->getEquipButton()->isVisible());
}

// At stage 10 the second bow slot is still closed. A tap on it answers with a toast, and neither
// the strip nor the user model may move off slot 0.
TEST_F(ArcheryTest, ALockedSlotExplainsItselfAndKeepsTheSelection) {
    ArcheryDialog* dialog = openArchery(10);
    ArcheryEquipGroup* bows = dialog->getBowGroup();
    EXPECT_TRUE(bows->isSlotLockShown(1));
    EXPECT_FALSE(bows->isSlotLockShown(0));
    tapNode(bows->getItem(1));
    EXPECT_EQ(bows->getSelectedIdx(), 0);
    EXPECT_EQ(UserModel::getInstance()->getEquipIdx(1), 0);
    auto toasts = popupsOf<ToarstView>(screens_test::shownScene());
    EXPECT_FALSE(toasts.empty());
    // The strip has two slots, so asking for index 2 gives null and not some other item.
    EXPECT_EQ(bows->getItem(2), nullptr);
}

// The slot picture is the piece's current form; a slot naming a piece
// without a record shows the empty slot.
TEST_F(ArcheryTest, SlotPicturesFollowTheEvolutionIdAndAMissingRecordShowsEmpty) {
    ArcheryDialog* dialog = openArchery(101);
    EquipDoc* bow = data()->getEquipDoc(11);
    ASSERT_NE(bow, nullptr);
    // The expected path is built from the record's evo_id in the way the strip should build it, so
    // the test holds whatever form the bow has.
    const std::string expected =
        GameResources::getWeaponIcon(1, EquipController::getInstance()->getModelId(bow->evo_id));
    EXPECT_TRUE(endsWith(pictureOf(dialog->getBowGroup()->getPicture(0)), expected));
    // At stage 101 this slot is open but holds nothing, so it shows the empty bow background. The
    // turret strip has a background picture of its own.
    EXPECT_TRUE(endsWith(pictureOf(dialog->getBowGroup()->getPicture(1)), TexturesConst::EQUIP_ITEM_BOW_BG));
    EXPECT_TRUE(endsWith(pictureOf(dialog->getTurretGroup()->getPicture(0)), TexturesConst::EQUIP_ITEM_TURRET_BG));
    // An empty slot's picture stays inside its frame.
    for (ArcheryEquipGroup* group : {dialog->getBowGroup(), dialog->getTurretGroup()})
        EXPECT_TRUE(inside(worldBox(group->getPicture(1)), worldBox(group->getItem(1))));

    doc()->setPositionEquip(1, 1, 4242);  // no such piece
    // The line above writes straight into the document, so the update for type 1 is called by hand
    // before the open strip is looked at again.
    data()->updateWeaponEquipped(1);
    EXPECT_TRUE(endsWith(pictureOf(dialog->getBowGroup()->getPicture(1)), TexturesConst::EQUIP_ITEM_BOW_BG));
}

// Bows and turrets fill two rows, research one; the rest stay hidden.
TEST_F(ArcheryTest, AttributeRowsShowThoseThePieceHas) {
    ArcheryDialog* dialog = openArchery();
    ArcheryInfoPanel* info = dialog->getInfoPanel();
    // Rows below the given count must be visible and the others hidden, so with one research row,
    // row 0 shows and the remaining ones do not.
    struct Case {
        int tab;
        int rows;
    } cases[] = {{0, 2}, {1, 2}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tapTab(dialog, c.tab);
        for (int i = 0; i < ArcheryInfoPanel::ROWS; ++i) {
            EXPECT_EQ(info->getRow(i)->isVisible(), i < c.rows) << i;
            if (i >= c.rows) continue;
            // A row that shows must have been given its own title and figures; either of these two
            // texts would mean it was never filled.
            EXPECT_NE(info->getRowName(i), "DAM:");
            EXPECT_NE(info->getRowValue(i), "90000:90000");
            // A bar may reach at most the width of its background less 2, so 98 on a background of
            // 100. The small extra term only absorbs float rounding.
            EXPECT_LE(info->getRowBarWidth(i), info->getRowBarBackgroundWidth(i) - 2.f + 1e-3f);
        }
    }
}

TEST_F(ArcheryTest, TheUpgradeButtonTakesItsRoad) {
    std::vector<int> upgrades, research;
    // The replaced roads record the ids instead of opening a popup, so the dialog stays on top and
    // the next tap still reaches it.
    ArcheryRoads::openUpgrade = [&](int id) { upgrades.push_back(id); };
    ArcheryRoads::openResearchUpgrade = [&](int id) { research.push_back(id); };
    ArcheryDialog* dialog = openArchery();
    ArcheryInfoPanel* info = dialog->getInfoPanel();
    ASSERT_TRUE(info->getUpgradeButton()->isVisible());
    tapNode(info->getUpgradeButton());
    // Comparing the whole vector checks both the id and that one tap made exactly one call.
    EXPECT_EQ(upgrades, std::vector<int>{11});
    tapTab(dialog, 2);
    tapNode(info->getUpgradeButton());
    // Research goes down its own road. The id is 33 because that is the card the tab chooses by
    // itself.
    EXPECT_EQ(research, std::vector<int>{33});
}

TEST_F(ArcheryTest, TheSkillPanelDescribesAnOwnedALockedAndAMaxedSkill) {
    const ProjectShowConfigItem* row = ProjectShowConfig::getConfig()->getItemByConfigId(11);
    ASSERT_NE(row, nullptr);
    // Unlocking the first skill beforehand makes sure the search below finds an owned one.
    data()->skillUnlock(row->getSkill1());
    ArcheryDialog* dialog = openArchery();
    ArcherySkillPanel* panel = dialog->getInfoPanel()->getSkillPanel();
    // With -1 no skill is chosen, and the panel describes the equipment itself.
    EXPECT_EQ(panel->getChosenIndex(), -1);
    EXPECT_EQ(panel->getVisibleStrip(), ArcherySkillPanel::STRIP_EQUIP);
    // Equipment names are keyed by id times ten plus the form, so bow 11 in form 1 is 11 * 10 + 1
    // = 111.
    EXPECT_EQ(panel->getName(), StringManager::getInstance()->getEquipName(111));
    EXPECT_EQ(panel->getMaxLevelText(), "20");

    const ProjectShowConfigItem* show = ProjectShowConfig::getConfig()->getItemByConfigId(11);
    ASSERT_NE(show, nullptr);
    const int skills[3] = {show->getSkill1(), show->getSkill2(), show->getSkill3()};
    // Both are positions on the panel, not skill ids, and -1 means none was found. A skill without
    // a record is skipped, since it has no level to judge by.
    int owned = -1, locked = -1;
    for (int k = 0; k < 3; ++k) {
        EquipDoc* r = data()->getSkillDoc(skills[k]);
        if (!r) continue;
        if (r->level > 0 && owned < 0) owned = k;
        if (r->level == 0 && locked < 0) locked = k;
    }
    ASSERT_GE(owned, 0);
    ASSERT_GE(locked, 0);

    // Choosing a skill changes what the panel describes: the name and highest level are now the
    // skill's, found through its evo_id.
    tapNode(panel->getItem(owned));
    EXPECT_EQ(panel->getChosenIndex(), owned);
    EquipDoc* r = data()->getSkillDoc(skills[owned]);
    EXPECT_EQ(panel->getName(), StringManager::getInstance()->getSkillName(r->evo_id));
    EXPECT_TRUE(panel->getUpgradeButton()->isVisible());
    EXPECT_FALSE(panel->getNeedButton()->isVisible());
    EXPECT_EQ(panel->getUpgradeText(), StringManager::getInstance()->getString(TextDefine::EQUIP_UPGRADE));
    EXPECT_EQ(panel->getMaxLevelText(), std::to_string(SkillController::getInstance()->getMaxLevel(r->evo_id)));

    // For a locked skill the two buttons change places, and the need button has to carry some text
    // saying what is missing.
    tapNode(panel->getItem(locked));
    EXPECT_FALSE(panel->getUpgradeButton()->isVisible());
    EXPECT_TRUE(panel->getNeedButton()->isVisible());
    EXPECT_FALSE(panel->getNeedText().empty());
}

// A skill at its highest level: without an evolution no button; with one
// the need button names the equipment form and level it waits for, and once
// the equipment has them the button reads the evolve text.
TEST_F(ArcheryTest, TheSkillPanelDescribesAMaxedSkill) {
    ArcheryDialog* dialog = openArchery();
    ArcherySkillPanel* panel = dialog->getInfoPanel()->getSkillPanel();
    SkillController* skills = SkillController::getInstance();
    StringManager* strings = StringManager::getInstance();
    const ProjectShowConfigItem* show = ProjectShowConfig::getConfig()->getItemByConfigId(11);
    ASSERT_NE(show, nullptr);
    const int ids[3] = {show->getSkill1(), show->getSkill2(), show->getSkill3()};
    int terminal = -1, evolving = -1;  // item indices
    for (int k = 0; k < 3; ++k) {
        EquipDoc* r = data()->getSkillDoc(ids[k]);
        if (!r) continue;
        // A target of 0 means the skill has no further form. The loop keeps the first skill of
        // each kind.
        const bool evolves = skills->getEvoTarget(r->evo_id) != 0;
        if (evolves && evolving < 0) evolving = k;
        if (!evolves && terminal < 0) terminal = k;
    }
    ASSERT_GE(evolving, 0) << "a skill of the first bow evolves";
    const int equipOfEvolving = 11;

    // The document's own records hold their figures scrambled; the data
    // manager hands out plain copies.
    auto setLevel = [](EquipDoc* entry, int level) { entry->level = SecurityUtil::doXor(level); };
    // Copied by value, so the figures read here stay as they were while the document's records are
    // changed below.
    const EquipDoc skill = *data()->getSkillDoc(ids[evolving]);
    setLevel(doc()->getSkills().at(ids[evolving]), skills->getMaxLevel(skill.evo_id));
    const int target = skills->getEvoTarget(skill.evo_id);
    int rank = 0, level = 0;
    // Fills rank and level with the equipment form and level that the evolved skill asks for; the
    // checks below are built from them.
    ASSERT_TRUE(skills->getSkillUnlock(target, rank, level));
    const EquipDoc bow = *data()->getEquipDoc(equipOfEvolving);
    ASSERT_FALSE(skills->isEvolveUnlock(equipOfEvolving, target)) << "a new bow has not reached it";
    // The level was written directly into the document, so the panel has to be told to read it
    // again before it can show the maxed state.
    panel->onDataUpdate();
    tapNode(panel->getItem(evolving));
    EXPECT_EQ(panel->getChosenIndex(), evolving);
    EXPECT_FALSE(panel->getUpgradeButton()->isVisible());
    EXPECT_TRUE(panel->getNeedButton()->isVisible());
    const std::string form = strings->getEquipName(equipOfEvolving * 10 + rank);
    // A name ending in a bracket is searched without that last character, because the panel may
    // put the level inside the bracket: "[Bow]" is looked for as "[Bow". An empty name is kept as
    // it is, since back() may not be called on it.
    EXPECT_NE(panel->getNeedText().find(form.empty() || form.back() != ']' ? form : form.substr(0, form.size() - 1)),
              std::string::npos)
        << panel->getNeedText();
    // A required level of 0 means that the form alone is enough, so no level text is expected.
    if (level != 0) {
        EXPECT_NE(panel->getNeedText().find("Lv." + std::to_string(level)), std::string::npos);
    }
    // The upgrade button is hidden at this point but already holds the evolve text.
    EXPECT_EQ(panel->getUpgradeText(), strings->getString(TextDefine::EQUIP_EVOLVE));

    doc()->getEquips().at(equipOfEvolving)->evo_lv = SecurityUtil::doXor(rank);
    // The larger of the two is written, so the bow is never lowered: at level 1 with 15 required
    // it becomes 15, and with 0 required it stays 1.
    setLevel(doc()->getEquips().at(equipOfEvolving), std::max(bow.level, level));
    ASSERT_TRUE(skills->isEvolveUnlock(equipOfEvolving, target));
    // The skill is not tapped again: the panel must keep its choice through the update and merely
    // exchange the buttons.
    panel->onDataUpdate();
    EXPECT_TRUE(panel->getUpgradeButton()->isVisible());
    EXPECT_FALSE(panel->getNeedButton()->isVisible());
    EXPECT_EQ(panel->getUpgradeText(), strings->getString(TextDefine::EQUIP_EVOLVE));

    // This part runs only when one of the bow's skills has no further form; otherwise the test
    // ends with the evolving one.
    if (terminal >= 0) {
        const int maximum = skills->getMaxLevel(data()->getSkillDoc(ids[terminal])->evo_id);
        setLevel(doc()->getSkills().at(ids[terminal]), maximum);
        panel->onDataUpdate();
        tapNode(panel->getItem(terminal));
        EXPECT_FALSE(panel->getUpgradeButton()->isVisible());
        EXPECT_FALSE(panel->getNeedButton()->isVisible());
        EXPECT_EQ(panel->getMaxLevelText(), std::to_string(maximum));
    }
}

// The figures stand apart from their titles ("Max Level 20").
TEST_F(ArcheryTest, TheSkillPanelsFiguresStandApartFromTheirTitles) {
    ArcheryDialog* dialog = openArchery();
    ArcherySkillPanel* panel = dialog->getInfoPanel()->getSkillPanel();
    ASSERT_EQ(panel->getVisibleStrip(), ArcherySkillPanel::STRIP_EQUIP);
    eng::Node* title = panel->getMaxLevelTitle();
    eng::Node* value = panel->getMaxLevelValue();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(value, nullptr);
    // Measured from the title's right edge to the value's left edge: a title that ends at 100
    // needs its figure to begin at 104 or later.
    EXPECT_GE(value->getBoundingBox().getMinX() - title->getBoundingBox().getMaxX(), 4.f);
}

// The arrow research without its soul lists the goods of the bows that still
// lack theirs, two on a line.
TEST_F(ArcheryTest, TheArrowSoulNamesTheMissingBowSouls) {
    ArcheryDialog* dialog = openArchery();
    tapTab(dialog, 2);
    // Research 33 is the tab's own first choice, so the soul item can be tapped without choosing a
    // card.
    ASSERT_EQ(dialog->getInfoPanel()->getSelectedId(), 33);
    ArcherySkillPanel* panel = dialog->getInfoPanel()->getSkillPanel();
    ASSERT_TRUE(panel->getItem(ArcherySkillPanel::SOUL)->isVisible());
    tapNode(panel->getItem(ArcherySkillPanel::SOUL));
    EXPECT_EQ(panel->getVisibleStrip(), ArcherySkillPanel::STRIP_SOUL);
    EXPECT_TRUE(panel->getNeedButton()->isVisible());
    StringManager* s = StringManager::getInstance();
    // With all four souls missing, a comma follows every name but the last, and the line breaks
    // after the second: 201 and 202, then 203 and 204.
    EXPECT_EQ(panel->getNeedText(), s->getGoodsName(201) + "," + s->getGoodsName(202) + ",\n" + s->getGoodsName(203) +
                                        "," + s->getGoodsName(204));
    // Bows 11 and 13 account for goods 201 and 203. The two names left close up onto one line, so
    // the break depends on what is listed and not on fixed places.
    data()->unlockSoul(11);
    data()->unlockSoul(13);
    panel->onDataUpdate();
    EXPECT_EQ(panel->getNeedText(), s->getGoodsName(202) + "," + s->getGoodsName(204));
}

TEST_F(ArcheryTest, TwoQuickFightPressesGiveOneLoadingScreenAndSpendOneStamina) {
    ArcheryDialog* dialog = openArchery(10);
    const int before = thews()->getCount(0);
    // More than one is needed, or a second press that wrongly spent stamina could not be told from
    // the first.
    ASSERT_GT(before, 1);
    tapNode(dialog->getFightButton());
    EXPECT_TRUE(dialog->isFighting());
    EXPECT_TRUE(dialog->getFightEffect()->isVisible());
    // The second press lands while the effect of the first still plays, and must start nothing
    // new.
    tapNode(dialog->getFightButton());
    EXPECT_EQ(thews()->getCount(0), before) << "spent at the effect's end";
    // Steps until the fight is handed over, but at most 600 frames, so an effect that never ends
    // fails the next expectation instead of hanging the run.
    for (int i = 0; i < 600 && dialog->isFighting(); ++i) app->step(1);
    EXPECT_FALSE(dialog->isFighting());
    EXPECT_EQ(thews()->getCount(0), before - 1);
    EXPECT_EQ(BattleModel::getInstance()->getStageId(false), 10);
    // The loading screen takes some frames to come up after the effect, so the shown layer is read
    // only after these steps.
    app->step(40);
    EXPECT_NE(dynamic_cast<LoadingScene*>(screens_test::shownLayer()), nullptr);
}

// While the fight effect plays the fight has begun: a tap on another of the
// dialog's buttons opens nothing that the battle would then start under.
TEST_F(ArcheryTest, TheDialogsButtonsWaitWhileTheFightEffectPlays) {
    int upgrades = 0;
    ArcheryRoads::openUpgrade = [&](int) { ++upgrades; };
    ArcheryDialog* dialog = openArchery(10);
    tapNode(dialog->getFightButton());
    ASSERT_TRUE(dialog->isFighting());
    // Tapped while the fight is under way. The counter must stay at 0, which shows that the tap
    // was refused.
    tapNode(dialog->getInfoPanel()->getUpgradeButton());
    EXPECT_EQ(upgrades, 0);
    for (int i = 0; i < 600 && dialog->isFighting(); ++i) app->step(1);
    app->step(40);
    EXPECT_NE(dynamic_cast<LoadingScene*>(screens_test::shownLayer()), nullptr);
    // Once the fight went, the buttons answer again.
    ArcheryDialog* again = openArchery(10);
    // Tapped on the newly opened dialog, since the first one went with its scene. A total of 1
    // also shows that the earlier refused tap was not kept and replayed.
    tapNode(again->getInfoPanel()->getUpgradeButton());
    EXPECT_EQ(upgrades, 1);
}

// The back key just before the fight effect ends leaves the dialog and
// drops the fight: no stamina spent, no match opened over the screen the
// slide goes to.
TEST_F(ArcheryTest, TheBackKeyAtTheEndOfTheFightEffectDropsTheFight) {
    int matches = 0;
    ArcheryRoads::openMatch = [&] { ++matches; };
    // How long the effect plays.
    ArcheryDialog* dialog = openArchery(10);
    // Set after openArchery, which itself sets the battle up as a stage fight.
    BattleModel::getInstance()->initBattleInfo(0, 1, 2);
    tapNode(dialog->getFightButton());
    // The first fight runs to its end to count the effect's frames, so the back key below is timed
    // from the real length and not from a fixed number.
    int effect = 0;
    for (; effect < 600 && dialog->isFighting(); ++effect) app->step(1);
    ASSERT_EQ(matches, 1);
    // The largest head start below is 4 frames, so the effect has to be longer than that for the
    // step count to stay above zero.
    ASSERT_GT(effect, 4);

    // Some frames before its end, and in the frame of its end.
    for (const int early : {4, 1}) {
        SCOPED_TRACE(early);
        // The measuring run already opened one match, so the counter starts again for each round.
        matches = 0;
        dialog = openArchery(10);
        BattleModel::getInstance()->initBattleInfo(0, 1, 2);
        const int before = thews()->getCount(1);
        tapNode(dialog->getFightButton());
        // Stops just short of the end: for an effect of 100 frames that is after 96 steps, then
        // after 99, where the next step would finish the fight.
        app->step(effect - early);
        ASSERT_TRUE(dialog->isFighting());
        app->keyRelease(eng::KeyCode::KEY_BACK);
        // Long enough to pass the moment the effect would have ended, so a fight that was not
        // dropped would show in the counts below.
        app->step(120);
        // The old pointer is only compared, not followed, because the dialog may be gone with its
        // scene by now.
        EXPECT_NE(screens_test::shownLayer(), dialog);
        EXPECT_EQ(matches, 0);
        EXPECT_EQ(thews()->getCount(1), before);
    }
}

TEST_F(ArcheryTest, WithoutStaminaTheFightOpensTheStaminaPopupOnly) {
    ArcheryDialog* dialog = openArchery(10);
    // Spends stamina one at a time until the call reports that nothing more can be paid; the work
    // is in the condition, so the body is empty.
    while (PlayerModel::getInstance()->costThew(0, 1, false)) {}
    tapNode(dialog->getFightButton());
    EXPECT_FALSE(dialog->isFighting());
    app->step(screens_test::OPEN_FRAMES);
    EXPECT_EQ(popupsOf<ThewPopup>(screens_test::shownScene()).size(), 1u);
    // The popup lies over the dialog, which is still the shown layer: no battle was started
    // beneath it.
    EXPECT_EQ(screens_test::shownLayer(), dialog);
}

TEST_F(ArcheryTest, AVersusFightSetsTheMapStageAndOpensTheMatchRoadOnce) {
    // The match road only counts here, so no other screen opens and the dialog can still be
    // examined after the effect.
    int matches = 0;
    ArcheryRoads::openMatch = [&] { ++matches; };
    ArcheryDialog* dialog = openArchery(10);
    BattleModel::getInstance()->initBattleInfo(0, 1, 2);
    const int before = thews()->getCount(1);
    ASSERT_GT(before, 0);
    tapNode(dialog->getFightButton());
    tapNode(dialog->getFightButton());
    // The stage is already set at the press, before the effect has ended: 200 plus the battle
    // level, so level 3 gives stage 203.
    EXPECT_EQ(BattleModel::getInstance()->getStageId(false), 200 + doc()->getBattleLv(2));
    for (int i = 0; i < 600 && dialog->isFighting(); ++i) app->step(1);
    EXPECT_EQ(matches, 1);
    // Versus fights draw on stamina kind 1, while a stage fight spends kind 0. Two presses still
    // cost one.
    EXPECT_EQ(thews()->getCount(1), before - 1);
    EXPECT_EQ(screens_test::shownLayer(), dialog);
}

TEST_F(ArcheryTest, TheMaterialPanelChoosesByTapOnly) {
    ArcheryDialog* dialog = openArchery();
    tapTab(dialog, 3);
    MaterialPanel* panel = dialog->getMaterialPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getChosenIndex(), 0);
    // The ids do not simply count up with the position: item 0 is 3101, yet item 13 is 3105 and
    // item 15 is 3204. These samples pin the mapping.
    EXPECT_EQ(panel->getItem(0)->getId(), 3101);
    EXPECT_EQ(panel->getItem(13)->getId(), 3105);
    EXPECT_EQ(panel->getItem(15)->getId(), 3204);
    EXPECT_EQ(panel->getItem(25)->getId(), 3502);
    EXPECT_EQ(panel->getName(), StringManager::getInstance()->getMaterialName(3101));
    const char* tags[4] = {"Wind", "Earth", "Water", "Fire"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->getTagText(k), tags[k]);

    tapNode(panel->getItem(5));
    EXPECT_EQ(panel->getChosenIndex(), 5);
    EXPECT_EQ(panel->getName(), StringManager::getInstance()->getMaterialName(MaterialPanel::idOfItem(5)));
    // Begun on one material, ended on another: nothing.
    app->touchDown(0, centreOf(panel->getItem(1)));
    app->touchUp(0, centreOf(panel->getItem(2)));
    // The choice stays on 5, neither the item where the touch began nor the one where it ended.
    EXPECT_EQ(panel->getChosenIndex(), 5);
    // The counts come from the document.
    data()->updateMaterial(3101, 7, 0);
    // Leaving the tab and coming back shows the panel again, and by then its label has to carry
    // the new count.
    tapTab(dialog, 0);
    tapTab(dialog, 3);
    EXPECT_EQ(panel->getItem(0)->getCountLabel()->getString(), "7");
    EXPECT_EQ(panel->getChosenIndex(), 5);
}

TEST_F(ArcheryTest, NewEquipmentShowsItsUnlockPopupsOnEntering) {
    data()->unlockEquip(12);
    data()->unlockEquip(21);
    // The status is set back to 0 so both pieces count as not yet shown. The second argument of
    // openArchery must be true, or its loop would mark them as shown again.
    doc()->getNewbieSaver()->setEquipUnlockStatus(12, 0);
    doc()->getNewbieSaver()->setEquipUnlockStatus(21, 0);
    ArcheryDialog* dialog = openArchery(10, true);
    ASSERT_NE(dialog, nullptr);
    app->step(40);
    EXPECT_EQ(doc()->getNewbieSaver()->getEquipUnlockStatus(12), 1);
    EXPECT_EQ(doc()->getNewbieSaver()->getEquipUnlockStatus(21), 1);
    // The marks above already prove that both pieces were handled, so here it is enough that at
    // least one popup is on the scene.
    EXPECT_GE(popupsOf<UnlockPopup>(screens_test::shownScene()).size(), 1u);
}

// Outside the tutorial stages the packs on offer open their popups on
// entering, each once an offer, and the shown mark is saved.
TEST_F(ArcheryTest, PacksOnOfferOpenTheirPopupsOnEnteringOnce) {
    GiftpackController* packs = GiftpackController::getInstance();
    // The stage is set ahead of openArchery because the offers are asked about before the dialog
    // opens.
    doc()->setStageId(10);
    packs->isPackAvailable(GiftpackController::PACK_BOW);
    packs->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    // Clearing both marks makes the packs count as not yet shown, which is what lets their popups
    // open on entering.
    packs->setBowpackPopup(false);
    packs->setOtherpackPopup(false);
    ASSERT_TRUE(packs->isPackAvailable(GiftpackController::PACK_BOW));
    // The document says which other pack is on offer, and the popup class looked for below is
    // chosen by it.
    const int other = doc()->getGiftpackType();
    ASSERT_TRUE(packs->isPackAvailable(other));

    openArchery(10, false, true);
    const size_t others = other == GiftpackController::PACK_CRYSTAL
                              ? popupsOf<GiftpackCrystalPopup>(screens_test::shownScene()).size()
                              : popupsOf<GiftpackMaterialPopup>(screens_test::shownScene()).size();
    EXPECT_EQ(others, 1u);
    EXPECT_TRUE(packs->isOtherpackPopup());
    // The bow pack's mark is already set, although its popup has yet to be seen on the scene.
    EXPECT_TRUE(packs->isBowpackPopup());
    // The bow pack's popup waits behind the first and follows it.
    app->step(screens_test::OPEN_FRAMES);
    // Only the pack that was on offer has a popup up, so whichever of the two lists is not empty
    // gives the one to close.
    if (auto crystal = popupsOf<GiftpackCrystalPopup>(screens_test::shownScene()); !crystal.empty())
        app->tap(crystal[0]->getCloseCentre());
    if (auto material = popupsOf<GiftpackMaterialPopup>(screens_test::shownScene()); !material.empty())
        app->tap(material[0]->getCloseCentre());
    // Waits for the first popup to close and then for the next one to open, one after the other.
    app->step(screens_test::CLOSE_FRAMES + screens_test::OPEN_FRAMES);
    EXPECT_EQ(popupsOf<GiftpackBowPopup>(screens_test::shownScene()).size(), 1u);

    // The marks are not cleared this time, so entering again must open no bow popup.
    openArchery(10, false, true);
    EXPECT_EQ(popupsOf<GiftpackBowPopup>(screens_test::shownScene()).size(), 0u) << "once an offer";
}

TEST_F(ArcheryTest, BackReturnsHomeAndLeavesNothingBehind) {
    ArcheryDialog* dialog = openArchery();
    tapTab(dialog, 3);
    tapNode(dialog->getBackButton());
    app->step(40);
    EXPECT_NE(dynamic_cast<MainScene*>(screens_test::shownLayer()), nullptr);

    // Every tab visited, then closed: the pictures and listeners the dialog
    // took are handed back (a first visit loads the fonts' atlases, which
    // stay for the process).
    leaveScreen();
    // The counts are taken after a complete visit, so whatever a first visit loads for good is
    // already part of the baseline.
    const screens_test::HeldCounts before;
    // Two rounds are compared with the same baseline, so something left by each visit would show
    // up and grow.
    for (int round = 0; round < 2; ++round) {
        dialog = openArchery();
        ASSERT_NE(dialog, nullptr);
        // Tab 0 comes last because the dialog opens on it; this way it is also entered by a tap,
        // coming from the material panel.
        for (int tab : {1, 2, 3, 0}) tapTab(dialog, tab);
        leaveScreen();
        EXPECT_TRUE(screens_test::nothingLeftBehind(before)) << "round " << round;
    }
}

}  // namespace
