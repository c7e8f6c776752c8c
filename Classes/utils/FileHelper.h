#pragma once
// Whole-file reads and safe replacement of files.
#include <string>

class FileHelper {
public:
    // The whole file (absolute, or an asset name) as text; empty when the
    // engine's file utilities find no such file.
    static std::string read(const std::string& path);
    // Replaces the file at `path` through path + ".tmp": written, flushed to
    // disk and closed, then renamed over `path`. When any step fails the old
    // file stays untouched, a line is logged and false is answered.
    static bool write(const std::string& path, const std::string& text);
};
