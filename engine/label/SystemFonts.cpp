/*
 * Turns a font name into a font file and remembers the answers found. The memory belongs to one
 * FileUtils lookup generation and is emptied when that number changes. The lock covers only the
 * remembered answers and is not held during the file checks.
 */
#include "engine/label/SystemFonts.h"

#include "engine/base/FileUtils.h"

namespace eng {

SystemFonts* SystemFonts::getInstance() {
    static SystemFonts instance;
    return &instance;
}

namespace {
// Dots and slashes are refused, so a path built from the name stays directly inside DIRECTORY.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

std::string SystemFonts::resolve(const std::string& name) const {
    const uint64_t generation = FileUtils::getInstance()->getLookupGeneration();
    {
        std::lock_guard<std::mutex> guard(_answersLock);
        if (_answersGeneration != generation) {
            _answers.clear();
            _answersGeneration = generation;
        }
        auto it = _answers.find(name);
        if (it != _answers.end()) return it->second;
    }
    std::string file = lookUp(name);
    // A failure is not remembered, so the next call looks again. An answer from an outdated
    // generation is returned but not stored.
    if (!file.empty()) {
        std::lock_guard<std::mutex> guard(_answersLock);
        if (_answersGeneration == generation) _answers.emplace(name, file);
    }
    return file;
}

std::string SystemFonts::lookUp(const std::string& name) const {
    FileUtils* files = FileUtils::getInstance();
    auto it = _map.find(name);
    // A mapped file that does not exist falls through to the later steps.
    if (it != _map.end() && files->isFileExist(it->second)) return it->second;
    if (!name.empty() && files->isFileExist(name)) return name;
    if (plainName(name)) {
        std::string candidate = std::string(DIRECTORY) + name + ".ttf";
        if (files->isFileExist(candidate)) return candidate;
    }
    if (files->isFileExist(_default)) return _default;
    return "";
}

}  // namespace eng
