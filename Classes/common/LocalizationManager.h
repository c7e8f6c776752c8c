#pragma once
// Holds the locale as an int: 0 from construction, changed by nothing. The
// game shows English whatever it says.
class LocalizationManager {
public:
    static LocalizationManager* getInstance();
    void init() {}
    int getLocale() const { return _locale; }

private:
    LocalizationManager() = default;
    int _locale = 0;
};
