// The upgrade popups over the shipped tables, driven by taps: the stock of
// materials, the attribute rows, and the equipment upgrade popup's slots,
// preview, button roles, counting animation and refusals, with what each
// action leaves in the saved file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "Model/GameDocument.h"
#include "Model/MaterialModel.h"
#include "common/TexturesConst.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "controllers/EquipController.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/draw/ProgressTimer.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/ArcheryRoads.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/CommonFrame.h"
#include "ui/PriceNode.h"
#include "ui/ShopDialog.h"
#include "ui/ToarstView.h"
#include "ui/UpgradeMaterialPanel.h"
#include "ui/UpgradePopup.h"

using widget_test::findIn;
using widget_test::WidgetTest;

namespace {

// Equipment id used by the tests of the archery popup. Its element, form and level limit are read
// from the controllers, so the expectations follow the shipped tables.
constexpr int BOW = 11;

// Sets up the player's stock, opens a popup over the plain screen, taps it, then compares the
// record in memory and the saved file with their state before the tap. The setters take absolute
// amounts, so a test need not know what a new player starts with.
class UpgradePopupsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A document is on disk before any test takes a stamp, so later comparisons are between
        // two saved states.
        GameDocument::getInstance()->save(false);
    }
    // updateMaterial takes a change and not a total, so the wanted amount is turned into a
    // difference: with 5 held and 2 wanted it passes -3.
    void setMaterial(int id, int n) { user()->updateMaterial(id, n - user()->getMaterialCount(id), 0); }
    void setCoins(int n) { user()->updateCoin(n - GameDocument::getInstance()->getCoin(), 0); }
    void clearMaterials() {
        for (int i = 0; i < UpgradeMaterialPanel::CELL_COUNT; ++i) setMaterial(UpgradeMaterialPanel::materialOf(i), 0);
    }
    // The pointer is no snapshot of the piece. A test that needs the earlier values copies the
    // whole record before acting.
    EquipDoc* doc(int id) { return user()->getEquipDoc(id); }
    // Puts the piece at a level (the scratch record is written back).
    void setLevel(int id, int level, int exp = 0) {
        EquipDoc* scratch = user()->getEquipDoc(id);
        scratch->level = level;
        scratch->exp = exp;
        // The fields must be filled in before this call, since it is what carries them back to the
        // player's data.
        user()->equipEvolve(id);
    }
    std::string docPath() const {
        return eng::FileUtils::getInstance()->getWritablePath() + GameDocument::DOC_FILE;
    }
    // The saved file's inode and size: a save replaces the file.
    std::pair<ino_t, off_t> fileStamp() const {
        struct stat st {};
        // A file that cannot be read gives {0, 0}, so two stamps taken without a file compare
        // equal.
        if (::stat(docPath().c_str(), &st) != 0) return {0, 0};
        return {st.st_ino, st.st_size};
    }
    // What a fresh start of the game reads.
    EquipDoc savedEquip(int id) {
        // Dropping the document in memory first makes the returned values come from the disk. The
        // reload also replaces the state the test was working on, so this belongs at the end of a
        // test; the record is returned by value.
        GameDocument::getInstance()->resetForTests();
        GameDocument::getInstance()->load();
        return *user()->getEquipDoc(id);
    }
    // Opens the popup as a normal, queued one and runs 20 frames before handing it over, so that
    // taps meet an opened popup. A failed creation is recorded here and comes back as null, which
    // callers must check before going on.
    ArcheryUpgradePopup* openUpgrade(int id) {
        ArcheryUpgradePopup* popup = ArcheryUpgradePopup::create(id);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(20);
        return popup;
    }
    // Taps through the real touch path at the node's centre, then runs one more frame so that the
    // result can be read.
    void tapButton(eng::Node* button) {
        app->tap(middleOf(button));
        app->step();
    }
};

// ---- the stock ----

