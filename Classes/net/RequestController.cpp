#include "net/RequestController.h"

#include "utils/LocalTime.h"

RequestController* RequestController::getInstance() {
    static RequestController instance;
    return &instance;
}

int RequestController::getServerTime() const {
    return static_cast<int>(LocalTime::getInstance()->getCurrentTime() - m_offset);
}
