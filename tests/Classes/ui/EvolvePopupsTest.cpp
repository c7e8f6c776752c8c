// The evolve popups and the skill popups over the shipped tables, driven by
// taps: the way below the maximum back to the upgrade popups, an evolution
// with and without its materials, the purchase of a shortage and back, the
// skill upgrade's figures, and how many times each action writes the saved
// file (an accepted action once, a refused one never). Then what the upgrade
// popups do with an upgrade answer and with a tutorial that is showing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "Model/GameDocument.h"
#include "common/FlashsConst.h"
#include "common/ResourceManager.h"
#include "common/StringManager.h"
#include "common/TextDefine.h"
#include "common/TexturesConst.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "support/FileFaults.h"
#include "ui/ArcheryRoads.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/EvolvePopup.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/PurchasePopups.h"
#include "ui/QFMessageBox.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/ShopDialog.h"
#include "ui/SkillPopups.h"
#include "ui/TutorialDialog.h"
#include "ui/UpgradeMaterialPanel.h"
#include "Base/LabelEx.h"
#include "common/Constants.h"

using widget_test::findIn;
using widget_test::WidgetTest;

namespace {

constexpr int BOW = 11;       // form 111 evolves into 112 for 6 x 3104, 2 x 3501
constexpr int MAGIC = 32;     // research, form 321 evolves into 322
constexpr int FIRE = 111;     // skill form 1111: 2 x 3101 a level, mana 20
constexpr int PASSIVE = 116;  // skill form 1161: shown at a tenth, no mana
// Frames a newly added popup gets before a test reads or taps it; also used after taps that bring
// up another popup.
constexpr int OPEN_FRAMES = 20;

// Counts the writes of the saved file while alive: each save flushes the
// temporary file once before it replaces the document.
class SaveCounter {
public:
    // The path is brought to canonical form, which works even while the file does not exist,
    // because count() compares it as plain text with the recorded paths.
    explicit SaveCounter(const std::string& tmp) : _tmp(std::filesystem::weakly_canonical(tmp).string()) {}
    // Counts the recorded flushes of this one path, so flushes of other files do not disturb the
    // figure.
    int count() const { return int(std::count(_faults.synced.begin(), _faults.synced.end(), _tmp)); }

private:
    std::string _tmp;
    // Recording starts when this member is built. Tests therefore create the counter after their
    // setup and just before the tap, which keeps the setup's own writes out of the count.
    eng::testkit::FileFaults _faults;
};

// Fixture for the popups. The set helpers bring the document to absolute values, open() puts a
// popup on the running scene, tap() presses a visible node, and savedEntry() reads back what
// reached the file. The usual order is data first, then the popup, then a SaveCounter, then the
// tap.
class EvolvePopupsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // As the game's start-up does: which equipment carries which skill.
        SkillController::getInstance()->init();
        // Written once here, before a counter exists, so each test starts from a file that matches
        // the document.
        GameDocument::getInstance()->save(false);
    }
    // The update calls take differences, so these helpers turn a wanted total into one: with 4
    // pieces held and 6 wanted, 2 is passed; with 10 held, -4.
    void setMaterial(int id, int n) { user()->updateMaterial(id, n - user()->getMaterialCount(id), 0); }
    void setCoins(int n) { user()->updateCoin(n - GameDocument::getInstance()->getCoin(), 0); }
    void setCrystals(int n) { user()->updateCrystal(n - GameDocument::getInstance()->getCrystal(), 0); }
    EquipDoc* equip(int id) { return user()->getEquipDoc(id); }
    EquipDoc* skill(int id) { return user()->getSkillDoc(id); }
    // Edits the entry first and then calls equipEvolve, which receives only the id and so no
    // values of its own. The form (evo_id) is left as it is; evo_lv changes only when evoLv is 0
    // or more, so the default of -1 keeps it.
    void setEquip(int id, int level, int evoLv = -1) {
        EquipDoc* scratch = user()->getEquipDoc(id);
        scratch->level = level;
        scratch->exp = 0;
        if (evoLv >= 0) scratch->evo_lv = evoLv;
        user()->equipEvolve(id);
    }
    // The same order as setEquip, with skillUpgrade as the call that follows the edit.
    void setSkillLevel(int id, int level) {
        user()->getSkillDoc(id)->level = level;
        user()->skillUpgrade(id);
    }
    // The maximum belongs to the current form, so a test that wants another form has to set evo_id
    // before asking for its maximum.
    void atEquipMax(int id) { setEquip(id, EquipController::getInstance()->getMaxLevel(equip(id)->evo_id)); }
    void atSkillMax(int id) { setSkillLevel(id, SkillController::getInstance()->getMaxLevel(skill(id)->evo_id)); }
    std::string str(int id) { return StringManager::getInstance()->getString(id); }
    eng::Node* running() { return eng::Director::getInstance()->getRunningScene(); }
    // Replaces the scene with an empty layer, so that findIn(running()) in one row of a table
    // cannot find a popup left by the row before.
    void freshScreen() {
        SceneManager::getInstance()->runWithScene(eng::Layer::create(), SceneManager::TRANSITION_NONE);
        app->step(2);
    }
    // Uses EXPECT and a plain return because gtest's ASSERT macros work only in functions
    // returning void. A null popup comes back as null, and the caller has to assert on it.
    template <class T>
    T* open(T* popup) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        SceneManager::getInstance()->addPopup(popup, false);
        app->step(OPEN_FRAMES);
        return popup;
    }
    // A hidden node fails the test instead of being tapped in vain. The ASSERTs leave only this
    // helper, not the test that called it. The default single frame lets a test look at the state
    // straight after the press, before closing or animation has run its course.
    void tap(eng::Node* node, int frames = 1) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisible());
        app->tap(middleOf(node));
        app->step(frames);
    }
    // An entry of the saved file, as a fresh start of the game reads it.
    model_test::json savedEntry(const char* section, int id) {
        // The file is read anew on each call, so a call made after an action sees that action's
        // save. The entry is returned by value since the parsed file is local; an id that is not
        // found gives an empty json.
        const model_test::json file = savedFile();
        for (const model_test::json& e : file["data"][section])
            if (e["id"] == id) return e;
        return model_test::json();
    }
    std::string tmp() const { return tmpPath(); }
};

