#pragma once
// The common service of the game's server, for everything that is neither
// configuration nor battles: at start the server's time, the rules of the
// store-rating prompt and the current discount campaign with its poster
// (downloaded); the player's profile and the Facebook binding. It keeps the
// offset between the device clock and the server clock, and hands it to the
// server clock of the game's timed rules (RequestController::getServerTime).
//
// A poster is taken only when its file name is 32 lower-case hex digits (the
// MD5 of its content, which the download compares) and a picture extension
// (".png", ".jpg", ".jpeg"); it is stored in its own folder, "posters/" in
// the writable directory, so no name the server sends can reach another file.
//
// Settings: "discount_starttime", "discount_endtime", "discount_extraValue",
// "discount_imagepath", read at start and written after a poster download.
#include <functional>
#include <string>

class CommonServerService {
public:
    static constexpr const char* KEY_DISCOUNT_START = "discount_starttime";
    static constexpr const char* KEY_DISCOUNT_END = "discount_endtime";
    static constexpr const char* KEY_DISCOUNT_EXTRA = "discount_extraValue";
    static constexpr const char* KEY_DISCOUNT_IMAGE = "discount_imagepath";
    static constexpr const char* POSTER_FOLDER = "posters/";
    static constexpr int SERVER_TIME_VERSION = 2;

    static CommonServerService* getInstance();

    // Keeps the callback, loads the discount settings and asks for the
    // server time; the callback runs once the reply (or its failure) is in.
    void init(const std::function<void()>& callback);

    // Device time minus the offset (the device time before a good reply).
    int getServerTime() const;
    bool isRateShow() const;
    int getRateReward() const { return _rateReward; }
    // A poster is on disk and start <= server time <= end.
    bool isInDiscount() const;
    int getDiscountExtra() const { return _discountExtra; }
    std::string getDiscountImagePath() const { return _discountImagePath; }

    void saveProfile();
    void bindFacebook();

    // The steps, for the service itself and its tests.
    void loadServerTime();
    void responseServerTime(int code, const std::string& text);
    void downloadImage(const std::string& url);
    void responseDownloadImage(int code, const std::string& text);
    void loadDiscountInfo();
    void saveDiscountInfo();
    // The file name a poster URL is stored under, "" when refused.
    static std::string posterFileName(const std::string& url);

    int getServerTimeOffset() const { return _serverTimeOffset; }
    int getServerState() const { return _serverState; }
    const std::string& getPosterUrl() const { return _posterUrl; }
    int getDiscountStartTime() const { return _discountStartTime; }
    int getDiscountEndTime() const { return _discountEndTime; }
    int getRateStart() const { return _rateStart; }
    int getRateInterval() const { return _rateInterval; }

private:
    CommonServerService() = default;

    std::function<void()> _callback;
    bool _rateShow = false;
    int _rateReward = 0;
    int _rateStart = 0;
    int _rateInterval = 0;
    int _discountExtra = 0;
    std::string _posterUrl;
    int _discountStartTime = 0;
    int _discountEndTime = 0;
    std::string _discountImagePath;
    std::string _writablePath;
    int _serverTimeOffset = 0;
    int _requestTime = 0;
    int _serverState = 1;
};