TEST_F(UpgradePopupsTest, StockShowsTheTwelveMaterialsAndHandsOutOnlyWhatTheOwnerTakes) {
    clearMaterials();
    setMaterial(3101, 2);
    std::vector<int> offered;
    // Captured by reference, so the owner's answer can be switched halfway through without
    // building another panel.
    bool accept = true;
    auto* panel = show(UpgradeMaterialPanel::create([&](int id) {
        offered.push_back(id);
        return accept;
    }));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize().width, 345.f);
    const int expected[12] = {3101, 3102, 3103, 3201, 3202, 3203, 3301, 3302, 3303, 3401, 3402, 3403};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->getItem(i)->getId(), expected[i]) << i;

    app->tap(middleOf(panel->getItem(0)));
    app->step();
    // The owner is asked with the material's id, and its true answer is what takes the piece: the
    // stock of 2 shows 1.
    EXPECT_EQ(offered, std::vector<int>{3101});
    EXPECT_EQ(panel->getRemaining(0), 1);
    EXPECT_EQ(text(panel->getItem(0)->getCountLabel()), "1");

    accept = false;  // refused: the count stays
    app->tap(middleOf(panel->getItem(0)));
    app->step();
    EXPECT_EQ(panel->getRemaining(0), 1);

    offered.clear();  // an empty cell never reaches the owner
    app->tap(middleOf(panel->getItem(1)));
    app->step();
    EXPECT_TRUE(offered.empty());

    // A piece handed back raises both the count and its label again, from 1 to 2.
    panel->backMaterial(3101);
    EXPECT_EQ(panel->getRemaining(0), 2);
    EXPECT_EQ(text(panel->getItem(0)->getCountLabel()), "2");
}

// With one piece in every cell the order of choice is fully visible in the list of taken ids. The
// player's amounts are set before the panel is created, and the owner accepts everything, so only
// the fill count limits the choice.
TEST_F(UpgradePopupsTest, AutomaticChoiceTakesTheOwnColumnFromTheBottomThenTheRows) {
    for (int i = 0; i < UpgradeMaterialPanel::CELL_COUNT; ++i) setMaterial(UpgradeMaterialPanel::materialOf(i), 1);
    std::vector<int> taken;
    auto* panel = show(UpgradeMaterialPanel::create([&](int id) {
        taken.push_back(id);
        return true;
    }));
    ASSERT_NE(panel, nullptr);
    panel->setEquipId(BOW);
    const int element = EquipController::getInstance()->getElementId(BOW);
    ASSERT_GE(element, 1);
    ASSERT_LE(element, 4);
    // Cells are numbered three to an element, so i / 3 is the element counted from zero. For
    // element 2 the mark shows on cells 3, 4 and 5 only.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->getUpIcon(i)->isVisible(), i / 3 == element - 1) << i;

    // With nothing left to fill, the owner must not be asked at all.
    panel->setFillCount(0);
    panel->autoselect();
    EXPECT_TRUE(taken.empty());

    panel->setFillCount(5);
    panel->autoselect();
    // Builds the expected ids from the element. For element 2 the base is 3200, giving 3203, 3202
    // and 3201; the loop then adds 3103, skips the element's own column and ends with 3303, which
    // makes five.
    const int own = element * 100 + 3000;
    std::vector<int> expected = {own + 3, own + 2, own + 1};
    for (int c = 0; c < 4 && expected.size() < 5; ++c)
        if (c != element - 1) expected.push_back((c + 1) * 100 + 3003);
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken, expected);
    // Each accepted piece uses up one place, so five pieces bring the count from 5 down to 0.
    EXPECT_EQ(panel->getFillCount(), 0);
}

// ---- the attribute rows ----