// ---- the evolve popups

TEST_F(EvolvePopupsTest, BelowTheMaximumTheButtonReadsUpgradeAndOpensTheUpgradePopup) {
    // findIn needs the popup's type at compile time, so each row carries its own check. Both rows
    // start from the same ArcheryEvolvePopup, which serves bows and research alike.
    const struct {
        const char* name;
        int id;
        std::function<bool()> upgradeShown;
    } cases[] = {
        {"bow", BOW, [this] { return findIn<ArcheryUpgradePopup>(running()) != nullptr; }},
        {"research", MAGIC, [this] { return findIn<ResearchUpgradePopup>(running()) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        setEquip(c.id, 1);
        ArcheryEvolvePopup* popup = open(ArcheryEvolvePopup::create(c.id));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getPicture(1), nullptr);
        ASSERT_NE(popup->getNeedItem(4), nullptr);
        EXPECT_FALSE(popup->getPriceNode()->isVisible());
        EXPECT_EQ(text(popup->getButtonLabel()), str(TextDefine::EQUIP_UPGRADE));
        // A slot passes if it is hidden, or if it is visible but holds id 0: empty slots may show,
        // a material may not.
        for (int i = 0; i < EvolvePopup::NEED_COUNT; ++i)
            EXPECT_TRUE(!popup->getNeedItem(i)->isVisible() || popup->getNeedItem(i)->getId() == 0) << i;
        // The piece after the evolution shows as a silhouette.
        EXPECT_EQ(popup->getPicture(1)->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(popup->getPicture(0)->getColor(), eng::Color3B::WHITE);
        SaveCounter saves(tmp());
        tap(popup->getEvolveButton());
        // Read one frame after the tap, while the closing popup still exists. The pointer is not
        // used again after the 60 frames below.
        EXPECT_TRUE(popup->isRemoved());
        app->step(60);  // the popup closes and is gone
        EXPECT_TRUE(c.upgradeShown());
        EXPECT_EQ(findIn<ArcheryEvolvePopup>(running()), nullptr);
        EXPECT_EQ(saves.count(), 0);
    }
}

TEST_F(EvolvePopupsTest, AnEvolutionTakesItsPriceAndMaterialsInOneSaveAndFliesASparkPerMaterial) {
    // The amounts match the cost exactly for the materials, so both counts must end at 0, and
    // exceed it for the coins: 8000 - 5000 leaves the 3000 checked below.
    atEquipMax(BOW);
    setMaterial(3104, 6);
    setMaterial(3501, 2);
    setCoins(8000);
    ArcheryEvolvePopup* popup = open(ArcheryEvolvePopup::create(BOW));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getButtonLabel()), str(TextDefine::EQUIP_EVOLVE));
    EXPECT_TRUE(popup->getPriceNode()->isVisible());
    EXPECT_EQ(popup->getPriceNode()->getNumber(), 5000);
    EXPECT_EQ(text(popup->getCountLabel(0)), "6/6");
    EXPECT_EQ(text(popup->getCountLabel(1)), "2/2");
    EXPECT_EQ(popup->getCountLabel(0)->getColor(), eng::Color3B::WHITE);
    // The evolution needs two materials, so the third slot, index 2, stays hidden.
    EXPECT_FALSE(popup->getNeedItem(2)->isVisible());
    EXPECT_EQ(text(popup->getTitle(1)), StringManager::getInstance()->getEquipName(112));
    EXPECT_EQ(text(popup->getLevelLabel(1)), "Lv.1");

    SaveCounter saves(tmp());
    tap(popup->getEvolveButton());
    // Checked one frame after the tap: the evolution is saved at the press, not when the sparks
    // have landed.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(equip(BOW)->evo_id, 112);
    EXPECT_EQ(equip(BOW)->level, 1);
    EXPECT_EQ(user()->getMaterialCount(3104), 0);
    EXPECT_EQ(user()->getMaterialCount(3501), 0);
    EXPECT_EQ(GameDocument::getInstance()->getCoin(), 3000);
    // Read from the file, since one counted write alone would not show that the new form and level
    // were in it.
    const model_test::json entry = savedEntry("equip", BOW);
    EXPECT_EQ(entry["evo_id"], 112);
    EXPECT_EQ(entry["level"], 1);

    // Has to be counted now, while the sparks are still in flight. Only direct children of the
    // popup are looked at.
    int sparks = 0;
    for (eng::Node* child : popup->getChildren())
        if (dynamic_cast<eng::ParticleSystem*>(child)) ++sparks;
    EXPECT_EQ(sparks, 3) << "the panel's spark and one for each of the two materials";
    app->step(90);  // the sparks arrive after a second; the silhouette lights up
    EXPECT_EQ(popup->getPicture(1)->getColor(), eng::Color3B::WHITE);
    EXPECT_FALSE(popup->isRemoved());
    // The new form is at level 1: the button leads to the upgrade popup.
    EXPECT_EQ(text(popup->getButtonLabel()), str(TextDefine::EQUIP_UPGRADE));
    EXPECT_FALSE(popup->getPriceNode()->isVisible());
}

