#pragma once
// The entry to the player's identity (the device id) and to the save
// document, and the models' start-up when the player leaves the cover
// screen. It also remembers one selected item per archery list.
#include <string>

class GameDocument;
class NewbieSaver;

class UserModel {
public:
    static constexpr const char* SETTINGS_DEVICE_ID = "deviceId";
    static constexpr int EQUIP_INDEX_COUNT = 4;

    static UserModel* getInstance();

    GameDocument* getDoc() const;
    NewbieSaver* getNewbieDoc() const;
    // The stored device id; asked of the device (and stored) the first time.
    std::string getDeviceId();
    // Start-up of the shop, skills, quests, turntable and unlocks.
    void init();

    // Indexes 0 to 3; others answer 0 and are not set.
    int getEquipIdx(int index) const;
    void setEquipIdx(int index, int value);

private:
    UserModel() = default;

    std::string _deviceId;
    int _equipIdx[EQUIP_INDEX_COUNT] = {0, 0, 0, 0};
};
