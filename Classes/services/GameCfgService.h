#pragma once
// The configuration service. Only the loading of one configuration file is
// here so far: the check against the server and the download are not.
#include <cstddef>
#include <functional>
#include <string>

class GameCfgService {
public:
    // Longest configuration text accepted (32 MiB).
    static constexpr std::size_t MAX_CONFIG_SIZE = 33554432;

    static GameCfgService* getInstance();

    // Reads the file at `path` (an asset name or a full path) whole; when it
    // is at most MAX_CONFIG_SIZE bytes and a valid JSON document (white space
    // and comments allowed, an object or array at the root), registers and
    // fills the configuration tables, runs the completion callback and
    // answers true. Otherwise logs why, loads nothing and answers false.
    bool loadConfigFile(const std::string& path);

private:
    GameCfgService() = default;

    // The completion callback that starting the service will set; nothing
    // sets it yet.
    std::function<void()> _callback;
};
