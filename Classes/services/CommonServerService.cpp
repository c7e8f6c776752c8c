/*
 * Keeps three things from one server reply: the clock offset, the rules of the rating prompt and
 * the discount campaign. init must run first, because it sets the writable path and loads the
 * stored campaign before the request goes out. A good reply overwrites those values and may start
 * a poster download, whose result completes the campaign and saves it. The checks for the prompt
 * and the discount then compare these fields with the corrected clock. The profile and Facebook
 * posts stand apart and ignore their replies.
 */
#include "services/CommonServerService.h"

#include "Model/GameDocument.h"
#include "controllers/UserDataManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "net/JSONHelper.h"
#include "net/RequestController.h"
#include "net/RequestUtil.h"
#include "net/ServerConstants.h"
#include "services/GameCfgService.h"
#include "utils/LocalTime.h"
#include "utils/Preferences.h"

namespace {

int deviceTime() {
    return static_cast<int>(LocalTime::getInstance()->getCurrentTime());
}

// Encodes the value only, so names must be plain literals; callers put the "&" between fields
// themselves.
std::string form(const std::string& name, const std::string& value) {
    return name + "=" + RequestUtil::encodeFormValue(value);
}

void post(const char* file, const std::string& params) {
    const std::string url = ServerConstants::COMMON_SERVER_SERVICE() + file;
    // The replies change nothing.
    RequestUtil::getInstance()->addNormalRequest(url.c_str(), params.c_str(), [](int&, std::string&) {});
}

// An empty text passes, as there is no character to refuse; posterFileName excludes that case by
// fixing the length first.
bool isLowerHex(const std::string& text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

CommonServerService* CommonServerService::getInstance() {
    static CommonServerService instance;
    return &instance;
}

void CommonServerService::init(const std::function<void()>& callback) {
    _callback = callback;
    _writablePath = eng::FileUtils::getInstance()->getWritablePath();
    // POSTER_FOLDER is appended directly, so the path must end in a slash.
    if (!_writablePath.empty() && _writablePath.back() != '/') _writablePath += '/';
    loadDiscountInfo();
    loadServerTime();
}

int CommonServerService::getServerTime() const {
    return deviceTime() - _serverTimeOffset;
}

bool CommonServerService::isRateShow() const {
    // The interval is inclusive and the stage limit strict. With an interval of 600, a start of 10
    // and a last showing at 1000, the prompt is due from server time 1600 and from stage 11.
    GameDocument* doc = GameDocument::getInstance();
    return !doc->isRated() && getServerTime() - doc->getRateShowTime() >= _rateInterval &&
           doc->getStageId() > _rateStart && _rateShow;
}

bool CommonServerService::isInDiscount() const {
    const int now = getServerTime();
    return !_discountImagePath.empty() && _discountStartTime <= now && now <= _discountEndTime;
}

void CommonServerService::saveProfile() {
    GameDocument* doc = GameDocument::getInstance();
    std::string params = form("game", RequestUtil::getInstance()->getPackageName()) + "&" +
                         form("userid", doc->getUuid()) + "&" +
                         form("name", UserDataManager::getInstance()->getPlayerName());
    if (doc->isFacebookLogin()) params.append("&").append(form("facebookid", doc->getFacebookId()));
    post("saveprofile.php", params);
}

void CommonServerService::bindFacebook() {
    GameDocument* doc = GameDocument::getInstance();
    post("bindfacebook.php", form("game", RequestUtil::getInstance()->getPackageName()) + "&" +
                                 form("userid", doc->getUuid()) + "&" + form("facebookid", doc->getFacebookId()) + "&" +
                                 form("name", doc->getFacebookName()));
}

void CommonServerService::loadServerTime() {
    // The state is 0 while a request is pending, 1 after a failed reply (and before the first
    // request), and 2 once a good reply has been taken over.
    _serverState = 0;
    const std::string url = ServerConstants::COMMON_SERVER_SERVICE() + "p.php";
    const std::string params = form("game", RequestUtil::getInstance()->getPackageName()) + "&" +
                               form("version", std::to_string(SERVER_TIME_VERSION));
    RequestUtil::getInstance()->addNormalRequest(
        url.c_str(), params.c_str(), [this](int& code, std::string& text) { responseServerTime(code, text); });
    _requestTime = deviceTime();
}

void CommonServerService::responseServerTime(int code, const std::string& text) {
    JSONNode reply;
    if (code != 0 || !GameCfgService::isValidDocument(text) || !JSONNode::parse(text, reply)) {
        // A failure leaves the offset, the rate rules and the stored discount as they were. The
        // callback still runs, so whoever waits for it can go on.
        _serverState = 1;
        if (_callback) _callback();
        return;
    }
    JSONHelper::optString(reply, "country");  // read and not used
    const long long currentTime = JSONHelper::optInt64(reply, "currenttime", -1);
    // Without a server clock the device's stays: an offset from a missing
    // time would put the game's clock at the epoch.
    if (currentTime > 0) {
        const long long now = deviceTime();
        // Half of the time since the request counts as the reply's way back. Sent at 1000,
        // received at 1010 with a server time of 905: (1010 - 905 + 1) - 10 / 2 = 101, so
        // getServerTime gives 909 at that moment, which is 905 plus 5 minus 1.
        _serverTimeOffset = static_cast<int>((now - currentTime + 1) - (now - _requestTime) / 2);
        RequestController::getInstance()->setServerTimeOffset(_serverTimeOffset);
    }
    const JSONNode rate = JSONHelper::opt(reply, "rate");
    _rateShow = JSONHelper::optBool(rate, "show", false);
    _rateReward = JSONHelper::optInt(rate, "reward", -1);
    _rateStart = JSONHelper::optInt(rate, "start", -1);
    _rateInterval = JSONHelper::optInt(rate, "interval", -1);
    const JSONNode discount = JSONHelper::opt(reply, "discount");
    _discountExtra = JSONHelper::optInt(discount, "extra", -1);
    _posterUrl = JSONHelper::optString(discount, "poster");
    _discountStartTime = static_cast<int>(JSONHelper::optInt64(discount, "starttime", -1));
    _discountEndTime = static_cast<int>(JSONHelper::optInt64(discount, "endtime", -1));
    _serverState = 2;
    // The callback below does not wait for the picture's result; until a download succeeds, the
    // image path is the one loaded from the settings, if there was one.
    if (!_posterUrl.empty()) downloadImage(_posterUrl);
    if (_callback) _callback();
}

std::string CommonServerService::posterFileName(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? std::string() : url.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // The last dot must sit at index 32, which also refuses a name without a dot and a URL without
    // a slash. An earlier dot fails the hex test, and a query after ".png" or an upper-case ".PNG"
    // fails the extension test below.
    if (dot != 32 || !isLowerHex(name.substr(0, dot))) return std::string();
    const std::string extension = name.substr(dot);
    if (extension != ".png" && extension != ".jpg" && extension != ".jpeg") return std::string();
    return name;
}

void CommonServerService::downloadImage(const std::string& url) {
    const std::string name = posterFileName(url);
    if (name.empty()) {
        // Kept as a failed download: the new times and extra are saved with
        // the previous poster.
        eng::log("CommonServerService: the poster name of %s is not an MD5 and a picture extension; refused",
                 url.c_str());
        saveDiscountInfo();
        return;
    }
    auto* files = eng::FileUtils::getInstance();
    const std::string folder = _writablePath + POSTER_FOLDER;
    if (!files->isDirectoryExist(folder)) files->createDirectory(folder);
    const std::string path = folder + name;
    const std::string md5 = name.substr(0, name.rfind('.'));
    RequestUtil::getInstance()->addDownloadRequest(
        url.c_str(), path.c_str(), md5.c_str(),
        [this](int& code, std::string& text) { responseDownloadImage(code, text); });
}

void CommonServerService::responseDownloadImage(int code, const std::string& text) {
    JSONNode reply;
    if (!GameCfgService::isValidDocument(text) || !JSONNode::parse(text, reply)) reply = JSONNode(JSON_NULL);
    const std::string url = JSONHelper::optString(reply, RequestUtil::KEY_DOWNLOAD_URL.c_str());
    const std::string path = JSONHelper::optString(reply, RequestUtil::KEY_DOWNLOAD_PATH.c_str());
    const bool success = JSONHelper::optBool(reply, RequestUtil::KEY_DOWNLOAD_SUCCESS.c_str(), false);
    // A newer reply may have changed the poster while this one was loading. The late result is
    // dropped unsaved, so its picture is not paired with the other campaign's times.
    if (url != _posterUrl) return;
    // After a failed download the earlier path stays and is saved with the new times and extra.
    if (code == 0 && success) _discountImagePath = path;
    saveDiscountInfo();
}

void CommonServerService::loadDiscountInfo() {
    Preferences* settings = Preferences::sharedPreferences();
    // Each field's current value is the default, so a missing key leaves it unchanged.
    _discountStartTime = settings->getIntForKey(KEY_DISCOUNT_START, _discountStartTime);
    _discountEndTime = settings->getIntForKey(KEY_DISCOUNT_END, _discountEndTime);
    _discountExtra = settings->getIntForKey(KEY_DISCOUNT_EXTRA, _discountExtra);
    _discountImagePath = settings->getStringForKey(KEY_DISCOUNT_IMAGE, _discountImagePath);
}

void CommonServerService::saveDiscountInfo() {
    Preferences* settings = Preferences::sharedPreferences();
    settings->setIntForKey(KEY_DISCOUNT_START, _discountStartTime);
    settings->setIntForKey(KEY_DISCOUNT_END, _discountEndTime);
    settings->setIntForKey(KEY_DISCOUNT_EXTRA, _discountExtra);
    settings->setStringForKey(KEY_DISCOUNT_IMAGE, _discountImagePath);
}
