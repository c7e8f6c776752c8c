/*
 * Works through the copies of the configuration in order of preference until one fills the tables.
 * The server's reply decides between a download and the fallback, and a download that fails leads
 * to the same fallback. Copies from the writable directory pass stricter checks than the assets.
 * The version, MD5 and file name are members shared by the two requests, while the settings are
 * written only after a copy is in place. Loading and announcing belong together: a copy that is
 * taken runs the pending completion callback.
 */
#include "services/GameCfgService.h"

#include "config/ConfigTables.h"
#include "config/ConfigChecker.h"
#include "config/ConfigsManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "utils/FileHelper.h"
#include "utils/JSONNode.h"
#include "utils/MD5.h"
#include "utils/Preferences.h"

namespace {

std::string inWritable(const char* name) {
    std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + name;
}

// The first table of the game that the document does not hold as an array;
// "" when it holds them all. A copy without one would leave that table as
// an earlier load filled it, or empty.
std::string missingTable(const JSONNode& root) {
    // Each entry of the included list expands to its key and a comma, so a table added to that
    // list becomes required here without another edit.
    static const char* const KEYS[] = {
#define VG_CONFIG_TABLE(key, Table) key,
#include "config/ConfigTables.def"
#undef VG_CONFIG_TABLE
    };
    for (const char* key : KEYS) {
        auto it = root.find(key);
        if (it == root.end() || (*it).type() != JSON_ARRAY) return key;
    }
    return "";
}

}  // namespace

GameCfgService* GameCfgService::getInstance() {
    static GameCfgService instance;
    return &instance;
}

bool GameCfgService::isValidDocument(const std::string& text) {
    // Size is tested first, so the validator does not run on an oversized text.
    return text.size() <= MAX_CONFIG_SIZE && JSONNode::validate(text);
}

void GameCfgService::init(const std::function<void()>& callback) {
    _callback = callback;
    Preferences* settings = Preferences::sharedPreferences();
    _dataVersion = settings->getIntForKey(KEY_DATA_VERSION, 1);
    _dataMd5 = settings->getStringForKey(KEY_DATA_MD5, "");
    _fileName.clear();
    _downloading = false;
    _localPath = inWritable(LOCAL_FILE);
    _tmpPath = inWritable(TMP_FILE);
    _assetsPath = ASSETS_FILE;
    check();
    checkCfg();
}

void GameCfgService::check() {
    Preferences* settings = Preferences::sharedPreferences();
    // A recorded 35 stops here, while 34 or a missing setting, read as 1, seeds the writable copy
    // again and replaces what it held.
    if (settings->getIntForKey(KEY_DATA_VERSION, 1) > SEED_BELOW_OR_AT) return;
    const std::string content = FileHelper::read(_assetsPath);
    if (content.empty()) {
        eng::log("GameCfgService: the assets hold no %s; the writable copy is not seeded", _assetsPath.c_str());
        return;
    }
    // The settings describe the writable copy only once it is on disk.
    if (!FileHelper::write(_localPath, content)) return;
    settings->setIntForKey(KEY_DATA_VERSION, SEEDED_VERSION);
    settings->setStringForKey(KEY_DATA_MD5, md5(content));
}

void GameCfgService::checkCfg() {
    RequestUtil* http = RequestUtil::getInstance();
    const std::string params =
        "game=" + RequestUtil::encodeFormValue(http->getPackageName()) + "&dataversion=" + std::to_string(_dataVersion);
    http->addNormalRequest(ServerConstants::CONFIG_URL_CHECK().c_str(), params.c_str(),
                           [this](int& code, std::string& text) { responseCheckCfg(code, text); });
}

void GameCfgService::responseCheckCfg(int code, const std::string& text) {
    // Cleared here and set again only by downloadCfg, so the test at the end tells whether a
    // download now has the task of loading a copy.
    _downloading = false;
    JSONNode reply;
    if (code == 0 && isValidDocument(text) && JSONNode::parse(text, reply)) {
        _dataVersion = JSONHelper::optInt(reply, "dataversion", _dataVersion);
        // For version 36 the wanted part is "v36.json". It is found inside "cfg_v36.json" but not
        // in "cfg_v360.json", because the dot must follow the number.
        std::string wanted("v");
        wanted += std::to_string(_dataVersion);
        wanted += ".json";
        bool matched = false;
        std::string matchedMd5;
        for (const JSONNode& element : JSONHelper::optArray(reply, "datalist")) {
            if (element.find("file") == element.end()) continue;
            const std::string file = JSONHelper::optString(element, "file");
            if (file.find(wanted) == std::string::npos) continue;
            // The loop does not stop at a match, so the last matching entry gives both the file
            // name and the MD5.
            matched = true;
            matchedMd5 = JSONHelper::optString(element, "md5");
            _fileName = file;
        }
        // An equal MD5 means the recorded copy already has this content, so it is loaded through
        // the fallback instead.
        if (matched && matchedMd5 != _dataMd5) {
            _dataMd5 = matchedMd5;
            downloadCfg();
        }
    }
    if (!_downloading) loadFallback();
}

