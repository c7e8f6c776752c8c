#include "TourTable.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "Model/PlayerModel.h"
#include "Model/PlayerSaver.h"
#include "Model/PlayerThewSaver.h"
#include "TourSession.h"
#include "battle/MainGameScene.h"
#include "battle/PausePanel.h"
#include "common/GameStatus.h"
#include "common/SceneManager.h"
#include "controllers/UserDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "ui/CommonFrame.h"
#include "scenes/BattleScene.h"
#include "scenes/CoverScene.h"
#include "scenes/HonorScene.h"
#include "scenes/MainScene.h"
#include "support/ScriptedPlayer.h"
#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/MaterialModel.h"
#include "controllers/EquipController.h"
#include "controllers/SkillController.h"
#include "services/BattleService.h"
#include "tools/standin-server/StandinServer.h"
#include "ui/ArcheryDialog.h"
#include "ui/ArcherySkillPanel.h"
#include "ui/BattleInfoPopup.h"
#include "ui/BattleItem.h"
#include "ui/BattleMatchPopup.h"
#include "ui/EvolvePopup.h"
#include "ui/GiftpackBtnsPanel.h"
#include "ui/GiftpackPopups.h"
#include "ui/RankPopup.h"
#include "ui/SkillPopups.h"
#include "ui/TurntablePopup.h"
#include "ui/ArcheryInfoPanel.h"
#include "ui/ArcheryUpgradePopup.h"
#include "ui/BattleWinPopup.h"
#include "ui/DailyQuestDialog.h"
#include "ui/PurchasePopups.h"
#include "ui/RatePopup.h"
#include "ui/ResearchUpgradePopup.h"
#include "ui/RewardPopups.h"
#include "ui/SettingPopup.h"
#include "ui/ShopDialog.h"
#include "ui/ThewBar2.h"
#include "ui/ThewPopup.h"
#include "ui/TutorialDialog.h"

