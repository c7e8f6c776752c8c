#pragma once
// The client of the game's social score server: form posts under the common
// service's base address that move the player's save document to and from
// the server while the player is logged in with Facebook ("loaddata.php",
// "savedata.php"), ask for the rank lists ("vigilorrank.php"), load and save
// per-level high scores ("loadscore.php", "savescore.php"), and downloads of
// profile pictures into local files.
//
// Every request runs on a thread of its own with up to three tries within an
// overall time limit; the threads are tracked, reaped once done and joined by
// stop() (and at exit). A request's reply stays with that request until the
// GL thread takes it: a result checker node polls once per frame and
// delivers each finished request once, to its registered listener or owning
// manager. When a newer load of the same kind has been started, the older
// one's completion is stale and is dropped; loads of different kinds never
// affect each other. The kind's flags and result text are set on the GL
// thread when its current request is delivered. No listener or manager call
// happens on a request thread.
//
// Transport: https keeps peer and host verification on (the authorities of
// Limits::caFile, or of the setting RequestUtil::SETTING_CA_FILE, or the
// system's); replies and pictures are capped in size; picture downloads
// follow redirects only to https and take an HTTP error status as a failure.
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "social/CheckType.h"

class ResultChecker;
class StrangerResultChecker;
class Stranger;
class User;

class RequestHandler {
public:
    using LoadedListener = std::function<void(bool loaded, const std::string& text)>;

    // The application key mixed into every verify value, as a setting.
    static constexpr const char* SETTING_APP_KEY = "social_app_key";
    static constexpr const char* DEFAULT_APP_KEY = "vg3_social_7Qm2xK9pL4tR8wZ1nB6cD0";
    // Where strangers' pictures are fetched from (the Graph API host).
    static constexpr const char* SETTING_GRAPH_HOST = "social_graph_host";
    static constexpr const char* DEFAULT_GRAPH_HOST = "https://graph.facebook.com";
    // Used until init names another base address.
    static constexpr const char* DEFAULT_BASE_URL = "https://service.quillfen.com/commonserver/service/";

    // How requests are bounded; copied into each request when it starts.
    struct Limits {
        int tries = 3;
        long requestTimeoutMs = 90000;  // all tries of one request together
        long connectTimeoutMs = 20000;
        long lowSpeedTimeS = 20;  // fewer than 1 byte per second for this long aborts
        std::size_t maxReplyBytes = 32u << 20;
        std::size_t maxPictureBytes = 8u << 20;
        std::string caFile;  // empty: the setting, else the system's
    };

    static RequestHandler* getInstance();
    // The application key the game passes to init.
    static std::string getAppKeySetting();

    // A non-empty URL becomes the base address; the key and the picture
    // directory are stored, and the directory is created (mode 0750).
    virtual void init(const std::string& url, const std::string& key, const std::string& picDir);
    virtual void initStangerDir(const std::string& dir);

    void loadData(const std::string& facebookId);
    void saveData(const std::string& facebookId, const std::string& data);
    void saveSecureData(const std::string& facebookId, const std::string& verifyText, const std::string& data);
    void loadRank(const std::string& userId, const std::string& scores, const std::string& allScore,
                  const std::string& friendIds);
    void loadScores(const std::string& facebookIds);
    void saveScores(const std::string& facebookId, const std::string& scores);
    // The records stay where they are; their picture paths are set on the GL
    // thread when the download's completion is delivered.
    void downloadPics(const std::vector<User*>& users);
    void downloadStangerPics(const std::map<std::string, Stranger*>& strangers);

    void registerOnDataLoadedListener(const LoadedListener& listener) { _dataLoadedListener = listener; }
    void registerOnRankLoadedListener(const LoadedListener& listener) { _rankLoadedListener = listener; }
    void onDataLoaded();
    void onRankLoaded();
    void onStrangersPicsDownloaded();

