/*
 * Opens the rating page through a static Java method without arguments.
 */
#include "utils/RateHelperJNI.h"

#include "engine/jni/JniHelper.h"

void RateHelperJNI::rate() { eng::JniHelper::callStaticVoidMethod("com/game/vigilor3/RateHelperForJNI", "rate", "()V"); }
