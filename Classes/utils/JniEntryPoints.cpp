#include "utils/JniEntryPoints.h"

#include "common/AdManager.h"
#include "engine/jni/JniHelper.h"

extern "C" {

void Java_com_game_vigilor3_AdHelper_nativeVideoAdReady(JNIEnv*, jclass) { AdManager::getInstance()->videoAdReady(); }

void Java_com_game_vigilor3_AdHelper_nativeVideoAdComplete(JNIEnv*, jclass) {
    AdManager::getInstance()->videoAdComplete();
}
}

bool registerJniEntryPoints() {
    return eng::JniHelper::registerNatives(
        "com/game/vigilor3/AdHelper",
        {{"nativeVideoAdReady", "()V", reinterpret_cast<void*>(&Java_com_game_vigilor3_AdHelper_nativeVideoAdReady)},
         {"nativeVideoAdComplete", "()V",
          reinterpret_cast<void*>(&Java_com_game_vigilor3_AdHelper_nativeVideoAdComplete)}});
}
