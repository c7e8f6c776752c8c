#pragma once
// The crash reporter set-up, called once by the native start-up before the
// application object exists. Reports go to the "crashes" folder of the
// writable directory; false (logged) when it cannot be installed.
bool initExceptionHandler();

// The folder name inside the writable directory.
extern const char* const CRASH_REPORT_FOLDER;