TEST_F(EvolvePopupsTest, ARefusedEvolutionGoesWhereItsFlagSaysAndSavesNothing) {
    // Each row breaks one condition and meets the other: 100 coins against a price of 5000 with
    // all 6 pieces, then 8000 coins with 2 pieces of 6. The destination thus shows which shortage
    // was reported.
    const struct {
        const char* name;
        int coins, pieces;
        bool shop, purchase;
    } cases[] = {
        {"coins short: the shop", 100, 6, true, false},
        {"materials short: their purchase", 8000, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        atEquipMax(BOW);
        setMaterial(3104, c.pieces);
        setMaterial(3501, 2);
        setCoins(c.coins);
        // A copy, not the pointer: equip() returns the live entry, which would change along with a
        // wrongly accepted evolution and hide it.
        const EquipDoc before = *equip(BOW);
        ArcheryEvolvePopup* popup = open(ArcheryEvolvePopup::create(BOW));
        ASSERT_NE(popup, nullptr);
        // Red marks the part that falls short: the first row has a red price and a white count,
        // the second the reverse.
        EXPECT_EQ(popup->getPriceNode()->getLabel()->getColor(), c.coins < 5000 ? eng::Color3B::RED : eng::Color3B::WHITE);
        EXPECT_EQ(popup->getCountLabel(0)->getColor(), c.pieces < 6 ? eng::Color3B::RED : eng::Color3B::WHITE);
        SaveCounter saves(tmp());
        tap(popup->getEvolveButton(), 60);
        EXPECT_EQ(findIn<ShopDialog>(running()) != nullptr, c.shop);
        EXPECT_EQ(findIn<VariousMaterialBuyPopup>(running()) != nullptr, c.purchase);
        // The refused press may lead to another popup but must not touch the file.
        EXPECT_EQ(saves.count(), 0);
        EXPECT_EQ(equip(BOW)->evo_id, before.evo_id);
        EXPECT_EQ(user()->getMaterialCount(3104), c.pieces);
    }
}

TEST_F(EvolvePopupsTest, AShortageBoughtThroughThePurchasePopupsTurnsTheCountsWhiteAndTheEvolutionGoesThrough) {
    // Both materials are short, 2 of 6 and 1 of 2. Buying the second one alone leaves the first
    // short, so the evolve button still has a shortage to report.
    atEquipMax(BOW);
    setMaterial(3104, 2);
    setMaterial(3501, 1);
    setCoins(8000);
    setCrystals(1000);
    ArcheryEvolvePopup* popup = open(ArcheryEvolvePopup::create(BOW));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getCountLabel(0)), "2/6");
    EXPECT_EQ(popup->getCountLabel(0)->getColor(), eng::Color3B::RED);
    SaveCounter saves(tmp());

    // A short material tapped: its own purchase.
    tap(popup->getNeedItem(1), OPEN_FRAMES);
    auto* one = findIn<MaterialBuyPopup>(running());
    ASSERT_NE(one, nullptr);
    tap(one->getBuyButton(), OPEN_FRAMES);
    // The purchase saves once, and the evolve popup underneath refreshes its counts without being
    // opened again.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(text(popup->getCountLabel(1)), "2/2");
    EXPECT_EQ(popup->getCountLabel(1)->getColor(), eng::Color3B::WHITE);
    // Gives the purchase popup time to close, so that the next tap reaches the evolve button below
    // it.
    app->step(60);

    // The evolve button with materials short: the purchase of all of them.
    tap(popup->getEvolveButton(), OPEN_FRAMES);
    // Still 1: the press that found materials short opened the purchase without writing.
    EXPECT_EQ(saves.count(), 1);
    auto* all = findIn<VariousMaterialBuyPopup>(running());
    ASSERT_NE(all, nullptr);
    tap(all->getBuyButton(), OPEN_FRAMES);
    EXPECT_EQ(saves.count(), 2);
    // The purchase covers the missing 4 pieces, not the full need: 2 + 4 = 6, where buying all six
    // would give 8.
    EXPECT_EQ(user()->getMaterialCount(3104), 6);
    EXPECT_EQ(text(popup->getCountLabel(0)), "6/6");
    EXPECT_EQ(popup->getCountLabel(0)->getColor(), eng::Color3B::WHITE);
    app->step(60);
    tap(popup->getEvolveButton());
    // Three writes in all: two purchases and one evolution.
    EXPECT_EQ(saves.count(), 3);
    EXPECT_EQ(equip(BOW)->evo_id, 112);
}