namespace tour {

namespace {

// The archery dialog's tutorial groups.
constexpr int ARCHERY_TUTORIALS[] = {5, 6, 7, 8, 10, 12};

void seeArcheryTutorials() {
    for (int group : ARCHERY_TUTORIALS) GameDocument::getInstance()->getNewbieSaver()->seeTutorial(group);
}

template <class T>
T* layerAs(Session& s) {
    return dynamic_cast<T*>(s.shownLayer());
}
template <class T>
bool layerIs(Session& s) {
    return layerAs<T>(s) != nullptr && s.topPopup() == nullptr;
}
template <class T>
bool popupIs(Session& s) {
    return dynamic_cast<T*>(s.topPopup()) != nullptr;
}

// The battle scene when it is the screen shown.
MainGameScene* battle(Session& s) {
    MainGameScene* scene = GameStatus::getInstance()->getMainGameScene(false);
    return scene && s.shownLayer() == scene ? scene : nullptr;
}

// Taps a building of the home screen, dragging the landscape first when
// too little of it is on screen.
bool tapBuilding(Session& s, int building) {
    MainScene* home = layerAs<MainScene>(s);
    if (!home) return false;
    for (int tries = 0; tries < 4; ++tries) {
        const eng::Rect r = home->getHitRect(building);
        const float x0 = std::max(r.getMinX(), 4.f), x1 = std::min(r.getMaxX(), WIDTH - 4.f);
        if (x1 - x0 >= 30.f) {
            s.tap(eng::Vec2((x0 + x1) / 2.f, r.getMidY()));
            return true;
        }
        // Drag the building toward the middle, in steps short enough to stay a drag.
        const float dx = std::clamp(WIDTH / 2.f - r.getMidX(), -400.f, 400.f);
        s.drag(eng::Vec2(WIDTH / 2.f - dx / 2.f, 120.f), eng::Vec2(WIDTH / 2.f + dx / 2.f, 120.f), 20);
        s.frames(5);
    }
    return false;
}

bool tapMenuItem(Session& s, eng::Node* item) {
    if (!isOnScreen(item)) return false;
    s.tapNode(item);
    return true;
}

// Taps a reward popup's ok button; false when the popup is not a T or stays.
template <class T>
bool tapOk(Session& s) {
    auto* popup = dynamic_cast<T*>(s.topPopup());
    if (!popup) return false;
    eng::Node* kept = popup;
    kept->retain();
    s.tapNode(popup->getOkButton());
    s.settle();
    const bool closed = s.topPopup() != popup;
    kept->release();
    return closed;
}

// Closes the topmost popup: a level-up or unlock by its ok button, an offer
// by its close square (the rest of the picture buys), any other as
// Session::closeTopPopup does.
bool dismiss(Session& s) {
    if (tapOk<LevelupPopup>(s) || tapOk<UnlockPopup>(s)) return true;
    if (auto* offer = dynamic_cast<OfferPopup*>(s.topPopup())) {
        eng::Node* kept = offer;
        kept->retain();
        s.tap(offer->getCloseCentre());
        s.settle();
        const bool closed = s.topPopup() != offer;
        kept->release();
        if (closed) return true;
    }
    return s.closeTopPopup();
}

// Closes every popup over the screen, the topmost first.
void closeAllPopups(Session& s) {
    for (int n = 0; n < 8 && s.topPopup(); ++n)
        if (!dismiss(s)) break;
}

bool tapArcheryTab(Session& s, int tab) {
    ArcheryDialog* dialog = layerAs<ArcheryDialog>(s);
    if (!dialog || !dialog->getTab(tab)) return false;
    s.tapNode(dialog->getTab(tab));
    return dialog->getSelectedTab() == tab;
}

bool archeryOnTab(Session& s, int tab) {
    ArcheryDialog* dialog = layerAs<ArcheryDialog>(s);
    return dialog && s.topPopup() == nullptr && dialog->getSelectedTab() == tab;
}

bool tapArcheryUpgrade(Session& s, int tab) {
    if (!tapArcheryTab(s, tab)) return false;
    ArcheryDialog* dialog = layerAs<ArcheryDialog>(s);
    return tapMenuItem(s, dialog->getInfoPanel()->getUpgradeButton());
}

BattleWinPopup* resultPopup(Session& s) {
    MainGameScene* scene = battle(s);
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* popup = dynamic_cast<BattleWinPopup*>(child)) return popup;
    return nullptr;
}

// Plays the battle by touch until it is over (at most ten game minutes).
bool playToTheEnd(Session& s) {
    MainGameScene* scene = battle(s);
    if (!scene || !scene->getBow()) return false;
    weapon_test::ScriptedPlayer player(s.app(), scene->getBow(), [scene] { return scene->getBulletTargets(); });
    // Tutorials on the way are tapped on as a player does, then play goes on.
    for (int frame = 0; frame < 600 * 60 && !scene->isGameOver(); ++frame) {
        if (s.tutorial() && frame % 60 == 0) s.clearTutorial();
        // A hint popup holds the battle until it is closed.
        if (s.topPopup() && frame % 60 == 0) dismiss(s);
        player.step();
    }
    // The finger comes off the screen.
    player.playUntil([] { return true; }, 0.f);
    return scene->isGameOver();
}

// Taps the result until the battle is left, closing the level-up popups
// over it first.
void leaveResult(Session& s) {
    // The archery dialog may come next.
    seeArcheryTutorials();
    s.waitFor([&] { return !resultPopup(s) || resultPopup(s)->isLeaveAllowed(); }, 20.f);
    for (int i = 0; i < 20 && battle(s); ++i) {
        if (dynamic_cast<LevelupPopup*>(s.topPopup()))
            dismiss(s);
        else
            s.tap(eng::Vec2(WIDTH / 2.f, HEIGHT / 2.f));
        s.settle();
    }
}

// Leaves the result, then closes what the screen it lands on opens by
// itself (the turntable and the pack offers on the archery dialog).
void leaveResultAndOffers(Session& s) {
    leaveResult(s);
    s.settle();
    closeAllPopups(s);
}

int stamina() {
    return GameDocument::getInstance()->getPlayerSaver()->getThewSaver()->getCount(0);
}

// One stage from the archery dialog's fight button to leaving its result;
// without stamina, first the wait until a point has come back, as a player
// waits.
bool fightOnce(Session& s, std::string& why) {
    if (stamina() == 0 && !s.waitFor([] { return stamina() > 0; }, 3600.f)) {
        why = "no stamina came back within an hour";
        return false;
    }
    ArcheryDialog* dialog = layerAs<ArcheryDialog>(s);
    if (!dialog || !tapMenuItem(s, dialog->getFightButton())) {
        why = "no fight button";
        return false;
    }
    if (!s.waitFor([&] { return battle(s) != nullptr; }, 120.f)) {
        why = "the battle of stage " + std::to_string(GameDocument::getInstance()->getStageId()) + " did not come";
        return false;
    }
    s.settle();
    if (!playToTheEnd(s)) {
        why = "the battle did not end";
        return false;
    }
    s.waitFor([&] { return resultPopup(s) != nullptr; }, 10.f);
    leaveResult(s);
    s.settle();
    return true;
}

bool playOnUntilTheRatePopup(Session& s) {
    constexpr int FIGHTS = 30;
    int fights = 0;
    std::string why;
    for (int moves = 0; moves < 400 && fights < FIGHTS; ++moves) {
        s.frames(40);
        if (popupIs<RatePopup>(s)) return true;
        if (s.isMoving()) continue;
        if (s.tutorial()) {
            s.clearTutorial();
        } else if (s.topPopup()) {
            dismiss(s);
        } else if (layerAs<ArcheryDialog>(s)) {
            if (!fightOnce(s, why)) break;
            ++fights;
        } else if (layerAs<MainScene>(s)) {
            seeArcheryTutorials();
            tapBuilding(s, MainScene::STAGE_GATE);
            s.settle();
        } else {
            // A screen a tutorial led to (the arena's): back home.
            s.back();
            s.settle();
        }
    }
    std::fprintf(stderr, "vigilor-tour: no rate popup after %d fights, at stage %d%s%s\n", fights,
                 GameDocument::getInstance()->getStageId(), why.empty() ? "" : ": ", why.c_str());
    return false;
}

// A stage from `from` (the gate or the fight button), its pause panel and
// its result, whose leaving goes where the game sends the player.
void addStage(std::vector<Stop>& t, const std::string& from, int players, std::function<bool(Session&)> open) {
    t.push_back({"stage",
                 from,
                 players,
                 std::move(open),
                 [](Session& s) { return battle(s) != nullptr && s.topPopup() == nullptr; },
                 {},
                 120.f});
    t.push_back({"stage-pause", "stage", players,
                 [](Session& s) {
                     s.back();
                     return true;
                 },
                 [](Session& s) { return battle(s) && battle(s)->isPausePanelShown(); },
                 [](Session& s) { s.tapNode(battle(s)->getPausePanel()->getContinueButton()); }});
    t.push_back({"stage-result", "stage", players, playToTheEnd,
                 [](Session& s) { return resultPopup(s) && resultPopup(s)->isLeaveAllowed(); }, leaveResultAndOffers,
                 20.f});
}

// What the home screen's buildings and buttons open.
void addHome(std::vector<Stop>& t, int players) {
    t.push_back({"home-settings",
                 "home",
                 players,
                 [](Session& s) { return tapMenuItem(s, layerAs<MainScene>(s)->getSettingButton()); },
                 popupIs<SettingPopup>,
                 {}});
    t.push_back({"quests",
                 "home",
                 players,
                 [](Session& s) { return tapBuilding(s, MainScene::BILLBOARD); },
                 layerIs<DailyQuestDialog>,
                 {}});
    t.push_back({"honor",
                 "home",
                 players,
                 [](Session& s) { return tapBuilding(s, MainScene::HONOR); },
                 layerIs<HonorScene>,
                 {}});
    // Stamina spent (a new player's first win gives back what it cost): the
    // bar's plus opens the refill.
    t.push_back({"home-stamina",
                 "home",
                 players & LATE,
                 [](Session& s) { return tapMenuItem(s, layerAs<MainScene>(s)->getThewBar()->getAddButton(0)); },
                 popupIs<ThewPopup>,
                 {}});
}

// ---- the shop, the gift packs and the turntable, the battle-mode screen

bool shopOnTab(Session& s, int tab) {
    auto* shop = layerAs<ShopDialog>(s);
    return shop && s.topPopup() == nullptr && shop->getCurrentTab() == tab &&
           shop->getGoodsPanel()->getCurrentPage() == tab;
}

bool tapShopTab(Session& s, int tab) {
    auto* shop = layerAs<ShopDialog>(s);
    if (!shop || !shop->getTab(tab)) return false;
    s.tapNode(shop->getTab(tab));
    return true;
}

GiftpackBtnsPanel* giftPanel(Session& s) {
    MainScene* home = layerAs<MainScene>(s);
    return home ? dynamic_cast<GiftpackBtnsPanel*>(home->getGiftpackPanel()) : nullptr;
}

// Taps the first chest on show of the home screen's panel from `first` to
// `last` (0 the bow pack, 1 and 2 the crystal and material packs).
bool tapChest(Session& s, size_t first, size_t last) {
    GiftpackBtnsPanel* panel = giftPanel(s);
    if (!panel) return false;
    for (size_t i = first; i <= last && i < panel->getChests().size(); ++i) {
        eng::Node* chest = panel->getChests().at(i);
        if (!isOnScreen(chest)) continue;
        s.tapNode(chest);
        return true;
    }
    return false;
}

// A versus battle: the player shoots by touch for half a minute, then
// leaves the wall to the monsters until it falls.
bool playVersus(Session& s) {
    MainGameScene* scene = battle(s);
    if (!scene || !scene->getBow()) return false;
    {
        weapon_test::ScriptedPlayer player(s.app(), scene->getBow(), [scene] { return scene->getBulletTargets(); });
        for (int frame = 0; frame < 30 * 60 && !scene->isGameOver(); ++frame) player.step();
        player.playUntil([] { return true; }, 0.f);
    }
    if (!s.waitFor([scene] { return scene->isGameOver(); }, 900.f)) return false;
    // The result opens on the fallen walls; the duel's summary follows at a tap.
    if (!s.waitFor([&] { return resultPopup(s) != nullptr; }, 10.f)) return false;
    for (int taps = 0; taps < 40 && !resultPopup(s)->isLeaveAllowed(); ++taps) {
        if (!resultPopup(s)->isBattleInfoShown()) s.tap(eng::Vec2(WIDTH / 2.f, HEIGHT / 2.f));
        s.frames(30);
    }
    return true;
}

void addShopAndOffers(std::vector<Stop>& t, int players) {
    t.push_back({"shop",
                 "home",
                 players,
                 [](Session& s) { return tapBuilding(s, MainScene::SHOP); },
                 [](Session& s) { return shopOnTab(s, 0); },
                 {},
                 10.f});
    t.push_back({"shop-bow-souls", "shop", players, [](Session& s) { return tapShopTab(s, 1); },
                 [](Session& s) { return shopOnTab(s, 1); }, [](Session& s) { tapShopTab(s, 0); }});
    // The chests on offer now: the bow pack and the crystal or material pack.
    t.push_back({"offer-bow",
                 "home",
                 players & LATE,
                 [](Session& s) { return tapChest(s, 0, 0); },
                 popupIs<GiftpackBowPopup>,
                 {}});
    t.push_back({"offer-pack",
                 "home",
                 players & LATE,
                 [](Session& s) { return tapChest(s, 1, 2); },
                 [](Session& s) { return popupIs<GiftpackCrystalPopup>(s) || popupIs<GiftpackMaterialPopup>(s); },
                 {}});
    // The turntable: the rewarded video is watched to its end, the wheel
    // runs and stops, and the prize is shown.
    t.push_back({"turntable",
                 "home",
                 players,
                 [](Session& s) {
                     GiftpackBtnsPanel* panel = giftPanel(s);
                     if (!panel || !isOnScreen(panel->getTurntableButton())) return false;
                     s.tapNode(panel->getTurntableButton());
                     return true;
                 },
                 popupIs<TurntablePopup>,
                 {}});
    t.push_back({"turntable-prize",
                 "turntable",
                 players,
                 [](Session& s) {
                     auto* wheel = dynamic_cast<TurntablePopup*>(s.topPopup());
                     if (!wheel) return false;
                     s.tapNode(wheel->getGoButton());
                     return true;
                 },
                 popupIs<ItemShowPopup>,
                 {},
                 30.f});
}

void addBattleMode(std::vector<Stop>& t, int players) {
    t.push_back({"battle-mode",
                 "home",
                 players,
                 [](Session& s) { return tapBuilding(s, MainScene::ARENA); },
                 layerIs<BattleScene>,
                 {},
                 10.f});
    t.push_back({"cup-info",
                 "battle-mode",
                 players,
                 [](Session& s) { return tapMenuItem(s, layerAs<BattleScene>(s)->getInfoButton()); },
                 popupIs<BattleInfoPopup>,
                 {}});
    // The rank list asks the rank service, which asks our server.
    t.push_back({"rank-list",
                 "battle-mode",
                 players,
                 [](Session& s) {
                     if (!tapMenuItem(s, layerAs<BattleScene>(s)->getRankButton())) return false;
                     return s.waitFor(
                         [&] {
                             auto* rank = dynamic_cast<RankPopup*>(s.topPopup());
                             return rank && !rank->isLoading() && rank->isDataLoaded();
                         },
                         20.f, true);
                 },
                 popupIs<RankPopup>,
                 {}});
    // A versus battle on the first map against the record on our server.
    t.push_back({"versus-archery",
                 "battle-mode",
                 players,
                 [](Session& s) {
                     BattleScene* screen = layerAs<BattleScene>(s);
                     if (!offerOpponent(s) || screen->getItem(1)->isLocked()) return false;
                     return tapMenuItem(s, screen->getItem(1)->getFightButton());
                 },
                 layerIs<ArcheryDialog>,
                 {},
                 10.f});
    t.push_back({"versus-match",
                 "versus-archery",
                 players,
                 [](Session& s) { return tapMenuItem(s, layerAs<ArcheryDialog>(s)->getFightButton()); },
                 popupIs<BattleMatchPopup>,
                 {}});
    t.push_back({"versus",
                 "versus-match",
                 players,
                 [](Session& s) {
                     return s.waitFor([&] { return battle(s) != nullptr && s.topPopup() == nullptr; }, 60.f, true);
                 },
                 [](Session& s) { return battle(s) != nullptr && s.topPopup() == nullptr; },
                 {},
                 60.f});
    t.push_back({"versus-result", "versus", players, playVersus,
                 [](Session& s) { return resultPopup(s) && resultPopup(s)->isLeaveAllowed(); }, leaveResultAndOffers,
                 20.f});
}

// The late player's bow is at its highest level: its upgrade button opens
// the evolve popup. The skill panel's upgrade opens the chosen skill's
// upgrade popup, or its evolve popup for a skill at its highest level.
void addEvolveAndSkills(std::vector<Stop>& t, int players) {
    t.push_back({"archery-evolve",
                 "archery",
                 players & LATE,
                 [](Session& s) { return tapArcheryUpgrade(s, 0); },
                 popupIs<ArcheryEvolvePopup>,
                 {}});
    t.push_back({"skill-upgrade",
                 "archery",
                 players,
                 [](Session& s) {
                     ArcheryDialog* dialog = layerAs<ArcheryDialog>(s);
                     ArcherySkillPanel* skills = dialog ? dialog->getInfoPanel()->getSkillPanel() : nullptr;
                     if (!skills || !skills->getItem(0)) return false;
                     s.tapNode(skills->getItem(0));
                     s.frames(5);
                     return tapMenuItem(s, skills->getUpgradeButton());
                 },
                 popupIs<SkillUpgradePopup>,
                 {}});
    // The late player's turret skill is at its highest level with its
    // evolution open: the skill panel's button opens its evolve popup.
    t.push_back({"skill-evolve",
                 "archery",
                 players & LATE,
                 [](Session& s) {
                     if (!tapArcheryTab(s, 1)) return false;
                     ArcherySkillPanel* skills = layerAs<ArcheryDialog>(s)->getInfoPanel()->getSkillPanel();
                     if (!skills || !skills->getItem(0)) return false;
                     s.tapNode(skills->getItem(0));
                     s.frames(5);
                     return tapMenuItem(s, skills->getUpgradeButton());
                 },
                 popupIs<SkillEvolvePopup>,
                 [](Session& s) {
                     s.back();
                     s.settle();
                     tapArcheryTab(s, 0);
                 }});
}

std::vector<Stop> makeStops() {
    std::vector<Stop> t;
    auto add = [&](Stop stop) { t.push_back(std::move(stop)); };
    // The cover screen and its popups.
    add({"cover", "", BOTH, [](Session&) { return true; }, layerIs<CoverScene>, {}});
    add({"cover-settings",
         "cover",
         BOTH,
         [](Session& s) { return tapMenuItem(s, layerAs<CoverScene>(s)->getSettingButton()); },
         popupIs<SettingPopup>,
         {}});
    add({"home",
         "cover",
         BOTH,
         [](Session& s) { return tapMenuItem(s, layerAs<CoverScene>(s)->getPlayButton()); },
         layerIs<MainScene>,
         {},
         10.f});
    // A new player's first stage goes from the gate straight to the battle
    // (the first tutorial leads there); its result leads on to the archery
    // dialog.
    addStage(t, "home", FRESH, [](Session& s) { return tapBuilding(s, MainScene::STAGE_GATE); });
    addHome(t, LATE);
    // Past the first stage the gate opens the archery dialog. Its tutorials
    // hold for work inside the upgrade popups (materials put in, an upgrade
    // made); the walk does not do that work, so they count as seen before
    // the dialog can open.
    add({"archery",
         "home",
         BOTH,
         [](Session& s) {
             seeArcheryTutorials();
             return tapBuilding(s, MainScene::STAGE_GATE);
         },
         [](Session& s) { return archeryOnTab(s, 0); },
         {},
         10.f});
    const char* tabs[ArcheryDialog::TABS] = {nullptr, "archery-turrets", "archery-research", "archery-materials"};
    for (int tab = 1; tab < ArcheryDialog::TABS; ++tab)
        add({tabs[tab], "archery", BOTH, [tab](Session& s) { return tapArcheryTab(s, tab); },
             [tab](Session& s) { return archeryOnTab(s, tab); }, [](Session& s) { tapArcheryTab(s, 0); }});
    add({"archery-upgrade",
         "archery",
         FRESH,
         [](Session& s) { return tapArcheryUpgrade(s, 0); },
         popupIs<ArcheryUpgradePopup>,
         {}});
    // The late player's bow is at its highest level, so its upgrade opens the
    // evolve popup; the turret's still opens the upgrade popup.
    add({"turret-upgrade", "archery", LATE, [](Session& s) { return tapArcheryUpgrade(s, 1); },
         popupIs<ArcheryUpgradePopup>,
         [](Session& s) {
             s.back();
             s.settle();
             tapArcheryTab(s, 0);
         }});
    addEvolveAndSkills(t, BOTH);
    add({"research-upgrade", "archery", BOTH, [](Session& s) { return tapArcheryUpgrade(s, 2); },
         popupIs<ResearchUpgradePopup>,
         [](Session& s) {
             s.back();
             s.settle();
             tapArcheryTab(s, 0);
         }});
    // Past the tutorial stages, a won stage brings the rate popup onto the
    // archery dialog when the server asks for ratings (ours does): the new
    // player plays on until it comes.
    // The offers and the turntable that open with it are closed with it.
    add({"rate-popup", "archery", FRESH, playOnUntilTheRatePopup, popupIs<RatePopup>, closeAllPopups, 10.f});
    addHome(t, FRESH);
    // Later stages go from the archery dialog's fight button.
    addStage(t, "archery", LATE,
             [](Session& s) { return tapMenuItem(s, layerAs<ArcheryDialog>(s)->getFightButton()); });
    addShopAndOffers(t, BOTH);
    addBattleMode(t, BOTH);
    return t;
}

// The name of a popup that came by itself (unlocks, rewards, level-ups).
std::string popupName(PopupNode* popup) {
    if (dynamic_cast<UnlockPopup*>(popup)) return "unlock-popup";
    if (dynamic_cast<RatePopup*>(popup)) return "rate-popup";
    if (dynamic_cast<LevelupPopup*>(popup)) return "levelup-popup";
    if (dynamic_cast<ItemShowPopup*>(popup)) return "item-show-popup";
    if (dynamic_cast<CoinNotEnoughPopup*>(popup)) return "coin-not-enough-popup";
    if (dynamic_cast<ShopWeekendPopup*>(popup)) return "discount-poster";
    if (dynamic_cast<TurntablePopup*>(popup)) return "turntable";
    if (dynamic_cast<ArcheryEvolvePopup*>(popup)) return "evolve-popup";
    if (dynamic_cast<GiftpackBowPopup*>(popup)) return "bow-offer";
    if (dynamic_cast<GiftpackCrystalPopup*>(popup)) return "crystal-offer";
    if (dynamic_cast<GiftpackMaterialPopup*>(popup)) return "material-offer";
    return "popup";
}

// Leaving went on to a row still to come (the game's own road, such as a
// first win going to the archery dialog): the path is cut back to that
// row's parent, so that the row is taken as it shows.
bool landedAhead(Session& s, const std::vector<Stop>& table, size_t next, Player player,
                 const std::vector<const Stop*>& before, std::vector<const Stop*>& path) {
    for (size_t i = next; i < table.size(); ++i) {
        const Stop& row = table[i];
        if (!(row.players & player) || !row.shown(s)) continue;
        for (size_t k = 0; k < before.size(); ++k) {
            if (before[k]->name != row.from) continue;
            path.assign(before.begin(), before.begin() + long(k) + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

bool offerOpponent(Session& s) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(s.server().stateDir()) / "battle";
    std::error_code ec;
    if (fs::exists(folder / "rival-1", ec)) return true;
    BattleModel* model = BattleModel::getInstance();
    model->initBattleInfo(101, 1, 1);
    model->init();
    BattleRecordModel* record = model->getBattleRecordModel();
    if (!record) return false;
    record->setName("Rival");
    record->recordWallHittedRecord(2000, -10000000);
    record->setBattleTime(2);
    const bool saved = model->save();
    model->clear();
    if (!saved) return false;
    fs::create_directories(folder, ec);
    fs::copy_file(BattleService::getInstance()->getUploadPath(), folder / "rival-1",
                  fs::copy_options::overwrite_existing, ec);
    fs::remove(BattleService::getInstance()->getUploadPath(), ec);
    return !ec;
}

const std::vector<Stop>& stops() {
    static const std::vector<Stop> table = makeStops();
    return table;
}

void makeLatePlayer() {
    UserDataManager* data = UserDataManager::getInstance();
    GameDocument* doc = GameDocument::getInstance();
    for (int stage = doc->getStageId(); stage <= LATE_STAGE; ++stage) data->updateStage(stage);
    // Experience for level LATE_LEVEL and half of the next, as the level table counts it.
    int exp = 0;
    for (int level = 1; level < LATE_LEVEL; ++level) exp += std::max(0, PlayerModel::getInstance()->getFullExp(level));
    data->updateExp(exp + std::max(0, PlayerModel::getInstance()->getFullExp(LATE_LEVEL)) / 2);
    data->updateCoin(250000, 0);
    data->updateCrystal(3000, 0);
    // The upgrade materials of every column: (c + 1) * 100 + 3001..3003.
    for (int column = 0; column < 4; ++column)
        for (int row = 1; row <= 3; ++row) data->updateMaterial((column + 1) * 100 + 3000 + row, 12, 0);
    // The first bow fed those materials up to its highest level, a handful
    // at a time, as its upgrade popup feeds them; the first turret likewise.
    EquipController* equips = EquipController::getInstance();
    auto feedToTop = [&](int equip) {
        int best = 0, bestExp = 0;
        for (int column = 0; column < 4; ++column)
            for (int row = 1; row <= 3; ++row) {
                const int id = (column + 1) * 100 + 3000 + row;
                const int exp = MaterialModel::getInstance()->getExpForEquip(id, equip);
                if (exp > bestExp) best = id, bestExp = exp;
            }
        for (int feed = 0; best && feed < 2000; ++feed) {
            EquipDoc* piece = data->getEquipDoc(equip);
            if (!piece || piece->level >= equips->getMaxLevel(piece->evo_id)) break;
            data->updateMaterial(best, 5, 0);
            const EquipController::MaterialSlots slots = {best, best, best, best, best};
            if (!equips->isWeaponSatisfiedUpgrade(equip, &slots)) data->updateCoin(100000, 0);
            if (!equips->isWeaponSatisfiedUpgrade(equip, &slots)) break;
            equips->upgrade(equip, &slots);
        }
    };
    auto earn = [&](int type, int price) { type == 0 ? data->updateCoin(price, 0) : data->updateCrystal(price, 0); };
    auto earnMaterials = [&](const auto& ids, const auto& counts) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] && counts[i] > 0) data->updateMaterial(ids[i], counts[i], 0);
    };
    constexpr int BOW = 11, TURRET = 21, TURRET_SKILL = 113;
    feedToTop(BOW);
    // The turret evolved once and its first skill taken to its highest
    // level: that skill's evolution is then open on the skill panel.
    feedToTop(TURRET);
    if (auto cost = equips->getEvolveCost(TURRET)) {
        earnMaterials(cost->materials, cost->counts);
        earn(cost->costType, cost->cost);
        if (equips->isSatisfiedEvolve(TURRET)) equips->evolve(TURRET);
    }
    SkillController* skills = SkillController::getInstance();
    for (int step = 0; step < 100; ++step) {
        EquipDoc* skill = data->getSkillDoc(TURRET_SKILL);
        if (!skill || skill->level == 0 || skill->level >= skills->getMaxLevel(skill->evo_id)) break;
        const auto cost = skills->getUpgradeCost(TURRET_SKILL);
        if (!cost) break;
        earnMaterials(cost->materials, cost->amounts);
        earn(cost->priceType, cost->price);
        if (!skills->isSatisfiedUpgrade(TURRET_SKILL)) break;
        skills->upgrade(TURRET_SKILL);
    }
    // A day's play: some stamina of both kinds spent.
    PlayerModel::getInstance()->costThew(0, 3, false);
    PlayerModel::getInstance()->costThew(1, 1, false);
    // Played that far, every tutorial and resistance hint has been seen.
    for (int group = 1; group <= 40; ++group) doc->getNewbieSaver()->seeTutorial(group);
    for (int stage = 1; stage <= LATE_STAGE + 1; ++stage) doc->getNewbieSaver()->setResistState(stage);
    doc->save(false);
}

WalkResult walk(Session& s, Player player, const std::string& outDir, std::FILE* out) {
    WalkResult result;
    const std::vector<Stop>& table = stops();
    std::vector<const Stop*> path;  // the rows opened, the shown one last
    auto fail = [&](std::string why) {
        eng::Node* layer = s.shownLayer();
        PopupNode* popup = s.topPopup();
        why += std::string(" (showing ") + (layer ? typeid(*layer).name() : "nothing") +
               (popup ? std::string(" under ") + typeid(*popup).name() : std::string()) + ")";
        result.failed = why;
        std::fprintf(out, "FAILED %s\n", why.c_str());
        std::fflush(out);
        return result;
    };
    auto picture = [&](const std::string& name) {
        const std::string file = outDir + "/" + (player == FRESH ? "fresh-" : "late-") + name + ".png";
        if (!s.canDraw()) return std::string("not drawn");
        if (!s.shoot(file)) return std::string();
        ++result.drawn;
        return file;
    };
    auto line = [&](const std::string& name, const std::string& from, const std::string& pic) {
        std::fprintf(out, "%-8s %-20s from %-14s %s\n", player == FRESH ? "fresh" : "late", name.c_str(),
                     from.empty() ? "launch" : from.c_str(), pic.c_str());
        std::fflush(out);
    };
    for (size_t index = 0; index < table.size(); ++index) {
        const Stop& stop = table[index];
        if (!(stop.players & player)) continue;
        // Back out to the row it opens from.
        while (!path.empty() && path.back()->name != stop.from) {
            const Stop* top = path.back();
            const std::vector<const Stop*> before = path;
            if (top->leave)
                top->leave(s);
            else
                s.back();
            s.settle();
            path.pop_back();
            while (!path.empty() && !path.back()->shown(s)) path.pop_back();
            if (path.empty() && !landedAhead(s, table, index, player, before, path))
                return fail(top->name + ": leaving it went to no screen walked before or next");
        }
        if (path.empty() && !stop.from.empty()) return fail(stop.name + ": its row " + stop.from + " was not opened");
        // A tutorial may already have led the player on toward it.
        if ((path.empty() || path.back()->shown(s)) && !stop.open(s))
            return fail(stop.name + ": its button on " + stop.from + " is not there");
        // Popups that come by themselves may cover it: they are seen to below.
        if (!s.waitFor([&] { return stop.shown(s) || s.tutorial(); }, stop.wait) && !s.topPopup())
            return fail(stop.name + ": not reached from " + stop.from);
        s.settle();
        s.frames(40);
        bool pictured = false;
        auto show = [&](const std::string& name, const std::string& from) {
            const std::string pic = picture(name);
            if (pic.empty()) return false;
            line(name, from, pic);
            return true;
        };
        if (stop.shown(s)) {
            if (!show(stop.name, stop.from)) return fail(stop.name + ": its picture could not be written");
            pictured = true;
        }
        // Tutorials and popups that come by themselves on arriving: each is
        // pictured, then tapped through or closed.
        for (int n = 0; n < 8; ++n) {
            if (s.tutorial()) {
                if (!show(stop.name + "-tutorial", stop.name)) return fail(stop.name + "-tutorial: no picture");
                if (!s.clearTutorial()) return fail(stop.name + ": its tutorial would not end");
                s.settle();
            } else if (!stop.shown(s) && s.topPopup()) {
                const std::string name = stop.name + "-" + popupName(s.topPopup()) + "-" + std::to_string(n + 1);
                if (!show(name, stop.name)) return fail(name + ": no picture");
                if (!dismiss(s)) return fail(name + ": would not close");
            } else {
                break;
            }
        }
        if (!pictured) {
            if (!stop.shown(s)) return fail(stop.name + ": reached, then covered by something that would not close");
            if (!show(stop.name, stop.from)) return fail(stop.name + ": its picture could not be written");
        }
        ++result.reached;
        path.push_back(&stop);
    }
    return result;
}

}  // namespace tour
