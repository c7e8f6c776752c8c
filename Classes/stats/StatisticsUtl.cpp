/*
 * Hands out one shared Android implementation, made on the first call.
 */
#include "stats/StatisticsUtl.h"

#include "stats/StatisticsAndroidUtil.h"

StatisticsUtl* StatisticsUtl::getInstance() {
    static StatisticsAndroidUtil instance;
    return &instance;
}
