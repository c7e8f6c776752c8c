#pragma once
// The desktop crash reporter: on a fatal signal it writes a small text
// report (signal, fault address, process, time, stack) into its directory,
// then lets the process die of that signal as it would have. Installed once
// at start-up for the life of the process.
#include <string>

namespace eng {

class CrashReporter {
public:
    // Creates `directory` when needed and installs the handlers for SIGSEGV,
    // SIGBUS, SIGFPE, SIGILL and SIGABRT. False (logged) when the directory
    // cannot be made or its path is too long; a second install only changes
    // the directory.
    static bool install(const std::string& directory);
    static bool isInstalled();
    // Always ending in '/'; empty before install.
    static std::string getDirectory();
    // Reports are named "crash-<seconds>-<pid>-<n>.txt".
    static constexpr const char* FILE_PREFIX = "crash-";
};

}  // namespace eng
