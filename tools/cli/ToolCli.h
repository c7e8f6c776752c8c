// Command-line conventions shared by the tools: "--help" (or "-h") prints the
// usage on standard output and exits 0; a usage error prints it on standard
// error and exits 2; an asset folder that does not exist is reported once and
// the tool exits 1 instead of running on without its pictures.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace toolcli {

inline bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

inline int help(const char* usage) {
    std::fputs(usage, stdout);
    return 0;
}

inline int usageError(const char* usage) {
    std::fputs(usage, stderr);
    return 2;
}

// True when dir is a folder; otherwise says so on standard error.
inline bool assetFolderExists(const char* tool, const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::fprintf(stderr, "%s: asset folder %s does not exist\n", tool, dir.c_str());
    return false;
}

}  // namespace toolcli
