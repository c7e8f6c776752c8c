#pragma once
// Holds the locale as an int: 0 from construction, changed by nothing. The
// game shows English whatever it says.
class LocalizationManager {
public:
    static LocalizationManager* getInstance();
    void init() {}
    int getLocale() const { return m_locale; }

private:
    LocalizationManager() = default;
    int m_locale = 0;
};
