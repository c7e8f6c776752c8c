#pragma once
// Shop rules: not written yet. Each call is only recorded in the CallJournal.

class ShopController {
public:
    static ShopController* getInstance();

    void init();
    void refresh();
    void update();

private:
    ShopController() = default;
};
