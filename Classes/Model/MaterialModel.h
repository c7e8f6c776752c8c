#pragma once
// What a material is worth: its experience when fed to an equipment upgrade
// and its price in the purchase popups. Reads the "item" table; no state.

class MaterialModel {
public:
    static MaterialModel* getInstance();
    MaterialModel(const MaterialModel&) = delete;
    MaterialModel& operator=(const MaterialModel&) = delete;

    // The row's "exp"; 0 for an unknown material.
    int getBaseExp(int itemId) const;
    // The row's "price"; 0 for an unknown material.
    int getPrice(int itemId) const;
    // The experience one unit gives to that equipment: 1.5 times the base
    // when the material favours the equipment's element, truncated.
    int getExpForEquip(int itemId, int equipId) const;

private:
    MaterialModel() = default;
};