TEST_F(EvolvePopupsTest, TheUpgradePopupsAtTheMaximumOpenTheEvolvePopup) {
    const struct {
        const char* name;
        int id;
        // A factory instead of a finished popup: it has to run inside the loop, after atEquipMax,
        // so that the popup is built from the entry at its maximum.
        std::function<UpgradePopup*()> make;
    } cases[] = {
        {"bow", BOW, [] { return ArcheryUpgradePopup::create(BOW); }},
        {"research", MAGIC, [] { return ResearchUpgradePopup::create(MAGIC); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        atEquipMax(c.id);
        UpgradePopup* popup = open(c.make());
        ASSERT_NE(popup, nullptr);
        tap(popup->getActionButton());
        EXPECT_TRUE(popup->isRemoved());
        app->step(60);
        // Bow and research arrive at the same popup type, so the equipment id below is what tells
        // that the right one was opened.
        auto* evolve = findIn<ArcheryEvolvePopup>(running());
        ASSERT_NE(evolve, nullptr);
        EXPECT_EQ(evolve->getEquipId(), c.id);
    }
}

TEST_F(EvolvePopupsTest, WithoutANextFormAPressDoesNothing) {
    setEquip(BOW, 1);
    // setEquip cannot change the form, so evo_id is set by hand here and equipEvolve is called
    // again after the edit.
    EquipDoc* scratch = equip(BOW);
    scratch->evo_id = 115;  // the last form of the line
    scratch->level = EquipController::getInstance()->getMaxLevel(115);
    user()->equipEvolve(BOW);
    // The test rests on form 115 having no successor, which reads as target 0. Should the tables
    // gain one, it stops here instead of failing further down for an unclear reason.
    ASSERT_EQ(EquipController::getInstance()->getEvoTarget(115), 0);
    ArcheryEvolvePopup* popup = open(ArcheryEvolvePopup::create(BOW));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getPriceNode()->isVisible());
    // The label is the same as below the maximum, but here the press must do nothing: the popup
    // stays and neither the shop nor a purchase appears.
    EXPECT_EQ(text(popup->getButtonLabel()), str(TextDefine::EQUIP_UPGRADE));
    EXPECT_FALSE(popup->getTitle(1)->isVisible());
    SaveCounter saves(tmp());
    // As many frames as the tests that do expect another popup allow, so that its absence is not
    // merely a popup that has yet to appear.
    tap(popup->getEvolveButton(), 60);
    EXPECT_FALSE(popup->isRemoved());
    EXPECT_EQ(findIn<ShopDialog>(running()), nullptr);
    EXPECT_EQ(findIn<VariousMaterialBuyPopup>(running()), nullptr);
    EXPECT_EQ(saves.count(), 0);
}

// ---- the skill popups

TEST(SkillFiguresTest, TheShowRateScalesAndTruncatesAndACriticalRateReadsInPercent) {
    // The rate counts in thousandths and fractions are dropped: 101 at 500 is 50.5, shown as 50;
    // the step from 101 to 117 is 16, shown as 8. At a rate of 100 a step of 5 is 0.5, which
    // becomes 0 and leaves the gain empty. With percent set, both texts get the sign.
    const struct {
        int current, next, rate;
        bool percent;
        const char *value, *gain;
    } cases[] = {
        {100, 117, 1000, false, "100", "+17"},
        {101, 117, 500, false, "50", "+8"},
        {100, 100, 1000, false, "100", ""},
        {35, 42, 1000, true, "35%", "+7%"},
        {100, 105, 100, false, "10", ""},  // a gain that truncates to 0 is not shown
    };
    for (const auto& c : cases) {
        const SkillFigures f = skillFigures(c.current, c.next, c.rate, c.percent);
        EXPECT_EQ(f.value, c.value) << c.current << " at " << c.rate;
        EXPECT_EQ(f.gain, c.gain) << c.current << " at " << c.rate;
    }
}

TEST_F(EvolvePopupsTest, SkillUpgradeShowsItsFiguresAndRisesOneLevelInOneSave) {
    const struct {
        const char* name;
        int id;
        bool mana;
    } cases[] = {{"active skill", FIRE, true}, {"passive skill at a tenth", PASSIVE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        setSkillLevel(c.id, 1);
        // Attributes and the show rate are looked up by form, the upgrade cost by skill id; the
        // two must not be mixed up.
        const int form = skill(c.id)->evo_id;
        // Taken while the skill is at level 1, since the checks after the tap need the cost of the
        // step just paid, not of the next one.
        auto cost = SkillController::getInstance()->getUpgradeCost(c.id);
        ASSERT_NE(cost, nullptr);
        // Only the first material is stocked, so this relies on both skills needing a single kind.
        // For the active skill 10 - 2 leaves 8.
        setMaterial(cost->materials[0], 10);
        setCoins(100000);
        SkillUpgradePopup* popup = open(SkillUpgradePopup::create(c.id));
        ASSERT_NE(popup, nullptr);
        auto cur = SkillController::getInstance()->getAttribute(form, 1);
        auto nxt = SkillController::getInstance()->getAttribute(form, 2);
        const int rate = SkillController::getInstance()->getShowRate(form);
        // The expected texts come from skillFigures itself, whose rounding has its own test above;
        // what is checked here is that the popup feeds it the right levels and rate and shows the
        // result.
        const SkillFigures want = skillFigures(cur->value, nxt->value, rate, false);
        EXPECT_EQ(text(popup->getLevelLabel()), "Lv.1");
        EXPECT_EQ(text(popup->getPowerValue()), want.value);
        // The plus label is hidden when the gain truncates to nothing, and its text is compared
        // only when there is one.
        EXPECT_EQ(popup->getPowerPlus()->isVisible(), !want.gain.empty());
        if (!want.gain.empty()) {
            EXPECT_EQ(text(popup->getPowerPlus()), want.gain);
        }
        EXPECT_EQ(text(popup->getKeyNameLabel()), StringManager::getInstance()->getSkillPrimaryKeyName(form));
        // The box, its name and its value belong to skills with a mana cost; a passive skill shows
        // none of it.
        EXPECT_EQ(popup->getManaBox()->isVisible(), c.mana);
        EXPECT_EQ(popup->getManaLabel()->isVisible(), c.mana);
        if (c.mana) {
            EXPECT_EQ(text(popup->getManaValue()), std::to_string(cur->cost));
        }
        EXPECT_EQ(popup->getNeedItem(0)->getId(), cost->materials[0]);
        EXPECT_TRUE(popup->getPriceNode()->isVisible());
        // The evolve label takes the place of the price at the maximum level, so below it the two
        // are never seen together.
        EXPECT_FALSE(popup->getEvolveLabel()->isVisible());

        SaveCounter saves(tmp());
        tap(popup->getActionButton(), 30);
        EXPECT_EQ(saves.count(), 1);
        EXPECT_EQ(skill(c.id)->level, 2);
        EXPECT_EQ(user()->getMaterialCount(cost->materials[0]), 10 - cost->amounts[0]);
        EXPECT_EQ(GameDocument::getInstance()->getCoin(), 100000 - cost->price);
        EXPECT_EQ(savedEntry("skill", c.id)["level"], 2);
        // Unlike a move to another popup, an accepted upgrade keeps this one open and refreshes it
        // in place.
        EXPECT_EQ(text(popup->getLevelLabel()), "Lv.2");
        EXPECT_FALSE(popup->isRemoved());
    }
}

TEST_F(EvolvePopupsTest, ARefusedSkillUpgradeGoesWhereItsFlagSaysAndSavesNothing) {
    const struct {
        const char* name;
        int coins, pieces;
        bool shop, purchase;
    } cases[] = {
        {"coins short: the shop", 0, 10, true, false},
        {"materials short: their purchase", 100000, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        setSkillLevel(FIRE, 1);
        // Again one shortage per row: 10 pieces with no coins, then 100000 coins with no pieces.
        setMaterial(3101, c.pieces);
        setCoins(c.coins);
        SkillUpgradePopup* popup = open(SkillUpgradePopup::create(FIRE));
        ASSERT_NE(popup, nullptr);
        SaveCounter saves(tmp());
        tap(popup->getActionButton(), 60);
        EXPECT_EQ(findIn<ShopDialog>(running()) != nullptr, c.shop);
        EXPECT_EQ(findIn<VariousMaterialBuyPopup>(running()) != nullptr, c.purchase);
        EXPECT_EQ(saves.count(), 0);
        EXPECT_EQ(skill(FIRE)->level, 1);
    }
}

TEST_F(EvolvePopupsTest, ASkillAtItsMaximumEvolvesThroughItsEvolvePopupAndComesBack) {
    // The evolved form needs the bow at its second form.
    setEquip(BOW, 1, 2);
    // The bow's entry is set before this and before the popup is created, because the popup shows
    // its button only when the unlock is met.
    atSkillMax(FIRE);
    SkillUpgradePopup* popup = open(SkillUpgradePopup::create(FIRE));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getLevelLabel()), "Lv.MAX");
    EXPECT_FALSE(popup->getPriceNode()->isVisible());
    EXPECT_TRUE(popup->getEvolveLabel()->isVisible());
    EXPECT_FALSE(popup->getPowerPlus()->isVisible());
    // The same button that raises a level below the maximum now closes this popup and opens the
    // evolve popup.
    tap(popup->getActionButton());
    EXPECT_TRUE(popup->isRemoved());
    app->step(60);
    auto* evolve = findIn<SkillEvolvePopup>(running());
    ASSERT_NE(evolve, nullptr);

    // Read before the evolution, as the cost belongs to the form the skill has now.
    auto cost = SkillController::getInstance()->getEvolveCost(FIRE);
    ASSERT_NE(cost, nullptr);
    // The cost has five slots; a material id of 0 marks an unused one and is skipped, so no stock
    // is set for a material that does not exist.
    for (int i = 0; i < 5; ++i)
        if (cost->materials[size_t(i)]) setMaterial(cost->materials[size_t(i)], cost->amounts[size_t(i)]);
    setCoins(cost->price);
    // Materials and coins were changed behind the open popup's back, so it is told to read them
    // again before its button is tapped.
    evolve->updateData();
    EXPECT_EQ(text(evolve->getButtonLabel()), str(TextDefine::EQUIP_EVOLVE));
    EXPECT_EQ(evolve->getIcon(1)->getColor(), eng::Color3B::BLACK);
    // The burst is loaded for an evolution, not for the opening.
    auto* armatures = eng::ArmatureDataManager::getInstance();
    EXPECT_FALSE(armatures->isFileLoaded(FlashsConst::UI_EFFECT_EVOLVE.xml));
    SaveCounter saves(tmp());
    // Ninety frames cover the effect as well as the save, so the silhouette has turned white by
    // the time the icon is checked.
    tap(evolve->getEvolveButton(), 90);
    EXPECT_EQ(saves.count(), 1);
    // The file stays loaded while the popup is open; the last check of this test sees it unloaded
    // once the popup has closed.
    EXPECT_TRUE(armatures->isFileLoaded(FlashsConst::UI_EFFECT_EVOLVE.xml));
    EXPECT_EQ(skill(FIRE)->evo_id, 1112);
    EXPECT_EQ(skill(FIRE)->level, 1);
    EXPECT_EQ(savedEntry("skill", FIRE)["evo_id"], 1112);
    EXPECT_EQ(evolve->getIcon(1)->getColor(), eng::Color3B::WHITE);

    // Below the maximum again: the button leads back to the upgrade popup.
    EXPECT_EQ(text(evolve->getButtonLabel()), str(TextDefine::EQUIP_UPGRADE));
    tap(evolve->getEvolveButton());
    EXPECT_TRUE(evolve->isRemoved());
    app->step(60);
    EXPECT_NE(findIn<SkillUpgradePopup>(running()), nullptr);
    // Going back to the upgrade popup is no change of the document, so the count stays at the
    // evolution's single write.
    EXPECT_EQ(saves.count(), 1);
    EXPECT_FALSE(armatures->isFileLoaded(FlashsConst::UI_EFFECT_EVOLVE.xml));
}

TEST_F(EvolvePopupsTest, ASkillAtItsMaximumWithoutTheUnlockHidesItsButton) {
    // The bow's evo_lv is 1, one short of the 2 that the evolved form asks for, so the skill is at
    // its maximum but has nowhere to go.
    setEquip(BOW, 1, 1);
    atSkillMax(FIRE);
    SkillUpgradePopup* popup = open(SkillUpgradePopup::create(FIRE));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getActionButton()->isVisible());
    // Called directly, since tap() refuses a hidden node: the callback itself has to hold the
    // condition, not just the button's visibility.
    popup->onUpgradeCallback();
    app->step(30);
    EXPECT_FALSE(popup->isRemoved());
    EXPECT_EQ(findIn<SkillEvolvePopup>(running()), nullptr);
}

