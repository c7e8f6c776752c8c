#pragma once
// Whole-file reads and safe replacement of files.
#include <span>
#include <string>
#include <string_view>

class FileHelper {
public:
    // The whole file (absolute, or an asset name) as text; empty when the
    // engine's file utilities find no such file or cannot read all of it.
    static std::string read(const std::string& path);
    // Replaces the file at `path` with the engine's one sequence
    // (FileUtils::writeFileAtomically): path + ".tmp" written, flushed and
    // closed, renamed over `path`, then the folder flushed. When a step fails
    // a line is logged and false is answered; before the rename the old file
    // stays untouched.
    static bool write(const std::string& path, const std::string& text);
    // The same, the text being `pieces` one after the other (not joined
    // first: they are handed to the system as they are).
    static bool write(const std::string& path, std::span<const std::string_view> pieces);
};
