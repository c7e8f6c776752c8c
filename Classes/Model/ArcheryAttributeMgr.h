#pragma once
// Prepares the attribute lines the archery screens and upgrade popups show
// about one bow, turret or research item, and the localised name and icon of
// every attribute type. GL thread only.
#include <map>
#include <memory>
#include <string>

#include "Model/ArcheryAttribute.h"

class ArcheryAttributeMgr {
public:
    struct Info {
        std::string name;
        std::string icon;
    };

    static ArcheryAttributeMgr* getInstance();
    ArcheryAttributeMgr(const ArcheryAttributeMgr&) = delete;
    ArcheryAttributeMgr& operator=(const ArcheryAttributeMgr&) = delete;

    // Name and icon of a type; none for a value outside the enumeration.
    const Info* getArcheryAttributeInfo(ArcheryAttributeType type);
    // kind 1 bow, 2 turret, 3 research (31 wall, 32 magic, 33 bow research);
    // none for other kinds and ids, or without the item's document.
    std::unique_ptr<ArcheryAttribute> getArcheryAttribute(int kind, int id) const;
    std::unique_ptr<ArcheryAttribute> getBowAttribute(int id) const;
    std::unique_ptr<ArcheryAttribute> getTurretAttribute(int id) const;
    std::unique_ptr<ArcheryAttribute> getResearchAttribute(int id) const;

private:
    ArcheryAttributeMgr() = default;

    void init();
    void initAttrInfo(ArcheryAttributeType type, int textId, const char* icon);
    // The weapon lines; firstType is the damage line's type.
    std::unique_ptr<ArcheryAttribute> getWeaponAttribute(int id, ArcheryAttributeType firstType) const;
    // A research skill's line, scaled by its show rate.
    void getSkillAttribute(int skillId, ArcheryAttributeType type, ArcheryAttributeItem& item) const;

    std::map<int, Info> _infos;
};
