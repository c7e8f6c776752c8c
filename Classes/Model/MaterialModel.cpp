/*
 * Looks the material up in the item table on each call and turns its row into a worth, with
 * nothing cached here.
 */
#include "Model/MaterialModel.h"

#include <cmath>
#include <limits>

#include "config/ItemConfig.h"
#include "controllers/EquipController.h"

MaterialModel* MaterialModel::getInstance() {
    static MaterialModel instance;
    return &instance;
}

int MaterialModel::getBaseExp(int itemId) const {
    const ItemConfigItem* row = ItemConfig::getConfig()->getItemByConfigId(itemId);
    return row ? row->getExp() : 0;
}

int MaterialModel::getPrice(int itemId) const {
    const ItemConfigItem* row = ItemConfig::getConfig()->getItemByConfigId(itemId);
    return row ? row->getPrice() : 0;
}

int MaterialModel::getExpForEquip(int itemId, int equipId) const {
    const ItemConfigItem* row = ItemConfig::getConfig()->getItemByConfigId(itemId);
    if (!row) return 0;
    // The row's type is compared with the equipment's element id. A base of 25 gives 37.5, kept as
    // 37, on a match and stays 25 otherwise.
    const double factor = row->getType() == EquipController::getInstance()->getElementId(equipId) ? 1.5 : 1.0;
    const double exp = std::trunc(row->getExp() * factor);
    // A downloaded table may hold any number; keep the result an int.
    if (exp >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // Both limits are tested before the cast, since converting a double outside the int range is
    // undefined.
    if (exp <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(exp);
}
