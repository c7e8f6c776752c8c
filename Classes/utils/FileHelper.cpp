#include "utils/FileHelper.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

std::string FileHelper::read(const std::string& path) {
    auto* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(path)) return "";
    return files->getStringFromFile(path);
}

bool FileHelper::write(const std::string& path, const std::string& text) {
    if (eng::FileUtils::getInstance()->writeFileAtomically(path, text)) return true;
    eng::log("FileHelper::write: %s was not replaced", path.c_str());
    return false;
}