    bool isDataLoadFinished() const { return _dataLoadFinished.load(std::memory_order_acquire); }
    bool isScoresLoadFinished() const { return _scoresLoadFinished.load(std::memory_order_acquire); }
    bool isRankLoadFinished() const { return _rankLoadFinished.load(std::memory_order_acquire); }
    bool isDataLoaded() const { return _dataLoaded.load(std::memory_order_acquire); }
    bool isScoresLoaded() const { return _scoresLoaded.load(std::memory_order_acquire); }
    bool isPicsDownloaded() const { return _picsDownloaded.load(std::memory_order_acquire); }
    bool isStrangerPicsDownloaded() const { return _strangerPicsDownloaded.load(std::memory_order_acquire); }
    bool isRankLoaded() const { return _rankLoaded.load(std::memory_order_acquire); }
    const std::string& getLoadScoresResult() const { return _scoresResult; }
    const std::string& getStrangesPicDir() const { return _strangerPicDir; }
    const std::string& getBaseUrl() const { return _baseUrl; }
    const std::string& getGame() const { return _game; }

    // md5 of payload "#" game "#" id "#" application key.
    std::string genVerifyString(const std::string& id, const std::string& payload) const;

    // Called by the result checkers every frame: delivers every finished
    // request of the friends' kinds (0 to 3) or of the strangers' pictures.
    void deliverFinished(bool strangers);

    const Limits& getLimits() const { return _limits; }
    void setLimits(const Limits& limits) { _limits = limits; }
    // Aborts every request in flight, joins every request thread and drops
    // the completions not yet delivered; requests may be started again after.
    void stop();
    // Request threads still running (the finished ones are joined first).
    std::size_t getThreadCount() {
        reapThreads();
        return _jobs.size();
    }

    // Test support only: stop(), then flags, results, listeners, addresses
    // and limits as at first use.
    void resetForTests();

protected:
    RequestHandler();
    ~RequestHandler();
    RequestHandler(const RequestHandler&) = delete;
    RequestHandler& operator=(const RequestHandler&) = delete;

    std::string _game;

private:
    // What one request's thread hands to the GL thread: written before
    // `finished` is set (release), read after it was seen (acquire).
    struct Outcome {
        std::atomic<bool> finished{false};
        bool loaded = false;
        std::string text;
        std::map<std::string, std::string> paths;  // picture address or stranger id -> file
    };
    struct Pending {
        int id;
        CheckType kind;
        std::shared_ptr<Outcome> outcome;
    };
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    struct Picture {
        std::string key;  // what the path is reported under
        std::string url;
        std::string path;
    };

    void startLoad(CheckType kind, const std::string& endpoint, const std::string& body);
    void startSave(const std::string& endpoint, const std::string& body);
    void startPictures(CheckType kind, std::vector<Picture> pictures);
    std::shared_ptr<Outcome> addPending(CheckType kind);
    void spawn(std::function<void()> work);
    void reapThreads();
    void deliver(const Pending& pending);
    std::string form(std::initializer_list<std::pair<const char*, std::string>> fields) const;
    Limits requestLimits() const;

    // Request thread side.
    void setTransferOptions(void* easy, const Limits& limits, long timeoutMs) const;
    bool postRequest(const std::string& url, const std::string& body, std::string& reply, const Limits& limits,
                     long timeoutMs) const;
    bool download(const std::string& url, const std::string& path, const std::string& tempTag,
                  const Limits& limits) const;
    static bool fileExist(const std::string& path);
    static int abortWhenStopping(void* handler, long long, long long, long long, long long);

    std::string _baseUrl = DEFAULT_BASE_URL;
    std::string _appKey;
    std::string _picDir;
    std::string _strangerPicDir;

    std::atomic<bool> _dataLoadFinished{false};
    std::atomic<bool> _scoresLoadFinished{false};
    std::atomic<bool> _rankLoadFinished{false};
    std::atomic<bool> _dataLoaded{false};
    std::atomic<bool> _scoresLoaded{false};
    std::atomic<bool> _picsDownloaded{false};
    std::atomic<bool> _strangerPicsDownloaded{false};
    std::atomic<bool> _rankLoaded{false};

    std::string _dataResult;
    std::string _scoresResult;
    std::string _rankResult;

    ResultChecker* _resultChecker = nullptr;                  // retained, kept
    StrangerResultChecker* _strangerResultChecker = nullptr;  // retained, replaced per stranger download

    LoadedListener _dataLoadedListener;
    LoadedListener _rankLoadedListener;

    Limits _limits;
    std::vector<Pending> _pending;  // GL thread only, in start order
    int _currentId[5] = {0, 0, 0, 0, 0};
    int _nextId = 0;
    std::list<Job> _jobs;  // GL thread only
    std::atomic<bool> _stopping{false};
};
