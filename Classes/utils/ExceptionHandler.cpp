/*
 * Installs the crash reporter on a folder in the writable directory.
 */
#include "utils/ExceptionHandler.h"

#include "engine/base/FileUtils.h"
#include "engine/crash/CrashReporter.h"

const char* const CRASH_REPORT_FOLDER = "crashes";

bool initExceptionHandler() {
    // No separator is inserted, so the writable path has to end with one.
    return eng::CrashReporter::install(eng::FileUtils::getInstance()->getWritablePath() + CRASH_REPORT_FOLDER);
}
