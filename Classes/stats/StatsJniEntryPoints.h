#pragma once
// The native methods of the Java class "com/statistics/StatisticsUtil". Java
// may call them on any thread; Stats serialises them with its lock.
#include "engine/jni/JniTypes.h"

extern "C" {
__attribute__((visibility("default"))) void Java_com_statistics_StatisticsUtil_updateChannel(JNIEnv* env,
                                                                                            jclass clazz,
                                                                                            jstring channel);
__attribute__((visibility("default"))) void Java_com_statistics_StatisticsUtil_endAfterClear(JNIEnv* env,
                                                                                            jclass clazz);
__attribute__((visibility("default"))) void Java_com_statistics_StatisticsUtil_onExit(JNIEnv* env, jclass clazz);
__attribute__((visibility("default"))) void Java_com_statistics_StatisticsUtil_onFetchAdid(JNIEnv* env, jclass clazz,
                                                                                          jstring adid);
}

// Makes them known to the Java side (the desktop has no lookup by symbol
// name); false (logged) when refused. Stats::init calls it.
bool registerStatsJniEntryPoints();