// ---- the roads and what closing leaves

TEST_F(EvolvePopupsTest, TheArcheryRoadsOpenThesePopupsAndClosingLeavesNothingBehind) {
    ArcheryRoads::reset();
    auto listeners = [] { return eng::Director::getInstance()->getEventDispatcher()->getListenerCount(); };
    // Sums the counts of four images used by these popups into one number to compare before and
    // after.
    auto textures = [] {
        int n = 0;
        for (const char* path : {TexturesConst::EVOLVE_BEFORE_BG, TexturesConst::EVOLVE_AFTER_BG,
                                 TexturesConst::UPGRADE_SKILL_BG, TexturesConst::QUEST_BG_ITEM})
            n += ResourceManager::getInstance()->getTextureCount(path);
        return n;
    };
    // Counts the node itself and everything below it, so a node without children gives 1. A
    // std::function, because the lambda has to call itself by name.
    std::function<int(eng::Node*)> nodesUnder = [&](eng::Node* node) {
        int n = 1;
        for (eng::Node* child : node->getChildren()) n += nodesUnder(child);
        return n;
    };
    // Puts the bow at level 1 with evo_lv 2, the unlock the skill's evolved form needs.
    setEquip(BOW, 1, 2);
    const struct {
        const char* name;
        std::function<void()> road;
        std::function<PopupNode*()> find;
    } cases[] = {
        {"evolve", [] { ArcheryRoads::openEvolve(BOW); }, [this] { return findIn<ArcheryEvolvePopup>(running()); }},
        {"skill upgrade", [] { ArcheryRoads::openSkillUpgrade(FIRE); },
         [this] { return findIn<SkillUpgradePopup>(running()); }},
        {"skill evolve", [] { ArcheryRoads::openSkillEvolve(FIRE); },
         [this] { return findIn<SkillEvolvePopup>(running()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        // The baselines are taken on the fresh screen, just before the road opens its popup, so
        // each row is measured on its own.
        const size_t listenersBefore = listeners();
        const int texturesBefore = textures();
        const int nodesBefore = nodesUnder(running());
        c.road();
        app->step(OPEN_FRAMES);
        PopupNode* popup = c.find();
        ASSERT_NE(popup, nullptr);
        // The finders return the common base PopupNode; the cast reaches onCloseCallback, which is
        // called through PopupDialog.
        if (auto* dialog = dynamic_cast<PopupDialog*>(popup)) dialog->onCloseCallback();
        // The counts are compared only after the closing has had time to finish; while it runs,
        // the popup still holds its nodes, listeners and textures.
        app->step(60);
        EXPECT_EQ(c.find(), nullptr);
        EXPECT_EQ(listeners(), listenersBefore);
        EXPECT_EQ(textures(), texturesBefore);
        EXPECT_EQ(nodesUnder(running()), nodesBefore);
    }
}

// ---- the upgrade answer and the tutorial

bool showsText(eng::Node* node, const std::string& wanted) {
    // Searches the node and then its children, depth first, and stops at the first LabelEx whose
    // whole text equals the wanted one; a label that merely contains it does not count.
    if (auto* label = dynamic_cast<LabelEx*>(node); label && label->getString() == wanted) return true;
    for (eng::Node* child : node->getChildren())
        if (showsText(child, wanted)) return true;
    return false;
}

TEST_F(EvolvePopupsTest, AnUpgradeAnswerStartsTheAnimationOrShowsItsMessage) {
    // Code 0 means the upgrade went through. Two different other codes, 3 and 1, must both bring
    // up the message.
    const struct {
        const char* name;
        std::function<UpgradePopup*()> make;
        int code;
        bool message;
    } cases[] = {
        {"bow, went through", [] { return ArcheryUpgradePopup::create(BOW); }, 0, false},
        {"bow, refused", [] { return ArcheryUpgradePopup::create(BOW); }, 3, true},
        {"research, refused", [] { return ResearchUpgradePopup::create(31); }, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshScreen();
        UpgradePopup* popup = open(c.make());
        ASSERT_NE(popup, nullptr);
        // Sent by hand as the event's data, without a tap on the button, so only the popup's
        // reaction is tested. The answer lives to the end of the row, where its text is compared
        // with the box.
        WeaponUpgradeResponse answer{c.code, "The forge is cold."};
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Constants::EVENT_WEAPON_UPGRADE,
                                                                              &answer);
        // Only the bow popup is asked about its animation; for research the cast gives null and
        // the check is left out.
        if (auto* bow = dynamic_cast<ArcheryUpgradePopup*>(popup)) {
            EXPECT_EQ(bow->isAnimating(), !c.message);
        }
        // The message waits for the popup before it to close.
        popup->onCloseCallback();
        app->step(60);
        QFMessageBox* box = findIn<QFMessageBox>(running());
        EXPECT_EQ(box != nullptr, c.message);
        if (box) {
            EXPECT_TRUE(showsText(box, answer.message));
        }
    }
}

TEST_F(EvolvePopupsTest, AShowingTutorialGetsThePopupsStepsAsItsNextFocusNodes) {
    setSkillLevel(FIRE, 1);
    // The tutorial's one original focus node. Its place in the list afterwards shows where the
    // popups put their steps.
    eng::Node* before = eng::Node::create();
    TutorialDialog* tutorial = TutorialDialog::create(5, {before});
    ASSERT_NE(tutorial, nullptr);
    // The dialog is handed to the SceneManager without being added to a scene here, so the test
    // keeps its own reference until the release at the end.
    tutorial->retain();
    SceneManager::getInstance()->setTutorialDlg(tutorial);
    // The insertion point: the steps of both popups are expected from this index on.
    const int at = tutorial->getFocusIndex();

    ArcheryUpgradePopup* upgrade = open(ArcheryUpgradePopup::create(BOW));
    ASSERT_NE(upgrade, nullptr);
    // A reference, so the same name shows the list again after the second popup has added to it.
    const auto& focus = tutorial->getFocusNodes();
    // One original node and four steps from the bow popup make 5. The first three steps are
    // compared below, the first material cell coming twice in a row, and the original node has
    // moved from index at to at + 4.
    ASSERT_EQ(focus.size(), 5u);
    eng::Node* cell = upgrade->getMaterialPanel()->getItem(0);
    const std::vector<eng::Node*> steps = {cell, cell, upgrade->getActionButton()};
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(focus.at(size_t(at) + i), steps[i]) << i;
    EXPECT_EQ(focus.at(size_t(at) + 4), before) << "the steps go in before what was next";

    upgrade->onCloseCallback();
    app->step(60);
    SkillUpgradePopup* skillPopup = open(SkillUpgradePopup::create(FIRE));
    ASSERT_NE(skillPopup, nullptr);
    // Two more steps join the 5. The closed bow popup's entries stay in the list, and the new ones
    // go in front of them at the same index, since the tutorial has not advanced.
    ASSERT_EQ(focus.size(), 7u);
    EXPECT_EQ(focus.at(size_t(at)), skillPopup->getActionButton());
    EXPECT_EQ(focus.at(size_t(at) + 1), skillPopup->getCloseButton());

    // Cleared before the release, so that the SceneManager is not left pointing at a dialog this
    // test has let go of.
    SceneManager::getInstance()->setTutorialDlg(nullptr);
    tutorial->release();
}

}  // namespace
