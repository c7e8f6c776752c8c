#pragma once
// System fonts by name. The device's fonts are stood in for by font files
// in the assets: a name is looked up, in this order, in the explicit map
// (setFontFile), as an existing font file itself, as
// "font/system/<name>.ttf", and finally the default file
// "font/system/default.ttf". The build places freely licensed fonts there.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace eng {

class SystemFonts {
public:
    static constexpr const char* DIRECTORY = "font/system/";
    static constexpr const char* DEFAULT_FILE = "font/system/default.ttf";

    static SystemFonts* getInstance();

    void setFontFile(const std::string& name, const std::string& file) {
        _map[name] = file;
        forgetAnswers();
    }
    void removeFontFile(const std::string& name) {
        _map.erase(name);
        forgetAnswers();
    }
    void setDefaultFontFile(const std::string& file) {
        _default = file;
        forgetAnswers();
    }
    const std::string& getDefaultFontFile() const { return _default; }

    // The font file for `name` (an asset name or full path); "" when not
    // even the default exists. Font files ship with the game, so an answer
    // found is remembered per name until the map, the default or
    // FileUtils' lookups change.
    std::string resolve(const std::string& name) const;

private:
    SystemFonts() = default;
    std::string lookUp(const std::string& name) const;
    void forgetAnswers() {
        std::lock_guard<std::mutex> guard(_answersLock);
        _answers.clear();
    }
    mutable std::mutex _answersLock;
    mutable uint64_t _answersGeneration = 0;
    mutable std::map<std::string, std::string> _answers;
    std::map<std::string, std::string> _map;
    std::string _default = DEFAULT_FILE;
};

}  // namespace eng