void GameCfgService::downloadCfg() {
    // The target is the temporary file, so the writable copy stays whole for the fallback if the
    // transfer or a check fails.
    _downloading = true;
    const std::string url = ServerConstants::CONFIG_URL_DOWNLOAD() + _fileName;
    RequestUtil::getInstance()->addDownloadRequest(
        url.c_str(), _tmpPath.c_str(), _dataMd5.c_str(),
        [this](int& code, std::string& text) { responseDownloadCfg(code, text); });
}

void GameCfgService::responseDownloadCfg(int code, const std::string& text) {
    bool success = false;
    JSONNode reply;
    if (isValidDocument(text) && JSONNode::parse(text, reply)) {
        success = JSONHelper::optBool(reply, RequestUtil::KEY_DOWNLOAD_SUCCESS.c_str(), false);
    }
    auto* files = eng::FileUtils::getInstance();
    // The download is loaded before it is moved, so a refused document does not replace the
    // working copy. The completion callback therefore runs before the rename.
    if (code == 0 && success && loadCopy(_tmpPath, true)) {
        // Recorded only once the download is the writable copy: otherwise the
        // next start would take the old copy for the new version and never
        // download it again.
        if (files->renameFile(_tmpPath, _localPath)) {
            Preferences* settings = Preferences::sharedPreferences();
            settings->setIntForKey(KEY_DATA_VERSION, _dataVersion);
            settings->setStringForKey(KEY_DATA_MD5, _dataMd5);
        } else {
            eng::log("GameCfgService: %s could not replace %s; the version stays unrecorded", _tmpPath.c_str(),
                     _localPath.c_str());
        }
        // No fallback even after a failed rename: the tables are already filled from the download.
        return;
    }
    if (files->isFileExist(_tmpPath)) files->removeFile(_tmpPath);
    loadFallback();
}

void GameCfgService::complete() {
    // Once per start: a later load (a tool checking a file) must not start
    // the game's documents again.
    std::function<void()> callback;
    // The member is emptied before the call, so a load started inside the callback does not run it
    // a second time.
    callback.swap(_callback);
    if (callback) callback();
}

void GameCfgService::loadFallback() {
    // The assets are the last resort and skip the table and content checks. If they fail too, the
    // callback stays pending.
    if (!loadCopy(_localPath, true)) loadCopy(_assetsPath, false);
}

bool GameCfgService::loadCopy(const std::string& path, bool checked) {
    if (!checked) return loadConfigFile(path);
    // A copy from outside is judged by itself: every table there, and the
    // content checker content with the tables it fills.
    std::string text;
    if (!readDocument(path, text)) return false;
    JSONNode root;
    // The validator also accepts an array at the root, but the tables are looked up by key, which
    // needs an object.
    if (!JSONNode::parse(text, root) || root.type() != JSON_NODE) {
        eng::log("GameCfgService: %s is refused: it is not a JSON object", path.c_str());
        return false;
    }
    const std::string missing = missingTable(root);
    if (!missing.empty()) {
        eng::log("GameCfgService: %s is refused: it holds no table \"%s\"", path.c_str(), missing.c_str());
        return false;
    }
    // The content checker works on filled tables, so the load has to come first. A copy refused
    // after this point has already been loaded, and the caller must load another one over it.
    if (!ConfigsManager::getInstance()->init()->load(text.c_str())) return false;
    const std::vector<std::string> problems = ConfigChecker::check();
    if (!problems.empty()) {
        eng::log("GameCfgService: %s is refused by the content checker (%zu problems), first: %s", path.c_str(),
                 problems.size(), problems.front().c_str());
        return false;
    }
    complete();
    return true;
}

bool GameCfgService::readDocument(const std::string& path, std::string& text) {
    auto* fu = eng::FileUtils::getInstance();
    const std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        eng::log("GameCfgService: no configuration file at %s", path.c_str());
        return false;
    }
    // Refuse an oversized file before reading it.
    const int64_t size = fu->getFileSize(full);
    // Exactly 33554432 bytes still pass and one more is refused; a negative size is refused as
    // well.
    if (size < 0 || static_cast<uint64_t>(size) > MAX_CONFIG_SIZE) {
        eng::log("GameCfgService: %s is %lld bytes, more than %zu; not loaded", full.c_str(),
                 static_cast<long long>(size), MAX_CONFIG_SIZE);
        return false;
    }
    if (!fu->readFile(full, text)) {
        eng::log("GameCfgService: cannot read %s", full.c_str());
        return false;
    }
    if (text.size() > MAX_CONFIG_SIZE) {
        eng::log("GameCfgService: %s grew past %zu bytes while read; not loaded", full.c_str(), MAX_CONFIG_SIZE);
        return false;
    }
    if (!JSONNode::validate(text)) {
        eng::log("GameCfgService: %s is not a valid JSON document; not loaded", full.c_str());
        return false;
    }
    return true;
}

bool GameCfgService::loadConfigFile(const std::string& path) {
    std::string text;
    if (!readDocument(path, text)) return false;
    // Only size, JSON validity and the load itself are tested here; the demands on tables and
    // content are made in loadCopy.
    ConfigsManager* store = ConfigsManager::getInstance()->init();
    if (!store->load(text.c_str())) return false;
    complete();
    return true;
}
