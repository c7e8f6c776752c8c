#pragma once
// What the archery screens show about one bow, turret or research item:
// three attribute lines with their current value, the value at the highest
// level and the value after the next upgrade.

enum ArcheryAttributeType {
    ARCHERY_ATTR_BOW_DAMAGE = 0,
    ARCHERY_ATTR_ATTACK_SPEED = 1,
    ARCHERY_ATTR_FORGING_EXP = 2,
    ARCHERY_ATTR_HP = 3,
    ARCHERY_ATTR_DEF = 4,
    ARCHERY_ATTR_HP_RECOVER = 5,
    ARCHERY_ATTR_TOWER_DAMAGE = 6,
    ARCHERY_ATTR_MANA = 7,
    ARCHERY_ATTR_MANA_RECOVER = 8,
    ARCHERY_ATTR_REPEL = 9,
    ARCHERY_ATTR_CRITICAL = 10,
};

struct ArcheryAttributeItem {
    ArcheryAttributeType type = ARCHERY_ATTR_BOW_DAMAGE;
    int value = 0;
    int maxValue = 0;
    int nextValue = 0;
};

struct ArcheryAttribute {
    // How many of the items grow with an upgrade of the item itself.
    int growingCount = 0;
    ArcheryAttributeItem items[3];
};