TEST_F(UpgradePopupsTest, AttributeRowShowsGainMaxAndSurvivesAnEmptyMaximum) {
    auto* row = show(UpgradeAttributeNode::create("atk", TexturesConst::ATTR_ICON_ATK,
                                                  TexturesConst::UPGRADE_PROGRESS_YELLOW));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize().width, 305.f);
    // The arguments are the current value, the maximum and the previewed value. 40 of 100 fills
    // the first bar to 40 percent, 60 of 100 the preview bar to 60, and the plus label shows the
    // difference, 20.
    row->updateData(40, 100, 60);
    EXPECT_EQ(text(row->getValueLabel()), "40");
    EXPECT_EQ(text(row->getPlusLabel()), "+20");
    EXPECT_TRUE(row->getPlusLabel()->isVisible());
    EXPECT_FLOAT_EQ(row->getCurrentBar()->getPercentage(), 40.f);
    EXPECT_FLOAT_EQ(row->getPreviewBar()->getPercentage(), 60.f);

    row->updateData(40, 100, 40);  // no gain: preview at the current length, no plus
    EXPECT_TRUE(row->getPreviewBar()->isVisible());
    EXPECT_FALSE(row->getPlusLabel()->isVisible());

    // At the maximum the word replaces the number, and both signs of a further gain disappear.
    row->updateData(100, 100, 100);
    EXPECT_EQ(text(row->getValueLabel()), "MAX");
    EXPECT_FALSE(row->getPreviewBar()->isVisible());
    EXPECT_FALSE(row->getPlusLabel()->isVisible());

    row->updateData(0, 0, 0);  // an empty maximum: no division by zero
    EXPECT_FLOAT_EQ(row->getCurrentBar()->getPercentage(), 0.f);
}

// ---- the equipment upgrade popup ----

TEST_F(UpgradePopupsTest, FreshPopupPutsMaterialsThenUpgradesSeveralLevelsInOneAnimation) {
    clearMaterials();
    // Twenty of every material and ten million coins keep stock and money from being what limits
    // the upgrade.
    for (int i = 0; i < UpgradeMaterialPanel::CELL_COUNT; ++i) setMaterial(UpgradeMaterialPanel::materialOf(i), 20);
    setCoins(10000000);
    // A copy, because the upgrade changes the record and the starting level is needed for
    // comparison.
    const EquipDoc before = *doc(BOW);
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_PUT);
    EXPECT_TRUE(popup->getPutLabel()->isVisible());
    EXPECT_FALSE(popup->getPriceNode()->isVisible());

    // Taken once the popup is open, so the comparison below covers only the putting of materials.
    const auto stamp = fileStamp();
    tapButton(popup->getActionButton());  // automatic choice
    for (int i = 0; i < 5; ++i) EXPECT_NE(popup->getSlot(i)->getId(), 0) << i;
    EXPECT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_UPGRADE);
    EXPECT_GT(popup->getPrice(), 0);
    EXPECT_TRUE(popup->getPriceNode()->isVisible());
    EXPECT_GT(popup->getPreviewLevel(), before.level + 1) << "the materials should pass several levels";
    EXPECT_TRUE(popup->getNextLevelLabel()->isVisible());
    EXPECT_EQ(fileStamp(), stamp) << "putting materials saves nothing";

    // A slot tapped gives its piece back, and the price falls.
    const int price = popup->getPrice();
    const int back = popup->getSlot(4)->getId();
    // Turns a material id into its cell: the hundreds choose the column of three and the last
    // digit the place in it. For 3203 this is (32 - 31) * 3 + 3 - 1 = 5.
    const int stockBefore = popup->getMaterialPanel()->getRemaining((back / 100 - 31) * 3 + back % 10 - 1);
    tapButton(popup->getSlot(4));
    EXPECT_EQ(popup->getSlot(4)->getId(), 0);
    EXPECT_LT(popup->getPrice(), price);
    // The piece returns to the cell it came from, not merely out of the slot.
    EXPECT_EQ(popup->getMaterialPanel()->getRemaining((back / 100 - 31) * 3 + back % 10 - 1), stockBefore + 1);

    tapButton(popup->getActionButton());  // fills the empty slot again
    const int preview = popup->getPreviewLevel();
    const int coins = GameDocument::getInstance()->getCoin();
    const int paid = popup->getPrice();
    tapButton(popup->getActionButton());  // upgrade
    EXPECT_TRUE(popup->isAnimating());
    // The record already holds the final level while the popup is still counting. The animation
    // only shows the way there, so closing the popup early cannot decide the level reached.
    EXPECT_EQ(doc(BOW)->level, preview);
    EXPECT_EQ(GameDocument::getInstance()->getCoin(), coins - paid);
    EXPECT_NE(fileStamp(), stamp);
    // Fifty frames pass before counting starts below, so the later check for at least one frame
    // means that the animation lasts longer than these fifty.
    for (int i = 0; i < 5; ++i) app->step(10);
    int frames = 0;
    // The limit of 6000 frames turns an animation that never ends into a failed check instead of a
    // hanging test.
    while (popup->isAnimating() && frames < 6000) {
        app->step();
        ++frames;
    }
    EXPECT_FALSE(popup->isAnimating());
    EXPECT_GE(frames, 1);
    // The label may show the word for the maximum instead of a number, depending on where the
    // shipped tables put the limit, so either text is accepted.
    EXPECT_EQ(text(popup->getLevelLabel()).find("MAX") != std::string::npos ||
                  text(popup->getLevelLabel()).find(std::to_string(preview)) != std::string::npos,
              true)
        << text(popup->getLevelLabel());
    // Reloads the document from disk, so it comes after every check on the state in memory.
    EXPECT_EQ(savedEquip(BOW).level, preview);
}

