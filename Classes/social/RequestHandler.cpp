/*
 * Turns loads, saves and picture lists into libcurl transfers on threads of their own and brings
 * the results back to the GL thread. A load or picture call clears its flags, starts a checker
 * node, records a Pending with a fresh id and hands spawn a lambda that fills a shared Outcome.
 * The checker's update calls deliverFinished, which takes finished entries out of _pending, and
 * deliver publishes those that are still current. Saves use the same threads but leave no Pending,
 * so nobody hears how they ended. The lambdas work on captured copies, their Outcome and
 * _stopping, which is why the other members need no lock.
 */
#include "social/RequestHandler.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "net/RequestUtil.h"
#include "net/WriteSink.h"
#include "social/RequestHandlerAndroid.h"
#include "social/ResultChecker.h"
#include "social/Stranger.h"
#include "social/StrangerResultChecker.h"
#include "social/StrangersManager.h"
#include "social/User.h"
#include "social/UsersManager.h"
#include "utils/MD5.h"

namespace {

// A steady clock keeps the deadlines right when the device's wall clock is changed during a
// request.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Creates one level only: mkdir fails if the parent is missing, and that failure is ignored too.
void makeDirectory(const std::string& dir) {
    if (!dir.empty()) ::mkdir(dir.c_str(), 0750);  // failures (it exists, ...) are ignored
}

}  // namespace

RequestHandler* RequestHandler::getInstance() {
    // Built on the first call, as the derived type, so that init through the base pointer also
    // sets _game.
    static RequestHandlerAndroid instance;
    return &instance;
}

std::string RequestHandler::getAppKeySetting() {
    return eng::UserDefault::getInstance()->getStringForKey(SETTING_APP_KEY, DEFAULT_APP_KEY);
}

RequestHandler::RequestHandler() {
    // Runs before any request thread exists; the destructor's cleanup is its counterpart.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

RequestHandler::~RequestHandler() {
    // At exit: no thread may outlive the handler. The checker nodes are left
    // to the end of the process, as the director may be gone already.
    _stopping = true;
    // _stopping ends the retry loops and aborts running transfers, so these joins need not wait
    // out the full time limit.
    for (Job& job : _jobs) job.thread.join();
    _jobs.clear();
    // Comes after the joins, because no thread may still be using libcurl when its global state
    // goes.
    curl_global_cleanup();
}

void RequestHandler::init(const std::string& url, const std::string& key, const std::string& picDir) {
    // An empty URL keeps the address in use. Endpoint names are appended as they are, so the URL
    // must end with a slash.
    if (!url.empty()) _baseUrl = url;
    _appKey = key;
    // Used as a plain prefix of file names, so it needs its trailing separator for the pictures to
    // land inside the directory.
    _picDir = picDir;
    makeDirectory(_picDir);
}

void RequestHandler::initStangerDir(const std::string& dir) {
    _strangerPicDir = dir;
    makeDirectory(_strangerPicDir);
}

std::string RequestHandler::genVerifyString(const std::string& id, const std::string& payload) const {
    // With payload "100", game "g", id "7" and key "k" the hashed text is "100#g#7#k". Both _game
    // and _appKey must be set by then, so init has to come before any call that sends a verify
    // value.
    return md5(payload + "#" + _game + "#" + id + "#" + _appKey);
}

// {{"game", "g"}, {"userid", "7"}} becomes "game=g&userid=7". Values are encoded, so an '&' or '='
// inside one cannot split a field; names are not, so they must be plain.
std::string RequestHandler::form(std::initializer_list<std::pair<const char*, std::string>> fields) const {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name;
        body += '=';
        body += RequestUtil::encodeFormValue(value);
    }
    return body;
}

void RequestHandler::loadData(const std::string& facebookId) {
    startLoad(CHECK_TYPE_DATA, "loaddata.php", form({{"game", _game}, {"facebookid", facebookId}}));
}

void RequestHandler::saveData(const std::string& facebookId, const std::string& data) {
    // The document doubles as its own verify text.
    saveSecureData(facebookId, data, data);
}

void RequestHandler::saveSecureData(const std::string& facebookId, const std::string& verifyText,
                                    const std::string& data) {
    // The hash is taken over verifyText; data enters it only when the caller passes the same text
    // for both, as saveData does.
    startSave("savedata.php", form({{"game", _game},
                                    {"facebookid", facebookId},
                                    {"data", data},
                                    {"verify", genVerifyString(facebookId, verifyText)}}));
}

void RequestHandler::loadRank(const std::string& userId, const std::string& scores, const std::string& allScore,
                              const std::string& friendIds) {
    startLoad(CHECK_TYPE_RANK, "vigilorrank.php",
              form({{"game", _game},
                    {"userid", userId},
                    {"scores", scores},
                    {"allscore", allScore},
                    {"fuids", friendIds},
                    {"verify", genVerifyString(userId, allScore)}}));
}

