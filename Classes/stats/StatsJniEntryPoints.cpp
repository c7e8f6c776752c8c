/*
 * Forwards calls from Java to the Stats singleton, turning each jstring into a std::string first.
 * The functions hold no state of their own.
 */
#include "stats/StatsJniEntryPoints.h"

#include "engine/jni/JniHelper.h"
#include "stats/Stats.h"

extern "C" {

void Java_com_statistics_StatisticsUtil_updateChannel(JNIEnv*, jclass, jstring channel) {
    Stats::getInstance()->updateChannel(eng::JniHelper::jstringToString(channel));
}

// Does nothing, but is registered below so that a Java call to it finds a body.
void Java_com_statistics_StatisticsUtil_endAfterClear(JNIEnv*, jclass) {}

void Java_com_statistics_StatisticsUtil_onExit(JNIEnv*, jclass) { Stats::getInstance()->onExit(); }

void Java_com_statistics_StatisticsUtil_onFetchAdid(JNIEnv*, jclass, jstring adid) {
    Stats::getInstance()->setAdID(eng::JniHelper::jstringToString(adid));
}
}

bool registerStatsJniEntryPoints() {
    // The casts to void* hide the function types from the compiler, so each signature must be
    // matched to its function by hand: "(Ljava/lang/String;)V" takes one String and returns
    // nothing.
    return eng::JniHelper::registerNatives(
        "com/statistics/StatisticsUtil",
        {{"updateChannel", "(Ljava/lang/String;)V",
          reinterpret_cast<void*>(&Java_com_statistics_StatisticsUtil_updateChannel)},
         {"endAfterClear", "()V", reinterpret_cast<void*>(&Java_com_statistics_StatisticsUtil_endAfterClear)},
         {"onExit", "()V", reinterpret_cast<void*>(&Java_com_statistics_StatisticsUtil_onExit)},
         {"onFetchAdid", "(Ljava/lang/String;)V",
          reinterpret_cast<void*>(&Java_com_statistics_StatisticsUtil_onFetchAdid)}});
}
