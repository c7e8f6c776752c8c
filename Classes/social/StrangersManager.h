#pragma once
// Players who are not friends, known only by Facebook id, and their profile
// pictures in a directory of their own (RequestHandler's stranger picture
// directory). GL thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "social/Stranger.h"

class StrangersManager {
public:
    using Listener = std::function<void()>;

    static StrangersManager* getInstance();
    ~StrangersManager();
    StrangersManager(const StrangersManager&) = delete;
    StrangersManager& operator=(const StrangersManager&) = delete;

    // Adds a record for every new id and has every record's picture fetched.
    void loadStrangersPicture(const std::vector<std::string>& ids);
    const std::map<std::string, Stranger*>& getStrangers() const { return _strangers; }
    // Gives downloaded pictures (by stranger id) to their records.
    void setPicPaths(const std::map<std::string, std::string>& pathById);
    void onPicsDownloaded();
    void registerOnPicsDownloadedListener(const Listener& listener) { _picsDownloadedListener = listener; }

    // Empties the picture directory (made again, mode 0750) and forgets
    // every picture path.
    void clearStrangerPictures();
    void removeStrangerPic(const std::string& path);
    // Removes a directory tree; 0 on success, negative on failure. A
    // symbolic link inside is removed itself, never followed.
    int removeDirectory(const std::string& path);

    // Test support only: no records, no listener.
    void resetForTests();

private:
    StrangersManager() = default;

    std::map<std::string, Stranger*> _strangers;
    Listener _picsDownloadedListener;
};
