#pragma once
// The one place through which rules and screens change the player's
// currencies, stage, materials, equipment and skills, and read equipment and
// skill records in plain form. Changes go into the save document; most also
// save it and announce themselves with a "dataupdate_" custom event.
#include <string>

#include "Model/EquipDoc.h"

class UserDataManager {
public:
    static UserDataManager* getInstance();
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    // Currencies and progress. The second argument, the reason code of the
    // change, is not used.
    void updateCoin(int delta, int reason);
    void updateCrystal(int delta, int reason);
    // currency 0 coins, 1 crystals; any other is false.
    bool hasCoin(int amount, int currency) const;
    void updateStage(int stage);
    void updateExp(int exp);
    std::string getPlayerName() const;

    // Materials (plain counts). updateMaterial neither saves nor announces.
    int getMaterialCount(int id) const;
    bool hasMaterial(int id, int count) const;
    void updateMaterial(int id, int delta, int reason);

    // A plain copy of the record in a scratch record shared by every call
    // (none when the id has no entry); write changes back with the calls
    // below, which do not save.
    EquipDoc* getEquipDoc(int id);
    EquipDoc* getSkillDoc(int id);
    // id and soul as they are, level / evo_id / evo_lv / exp unmasked.
    void copyEquipDoc(EquipDoc* from, EquipDoc* to);
    void equipUpgrade(int id);
    void equipEvolve(int id);
    void skillUpgrade(int id);
    void skillEvolve(int id);
    void unlockEquip(int id);
    void skillUnlock(int id);
    void unlockSoul(int id);
    // Gives equipment 33 its soul once bows 11 to 14 all have theirs.
    bool checkArrowSoul();

    // Announcements only.
    void updateWeapon(int id);
    void updateSkill();
    // kind 1 bow, 2 turret: the event's integer data.
    void updateWeaponEquipped(int kind);
    void updateHonor();
    void updateEquipStatus();
    void updateThews();

    // false without an entry; setting changes an existing entry only, then saves.
    bool getShopItemAvailable(int id) const;
    void setShopItemAvailable(int id, bool available);

private:
    UserDataManager();
    ~UserDataManager();

    EquipDoc* _equipDoc;
    EquipDoc* _skillDoc;
};