void RequestHandler::loadScores(const std::string& facebookIds) {
    startLoad(CHECK_TYPE_SCORES, "loadscore.php", form({{"game", _game}, {"facebookids", facebookIds}}));
}

void RequestHandler::saveScores(const std::string& facebookId, const std::string& scores) {
    startSave("savescore.php", form({{"game", _game},
                                     {"facebookid", facebookId},
                                     {"scores", scores},
                                     {"verify", genVerifyString(facebookId, scores)}}));
}

void RequestHandler::downloadPics(const std::vector<User*>& users) {
    std::vector<Picture> pictures;
    for (const User* user : users) {
        const std::string& url = user->getFacebookPicUrl();
        // The hash makes a file name of fixed length from any address. The same address gives the
        // same file, which is how startPictures finds a picture fetched earlier.
        pictures.push_back(Picture{url, url, _picDir + md5(url)});
    }
    _picsDownloaded = false;
    // One checker serves every friends' kind; whichever of this method and startLoad runs first
    // creates it.
    if (!_resultChecker) {
        _resultChecker = ResultChecker::create();
        _resultChecker->retain();
    }
    _resultChecker->start(CHECK_TYPE_PICS);
    startPictures(CHECK_TYPE_PICS, std::move(pictures));
}

void RequestHandler::downloadStangerPics(const std::map<std::string, Stranger*>& strangers) {
    const std::string host = eng::UserDefault::getInstance()->getStringForKey(SETTING_GRAPH_HOST, DEFAULT_GRAPH_HOST);
    std::vector<Picture> pictures;
    for (const auto& [id, stranger] : strangers) {
        const std::string url = host + "/v2.1/" + RequestUtil::encodeFormValue(id) + "/picture?type=square";
        // Keyed by id rather than by address, since the id is what the strangers' manager can
        // match a path to.
        pictures.push_back(Picture{id, url, _strangerPicDir + md5(url)});
    }
    _strangerPicsDownloaded = false;
    // Replacing the checker loses no request: the pending list is in the handler, so the new node
    // picks up an older download too, which deliverFinished then drops as stale.
    if (_strangerResultChecker) {
        _strangerResultChecker->stop();
        _strangerResultChecker->release();
    }
    _strangerResultChecker = StrangerResultChecker::create();
    _strangerResultChecker->retain();
    _strangerResultChecker->start(CHECK_TYPE_STRANGER_PICS);
    startPictures(CHECK_TYPE_STRANGER_PICS, std::move(pictures));
}

RequestHandler::Limits RequestHandler::requestLimits() const {
    Limits limits = _limits;
    // Read here, before the thread starts, so that request threads never touch UserDefault.
    if (limits.caFile.empty()) {
        limits.caFile = eng::UserDefault::getInstance()->getStringForKey(RequestUtil::SETTING_CA_FILE);
    }
    return limits;
}

std::shared_ptr<RequestHandler::Outcome> RequestHandler::addPending(CheckType kind) {
    auto outcome = std::make_shared<Outcome>();
    // Ids rise across all kinds, while _currentId keeps the newest per kind. If a data load gets
    // 1, a rank load 2 and another data load 3, then 1 is stale but 2 still counts. The kind is
    // the array index, so a new kind needs a larger _currentId.
    const int id = ++_nextId;
    _currentId[kind] = id;
    _pending.push_back(Pending{id, kind, outcome});
    return outcome;
}

void RequestHandler::startLoad(CheckType kind, const std::string& endpoint, const std::string& body) {
    // Cleared before the thread starts, so a caller polling the flags never takes the previous
    // load's success for this one's. The old result text stays until a load succeeds.
    switch (kind) {
        case CHECK_TYPE_DATA: _dataLoadFinished = false, _dataLoaded = false; break;
        case CHECK_TYPE_SCORES: _scoresLoadFinished = false, _scoresLoaded = false; break;
        default: _rankLoadFinished = false, _rankLoaded = false; break;
    }
    const std::string url = _baseUrl + endpoint;
    if (!_resultChecker) {
        _resultChecker = ResultChecker::create();
        _resultChecker->retain();
    }
    _resultChecker->start(kind);
    std::shared_ptr<Outcome> outcome = addPending(kind);
    const Limits limits = requestLimits();
    spawn([this, url, body, limits, outcome] {
        // One deadline covers all tries. With 90000 ms, a first try that fails after 60000 leaves
        // at most 30000 for the rest.
        const int64_t deadline = nowMs() + limits.requestTimeoutMs;
        for (int i = 0; i < limits.tries && !_stopping; ++i) {
            const long left = long(deadline - nowMs());
            if (left <= 0) break;
            // Fresh for each try, so a partial reply from a failed one never mixes with the next.
            std::string reply;
            if (postRequest(url, body, reply, limits, left)) {
                outcome->loaded = true;
                outcome->text = std::move(reply);
                break;
            }
        }
        // Set on failure and abort as well; otherwise the request would stay pending and the
        // checker would run on.
        outcome->finished.store(true, std::memory_order_release);
    });
}