// The second upgrade is pressed while the first is still counting. It has to join the running
// count: a second start would leave two looping sounds, with only one id to stop.
TEST_F(UpgradePopupsTest, TwoUpgradesInOneCountStartAndStopTheCountingSoundOnce) {
    // A day past any effect an earlier test played on the restarted manual
    // clock, so the repeat gap cannot swallow this test's sounds.
    eng::Clock::advanceMillis(86'400'000);
    eng::NullAudioEngine audio;
    // The engine is a local object installed globally, so it has to be uninstalled before the test
    // returns.
    eng::AudioEngine::setInstance(&audio);
    SoundManager::getInstance()->setSound(true);
    clearMaterials();
    setMaterial(3101, 20);
    setCoins(10000000);
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    // Sounds played while the popup opened are dropped, so the lists below hold only what the two
    // rounds caused.
    audio.clearCalls();
    for (int round = 0; round < 2; ++round) {
        // Tapping a stock cell puts a single piece. One piece is already enough to give the button
        // its upgrade role, so the next press upgrades.
        app->tap(middleOf(popup->getMaterialPanel()->getItem(0)));
        app->step();
        ASSERT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_UPGRADE) << round;
        tapButton(popup->getActionButton());
        EXPECT_TRUE(popup->isAnimating());
    }
    // The id given to the looping sound ties the stop to its start; stops of other effects are not
    // counted.
    unsigned id = 0;
    int starts = 0;
    for (const auto& c : audio.callsOf("playEffect"))
        if (c.path == SoundsConst::EXP_COUNT) {
            ++starts;
            id = c.id;
            EXPECT_TRUE(c.flag) << "the counting sound loops";
        }
    EXPECT_EQ(starts, 1);
    for (int frames = 0; popup->isAnimating() && frames < 6000; ++frames) app->step();
    EXPECT_FALSE(popup->isAnimating());
    int stops = 0;
    for (const auto& c : audio.callsOf("stopEffect"))
        if (c.id == id) ++stops;
    EXPECT_EQ(stops, 1);
    // The popup's screen is replaced while the recording engine is still installed, so a sound
    // call made on leaving reaches a living object.
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    eng::AudioEngine::setInstance(nullptr);
}

