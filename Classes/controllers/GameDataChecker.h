#pragma once
// Repairs a loaded save document so that it fits the current configuration:
// evolution levels within what each kind of equipment can reach, forms that
// match them, and levels within each form's highest. The player-info,
// material, quest, achievement and gift-pack checks find nothing to repair.
//
// check() takes the document unmasked (its maps holding plain values), as
// GameDocument::init hands it over; checkLoaded() unmasks a loaded document
// for the check and masks it again, for loads after start-up.

class GameDocument;

class GameDataChecker {
public:
    // Highest evolution levels: bows, turrets and research items, the wall
    // (research item 31), and any other position.
    static constexpr int MAX_EVO_BOW = 5;
    static constexpr int MAX_EVO_TURRET_RESEARCH = 3;
    static constexpr int MAX_EVO_OTHER = 1;
    static constexpr int WALL_ID = 31;

    void check(GameDocument* document);
    void checkLoaded(GameDocument* document);

    static int getMaxEvoLevel(int equipId);

private:
    void checkPlayerInfo(GameDocument* document);
    void checkEquip(GameDocument* document);
    void checkMaterial(GameDocument* document);
    void checkSkill(GameDocument* document);
    void checkQuest(GameDocument* document);
    void checkAchv(GameDocument* document);
    void checkGiftPack(GameDocument* document);
};
