#pragma once
// The texture and sprite-sheet paths one owner registered, once per
// registration (duplicates kept), in registration order.
#include <string>
#include <vector>

class ResourceHolder {
public:
    const std::vector<std::string>& getTextures() const { return _textures; }
    const std::vector<std::string>& getPlists() const { return _plists; }
    void addTexture(const std::string& path) { _textures.push_back(path); }
    void addPlist(const std::string& path) { _plists.push_back(path); }

private:
    std::vector<std::string> _textures;
    std::vector<std::string> _plists;
};