TEST_F(UpgradePopupsTest, PreviewStopsAtTheMaximumAndFurtherPiecesAreRefused) {
    clearMaterials();
    setMaterial(3103, 50);
    setMaterial(3203, 50);
    setMaterial(3303, 50);
    setMaterial(3403, 50);
    // The limit belongs to the form the piece is in, so it is looked up by evo_id and not by the
    // equipment id.
    const int maxLevel = EquipController::getInstance()->getMaxLevel(doc(BOW)->evo_id);
    // Starting one level below the limit lets a few pieces carry the preview to the maximum.
    setLevel(BOW, maxLevel - 1);
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    const int cell = 2;  // 3103, the dearest of the first column
    int taps = 0;
    // At most five taps, one for each slot. The loop ends as soon as the preview reaches the
    // limit, and the assertion after it catches a piece that is too weak to get there.
    while (popup->getPreviewLevel() < maxLevel && taps < 5) {
        app->tap(middleOf(popup->getMaterialPanel()->getItem(cell)));
        app->step();
        ++taps;
    }
    ASSERT_EQ(popup->getPreviewLevel(), maxLevel);
    EXPECT_NE(text(popup->getNextLevelLabel()).find("MAX"), std::string::npos);
    // A refused piece must stay in the stock, and the player is told by a toast.
    const int left = popup->getMaterialPanel()->getRemaining(cell);
    app->tap(middleOf(popup->getMaterialPanel()->getItem(cell)));
    app->step();
    EXPECT_EQ(popup->getMaterialPanel()->getRemaining(cell), left);
    EXPECT_NE(findIn<ToarstView>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(UpgradePopupsTest, TooFewCoinsOpensTheShopAndChangesNothing) {
    clearMaterials();
    setMaterial(3101, 5);
    setCoins(0);
    const EquipDoc before = *doc(BOW);
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    tapButton(popup->getActionButton());
    ASSERT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_UPGRADE);
    // The price is already red before the press, so the shortage shows without trying to buy.
    EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), eng::Color3B::RED);
    // Taken after the slots are filled, so a difference could come only from the refused upgrade.
    const auto stamp = fileStamp();
    tapButton(popup->getActionButton());
    app->step(60);
    EXPECT_NE(findIn<ShopDialog>(eng::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(fileStamp(), stamp);
    EXPECT_EQ(doc(BOW)->level, before.level);
    // Pieces lying in the slots still belong to the player. The panel has handed some out, yet the
    // player's own count stays at 5 because no upgrade went through.
    EXPECT_EQ(user()->getMaterialCount(3101), 5);
}

// Which branch runs depends on the shipped tables: an evolution target of 0 means that the form
// has no successor, and then the button has nothing left to offer.
TEST_F(UpgradePopupsTest, AtTheMaximumTheButtonEvolvesOrHides) {
    const int form = doc(BOW)->evo_id;
    setLevel(BOW, EquipController::getInstance()->getMaxLevel(form));
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    if (EquipController::getInstance()->getEvoTarget(form) != 0) {
        EXPECT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_EVOLVE);
        EXPECT_TRUE(popup->getEvolveLabel()->isVisible());
    } else {
        EXPECT_EQ(popup->getRole(), ArcheryUpgradePopup::ROLE_HIDDEN);
        EXPECT_FALSE(popup->getActionButton()->isVisible());
    }
}

