#include "common/SpeedManager.h"

void SpeedManager::addItem(float rate, float duration, SpeedType type) {
    // A zero duration ends in the next update; its change is never applied
    // to a rate that is still counted, so 0 avoids a division by zero.
    float change = duration > 0.f ? (1.f - rate) / duration : 0.f;
    _items.push_back({rate, duration, change, type});
}

float SpeedManager::add(float factor) {
    _base *= factor;
    return _base;
}

float SpeedManager::getRate() const {
    float rate = _base;
    for (const auto& item : _items) rate *= item.rate;
    return rate;
}

void SpeedManager::update(float dt) {
    for (auto it = _items.begin(); it != _items.end();) {
        it->time -= dt;
        if (it->type == SPEED_RECOVER) it->rate += dt * it->changePerSecond;
        if (it->time <= 0.f) {
            it = _items.erase(it);
        } else {
            ++it;
        }
    }
}

void SpeedManager::clear() { _items.clear(); }