void RequestHandler::startSave(const std::string& endpoint, const std::string& body) {
    const std::string url = _baseUrl + endpoint;
    const Limits limits = requestLimits();
    // A try whose reply gets lost is posted again, so the server may receive the same save twice.
    spawn([this, url, body, limits] {
        const int64_t deadline = nowMs() + limits.requestTimeoutMs;
        for (int i = 0; i < limits.tries && !_stopping; ++i) {
            const long left = long(deadline - nowMs());
            if (left <= 0) break;
            std::string reply;
            if (postRequest(url, body, reply, limits, left)) break;
        }
    });
}

void RequestHandler::startPictures(CheckType kind, std::vector<Picture> pictures) {
    std::shared_ptr<Outcome> outcome = addPending(kind);
    const Limits limits = requestLimits();
    // The id addPending has just given, so it must be read after that call; it keeps the temporary
    // files of two batches apart.
    const std::string tempTag = std::to_string(_nextId);
    spawn([this, pictures = std::move(pictures), limits, outcome, tempTag] {
        // Pictures are fetched one after another, with one try each and the full request time
        // limit for each. One that fails is simply missing from paths.
        for (const Picture& picture : pictures) {
            if (_stopping) break;
            if (fileExist(picture.path) || download(picture.url, picture.path, tempTag, limits)) {
                outcome->paths[picture.key] = picture.path;
            }
        }
        outcome->finished.store(true, std::memory_order_release);
    });
}

void RequestHandler::spawn(std::function<void()> work) {
    // Saves start no checker, so finished threads are also collected here to keep _jobs from
    // growing.
    reapThreads();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Job job;
    job.done = done;
    // The flag is shared because the Job moves into the list while the thread runs. It is set
    // last, so a join after seeing it hardly waits.
    job.thread = std::thread([work = std::move(work), done] {
        work();
        done->store(true, std::memory_order_release);
    });
    _jobs.push_back(std::move(job));
}

void RequestHandler::reapThreads() {
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            // A std::thread must be joined before it is destroyed, or the program terminates.
            it->thread.join();
            it = _jobs.erase(it);
        } else {
            ++it;
        }
    }
}

void RequestHandler::deliverFinished(bool strangers) {
    reapThreads();
    std::vector<Pending> finished;
    bool waiting = false;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // Each checker handles only its own side; the other side's requests stay in the list and
        // do not keep this checker running.
        const bool mine = (it->kind == CHECK_TYPE_STRANGER_PICS) == strangers;
        if (mine && it->outcome->finished.load(std::memory_order_acquire)) {
            finished.push_back(*it);
            it = _pending.erase(it);
        } else {
            waiting = waiting || mine;
            ++it;
        }
    }
    // Stopped before delivering: a listener may start the next request,
    // which starts the checker again.
    if (!waiting) {
        if (strangers && _strangerResultChecker) _strangerResultChecker->stop();
        if (!strangers && _resultChecker) _resultChecker->stop();
    }
    // Works on a local copy already removed from _pending, so a listener may start requests
    // without disturbing the loop, and none is delivered twice.
    for (const Pending& pending : finished) {
        // Compared at delivery rather than when collected, so a load started by a listener in this
        // same pass also makes a later entry of its kind stale.
        if (pending.id != _currentId[pending.kind]) {
            eng::log("RequestHandler: a reply of kind %d came after a newer request of that kind; dropped",
                     int(pending.kind));
            continue;
        }
        deliver(pending);
    }
}

void RequestHandler::deliver(const Pending& pending) {
    const Outcome& outcome = *pending.outcome;
    switch (pending.kind) {
        case CHECK_TYPE_DATA:
            // The text is stored first, then the loaded flag, then the finished flag, so whoever
            // sees finished finds the others in place. After a failure the text is still that of
            // the last success, and the listener receives it with loaded false.
            if (outcome.loaded) _dataResult = outcome.text;
            _dataLoaded.store(outcome.loaded, std::memory_order_release);
            _dataLoadFinished.store(true, std::memory_order_release);
            onDataLoaded();
            break;
        case CHECK_TYPE_SCORES:
            if (outcome.loaded) _scoresResult = outcome.text;
            _scoresLoaded.store(outcome.loaded, std::memory_order_release);
            _scoresLoadFinished.store(true, std::memory_order_release);
            // The manager hears of success only; a failed load shows just as finished without
            // loaded.
            if (outcome.loaded) UsersManager::getInstance()->onScoresLoaded();
            break;
        case CHECK_TYPE_RANK:
            if (outcome.loaded) _rankResult = outcome.text;
            _rankLoaded.store(outcome.loaded, std::memory_order_release);
            _rankLoadFinished.store(true, std::memory_order_release);
            onRankLoaded();
            break;
        case CHECK_TYPE_PICS:
            // Paths go in before the manager is notified. A batch has no failed state: the flag is
            // set even if no picture arrived.
            UsersManager::getInstance()->setPicPaths(outcome.paths);
            _picsDownloaded.store(true, std::memory_order_release);
            UsersManager::getInstance()->onPicsDownloaded();
            break;
        case CHECK_TYPE_STRANGER_PICS:
            StrangersManager::getInstance()->setPicPaths(outcome.paths);
            _strangerPicsDownloaded.store(true, std::memory_order_release);
            onStrangersPicsDownloaded();
            break;
    }
}

