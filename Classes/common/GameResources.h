#pragma once
// Asset paths of pictures by configuration id. Numbers are written in
// decimal without leading zeros.
#include <string>

class GameResources {
public:
    static std::string getBowShineImg(int id);
    static std::string getAchvIcon(int id);
    static std::string getGoodsIcon(int id);
    static std::string getItemBg(int id);
    static std::string getMagicStone(int id);
    static std::string getBowImg(int id);
    static std::string getTurretIcon(int id);
    static std::string getResearchIcon(int id);
    static std::string getSkillIcon(int id);
    static std::string getQuestImg(int id);
    // The turret's picture when it exists among the assets, else the plain
    // turret picture.
    static std::string getTurretImg(int id);
    // "arrow_0" + id when that picture exists, else the first arrow.
    static std::string getArrowImg(int id);
    static std::string getRankIcon(int map, int level);
    // Kind 1 bow, 2 turret, 3 research; empty for any other kind.
    static std::string getWeaponIcon(int kind, int id);
    static std::string getMaterialIcon(int id);

    // By table index; an index outside the table gives the empty text.
    static std::string getBattleBg(int index);          // 0 to 4
    static std::string getElementIcon(int index);       // 0 to 6
    static std::string getElementTurretBullet(int index);  // 1 to 4; 0 gives none
};
