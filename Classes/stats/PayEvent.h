/*
 * Carries one purchase from Stats::pay to report, copying its strings so that it does not depend
 * on the caller's.
 */
#pragma once
#include <string>

#include "stats/Event.h"

// "xpay": a real-money purchase; the price is in cents.
class PayEvent : public Event {
public:
    // Six int parameters stand side by side, so swapped arguments still compile; Stats::pay passes
    // them in this same order.
    PayEvent(const std::string& orderId, const std::string& productId, int price, int time, int modifyType,
             int modifyAmount, int stageId, int level)
        : _orderId(orderId),
          _productId(productId),
          _price(price),
          _time(time),
          _modifyType(modifyType),
          _modifyAmount(modifyAmount),
          _stageId(stageId),
          _level(level) {}
    std::string getMethodName() const override { return "xpay"; }
    JSONNode getJsonData() const override;

private:
    std::string _orderId;
    std::string _productId;
    int _price;
    int _time;
    int _modifyType;
    int _modifyAmount;
    int _stageId;
    int _level;
};