void RequestHandler::onDataLoaded() {
    // Checked because calling an empty std::function throws.
    if (_dataLoadedListener) _dataLoadedListener(isDataLoaded(), _dataResult);
}

void RequestHandler::onRankLoaded() {
    if (_rankLoadedListener) _rankLoadedListener(isRankLoaded(), _rankResult);
}

void RequestHandler::onStrangersPicsDownloaded() {
    // The checker is stopped already; it is released when the next stranger
    // download replaces it, not from inside its own update.
    StrangersManager::getInstance()->onPicsDownloaded();
}

int RequestHandler::abortWhenStopping(void* handler, long long, long long, long long, long long) {
    // A nonzero return makes libcurl abort the transfer, which then counts as a failed try.
    return static_cast<const RequestHandler*>(handler)->_stopping.load() ? 1 : 0;
}

void RequestHandler::setTransferOptions(void* handle, const Limits& limits, long timeoutMs) const {
    CURL* easy = static_cast<CURL*>(handle);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
    // Keeps libcurl from using signals for timeouts, which is needed with many threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    RequestUtil::verifyPeer(easy, limits.caFile);
    // stop() is seen here, at least about once a second even while idle.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
}

bool RequestHandler::postRequest(const std::string& url, const std::string& body, std::string& reply,
                                 const Limits& limits, long timeoutMs) const {
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    WriteSink sink;
    sink.text = &reply;
    sink.cap = limits.maxReplyBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Without a body no post option is set, and libcurl sends a GET.
    if (!body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl keeps this pointer without copying, so body must live until the transfer ends;
        // the calling lambda owns it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteSink::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    setTransferOptions(easy, limits, timeoutMs);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // Tells only that the transfer completed: an HTTP error status still counts as success, and
    // its page becomes the reply.
    return code == CURLE_OK;
}

bool RequestHandler::fileExist(const std::string& path) {
    // A file that exists but cannot be read counts as missing and is fetched again.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool RequestHandler::download(const std::string& url, const std::string& path, const std::string& tempTag,
                              const Limits& limits) const {
    // Each download writes a temporary file of its own: two downloads of one
    // picture may be in flight at once.
    const std::string temp = path + "." + tempTag + ".temp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    CURL* easy = curl_easy_init();
    if (!easy) {
        std::fclose(file);
        return false;
    }
    WriteSink sink;
    sink.file = file;
    sink.cap = limits.maxPictureBytes;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // An error page is not a picture.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteSink::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    setTransferOptions(easy, limits, limits.requestTimeoutMs);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // Buffered bytes are flushed on close, so a full disk may show only here.
    const bool written = std::fclose(file) == 0;
    // The rename puts the picture in place only when complete, so fileExist never finds a
    // half-written one under the final name.
    if (code == CURLE_OK && written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

void RequestHandler::stop() {
    _stopping = true;
    for (Job& job : _jobs) job.thread.join();
    _jobs.clear();
    // Reset only after every join, or a running thread could miss the request to stop.
    _stopping = false;
    // The status flags are not touched, so a load cut off here stays unfinished until a new one is
    // delivered.
    _pending.clear();
    if (_resultChecker) _resultChecker->stop();
    if (_strangerResultChecker) _strangerResultChecker->stop();
}

void RequestHandler::resetForTests() {
    // Comes first, so no thread is running while the members are reset.
    stop();
    for (auto* flag : {&_dataLoadFinished, &_scoresLoadFinished, &_rankLoadFinished, &_dataLoaded, &_scoresLoaded,
                       &_picsDownloaded, &_strangerPicsDownloaded, &_rankLoaded}) {
        flag->store(false);
    }
    _dataResult.clear();
    _scoresResult.clear();
    _rankResult.clear();
    _dataLoadedListener = nullptr;
    _rankLoadedListener = nullptr;
    _baseUrl = DEFAULT_BASE_URL;
    _appKey.clear();
    _picDir.clear();
    _strangerPicDir.clear();
    _game.clear();
    _limits = Limits();
}
