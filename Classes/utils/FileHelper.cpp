/*
 * Reads and writes whole files through the engine's file utilities, logging failed writes.
 */
#include "utils/FileHelper.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

std::string FileHelper::read(const std::string& path) {
    auto* files = eng::FileUtils::getInstance();
    // A missing file and an empty one look the same to the caller.
    if (!files->isFileExist(path)) return "";
    return files->getStringFromFile(path);
}

bool FileHelper::write(const std::string& path, const std::string& text) {
    const std::string_view whole(text);
    // The view and the span borrow the text and are needed only during this call.
    return write(path, std::span<const std::string_view>(&whole, 1));
}

bool FileHelper::write(const std::string& path, std::span<const std::string_view> pieces) {
    if (eng::FileUtils::getInstance()->writeFileAtomically(path, pieces)) return true;
    eng::log("FileHelper::write: %s was not replaced", path.c_str());
    return false;
}
