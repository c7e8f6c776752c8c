#pragma once
// The configuration service: at every start it decides which copy of the
// configuration document fills the tables, keeps the writable copy up to date
// with the server and calls the completion callback once a copy has loaded.
//
// Copies: the assets' "data/data.json"; the writable copy "gamedata" (seeded
// from the assets on the first start); a newer document the server offers,
// downloaded to "gamedata.tmp". The settings "dataversion" and "datamd5"
// describe the writable copy.
//
// Flow: init -> seed -> check request -> either load the writable copy (else
// the assets), or download -> load the download, move it over the writable
// copy, record its version and MD5 -> on any failure the writable copy,
// else the assets.
//
// Safety: the writable copy and a downloaded document come from outside the
// application, so each must also pass the content checker (ConfigChecker)
// before it is taken; a refused one is logged and the next copy loads. The
// version and MD5 are recorded only once the download is the writable copy,
// so a failed move makes the next start download again.
#include <cstddef>
#include <functional>
#include <string>

class GameCfgService {
public:
    // Longest configuration text accepted (32 MiB).
    static constexpr std::size_t MAX_CONFIG_SIZE = 33554432;
    static constexpr const char* KEY_DATA_VERSION = "dataversion";
    static constexpr const char* KEY_DATA_MD5 = "datamd5";
    static constexpr const char* LOCAL_FILE = "gamedata";
    static constexpr const char* TMP_FILE = "gamedata.tmp";
    static constexpr const char* ASSETS_FILE = "data/data.json";
    // The version the writable copy gets when it is seeded from the assets;
    // a recorded version at or below SEED_BELOW_OR_AT seeds again.
    static constexpr int SEEDED_VERSION = 35;
    static constexpr int SEED_BELOW_OR_AT = 34;

    static GameCfgService* getInstance();

    // Starts the whole procedure (GL thread); the callback runs later, on the
    // GL thread, once a document has loaded, and only once.
    void init(const std::function<void()>& callback);

    // Reads the file at `path` (an asset name or a full path) whole; when it
    // is at most MAX_CONFIG_SIZE bytes and a valid JSON document (white space
    // and comments allowed, an object or array at the root), registers and
    // fills the configuration tables, runs the completion callback (the
    // first time after init only) and answers true. Otherwise logs why, loads nothing and answers false.
    bool loadConfigFile(const std::string& path);

    // The steps of init, in order, and the two reply handlers.
    void check();
    void checkCfg();
    void downloadCfg();
    void responseCheckCfg(int code, const std::string& text);
    void responseDownloadCfg(int code, const std::string& text);

    int getDataVersion() const { return _dataVersion; }
    const std::string& getDataMd5() const { return _dataMd5; }
    const std::string& getFileName() const { return _fileName; }
    const std::string& getLocalPath() const { return _localPath; }
    const std::string& getTmpPath() const { return _tmpPath; }
    bool isDownloading() const { return _downloading; }

    // At most MAX_CONFIG_SIZE bytes that the JSON validator accepts (white
    // space and comments removed), with an object or array at the root.
    static bool isValidDocument(const std::string& text);

private:
    GameCfgService() = default;

    // loadConfigFile; a copy from outside must also hold every table of the
    // game (as an array) and pass the content checker: a refused copy
    // answers false without the callback.
    bool loadCopy(const std::string& path, bool checked);
    // The file whole, within MAX_CONFIG_SIZE and valid JSON; false (logged)
    // otherwise.
    static bool readDocument(const std::string& path, std::string& text);
    // Runs the completion callback and forgets it.
    void complete();
    // The writable copy (checked), else the assets.
    void loadFallback();

    int _dataVersion = 1;
    std::string _dataMd5;
    std::string _fileName;
    std::string _localPath;
    std::string _tmpPath;
    std::string _assetsPath = ASSETS_FILE;
    bool _downloading = false;
    std::function<void()> _callback;
};