TEST_F(UpgradePopupsTest, ClosingLeavesNothingBehind) {
    ArcheryUpgradePopup* popup = openUpgrade(BOW);
    ASSERT_NE(popup, nullptr);
    popup->onCloseCallback();
    // Closing takes some frames; the tree is searched only after they have run.
    app->step(60);
    EXPECT_EQ(findIn<ArcheryUpgradePopup>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

// ---- the research upgrade popup ----

TEST_F(UpgradePopupsTest, ResearchRisesOneLevelAPressOrGoesWhereItsFlagSays) {
    constexpr int WALL = 31;
    const int form = doc(WALL)->evo_id;
    // An id of 0 means that the upgrade asks for no material, which is why the loop sets an amount
    // only for a nonzero id.
    const int material = EquipController::getInstance()->getUpgradeCost(WALL)->materials[0];
    if (doc(WALL)->level == 0) setLevel(WALL, 1);
    const int level = doc(WALL)->level;

    // One press under given means, with its outcome: whether the level rises, the shop opens or a
    // toast appears. In the table these exclude each other.
    struct Case {
        const char* name;
        int coins, materials;
        bool raised, shop, toast;
    };
    const Case cases[] = {
        {"no coins: the shop", 0, 100, false, true, false},
        {"no materials: a toast", 10000000, 0, false, false, true},
        {"enough: one level", 10000000, 100, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case clears away the popup, shop or toast of the case before,
        // which would otherwise be found by the searches below.
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
        setCoins(c.coins);
        if (material) setMaterial(material, c.materials);
        setLevel(WALL, level);
        // The prepared amounts are saved before the stamp is taken, so a changed stamp can come
        // only from the press.
        GameDocument::getInstance()->save(false);
        const auto stamp = fileStamp();
        auto* popup = ResearchUpgradePopup::create(WALL);
        ASSERT_NE(popup, nullptr);
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(20);
        EXPECT_EQ(text(popup->getLevelLabel()), "Lv." + std::to_string(level));
        EXPECT_TRUE(popup->getPriceNode()->isVisible());
        EXPECT_FALSE(popup->getEvolveLabel()->isVisible());
        tapButton(popup->getActionButton());
        app->step(30);
        eng::Node* running = eng::Director::getInstance()->getRunningScene();
        EXPECT_EQ(findIn<ShopDialog>(running) != nullptr, c.shop);
        // The label and the toast are checked only when no shop has opened; the level in the
        // record is checked in each case.
        if (!c.shop) {
            EXPECT_EQ(findIn<ToarstView>(running) != nullptr, c.toast);
            EXPECT_EQ(text(popup->getLevelLabel()), "Lv." + std::to_string(c.raised ? level + 1 : level));
        }
        EXPECT_EQ(doc(WALL)->level, c.raised ? level + 1 : level);
        // The file is replaced exactly when the level rises; both refusals leave it alone.
        EXPECT_EQ(fileStamp() != stamp, c.raised);
        if (c.raised) {
            // This reload replaces the document in memory. Only the last case raises the level, so
            // no later case runs on the reloaded state.
            EXPECT_EQ(savedEquip(WALL).level, level + 1);
        }
    }
    (void)form;
}

TEST_F(UpgradePopupsTest, ResearchAtTheMaximumShowsTheEvolveCaption) {
    constexpr int MAGIC = 32;
    const int form = doc(MAGIC)->evo_id;
    setLevel(MAGIC, EquipController::getInstance()->getMaxLevel(form));
    auto* popup = ResearchUpgradePopup::create(MAGIC);
    ASSERT_NE(popup, nullptr);
    SceneManager::getInstance()->addPopup(popup, false);
    app->step(20);
    EXPECT_TRUE(popup->isAtMax());
    // The caption appears at the maximum even for a form that cannot evolve; whether evolving is
    // possible shows only in the button's visibility.
    EXPECT_TRUE(popup->getEvolveLabel()->isVisible());
    EXPECT_FALSE(popup->getPriceNode()->isVisible());
    EXPECT_EQ(popup->getActionButton()->isVisible(), EquipController::getInstance()->getEvoTarget(form) != 0);
}

}  // namespace

namespace {

// The archery screens reach these popups through their roads: by default
// the roads open the real popups.
TEST_F(UpgradePopupsTest, TheArcheryRoadsOpenTheUpgradePopups) {
    // Puts the default roads back first, so a replacement set elsewhere cannot answer in place of
    // the real popups.
    ArcheryRoads::reset();
    ArcheryRoads::openUpgrade(BOW);
    app->step(20);
    EXPECT_NE(findIn<ArcheryUpgradePopup>(eng::Director::getInstance()->getRunningScene()), nullptr);
    // A popup waits for the one before it to close: the next on a new screen.
    SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
    app->step(2);
    ArcheryRoads::openResearchUpgrade(31);
    app->step(20);
    EXPECT_NE(findIn<ResearchUpgradePopup>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

}  // namespace
