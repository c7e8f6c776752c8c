#pragma once
// One queued HTTP request of RequestUtil: made on the GL thread, owned by the
// request queue until the worker takes it, deleted by the worker after its
// transfer.
#include <cstddef>
#include <functional>
#include <string>

// Called on the GL thread with the transfer's result code (0 for success,
// otherwise a libcurl code) and the reply text.
using ResponseCallback = std::function<void(int&, std::string&)>;

class RequestData {
public:
    static constexpr int REQUEST_TYPE_NORMAL = 0;
    static constexpr int REQUEST_TYPE_DOWNLOAD = 1;
    static constexpr int REQUEST_TYPE_UPLOAD = 2;

    // How a transfer is bounded and whom it trusts; a copy is taken when the
    // request is queued, so the worker never reads settings the GL thread
    // may be changing.
    struct Transfer {
        long timeoutMs = 15000;        // the whole transfer
        long connectTimeoutMs = 8000;  // up to the connection
        long lowSpeedLimit = 1;        // bytes per second ...
        long lowSpeedTimeS = 10;       // ... for this long aborts
        std::size_t maxReplyBytes = 8u << 20;      // a normal or upload reply
        std::size_t maxDownloadBytes = 48u << 20;  // a downloaded file
        std::string caFile;  // certificates to trust; empty: the system's
    };

    RequestData(const std::string& uri, const std::string& params, const ResponseCallback& callback, int type,
                const std::string& filePath = std::string(), const std::string& fileMd5 = std::string());
    virtual ~RequestData();

    const std::string& getReqUri() const { return _reqUri; }
    const std::string& getFilePath() const { return _filePath; }
    const std::string& getFileMd5() const { return _fileMd5; }
    const std::string& getReqParam() const { return _reqParam; }
    int getRetryTimes() const { return _retryTimes; }
    int getType() const { return _type; }
    const ResponseCallback& getCallback() const { return _callback; }

    // The "game" and "userid" values of an upload, taken on the GL thread
    // when it is queued (the worker must not read the save document).
    const std::string& getGame() const { return _game; }
    void setGame(const std::string& game) { _game = game; }
    const std::string& getUserId() const { return _userId; }
    void setUserId(const std::string& userId) { _userId = userId; }
    const Transfer& getTransfer() const { return _transfer; }
    void setTransfer(const Transfer& transfer) { _transfer = transfer; }

private:
    std::string _reqUri;
    std::string _filePath;
    std::string _fileMd5;
    std::string _reqParam;
    int _retryTimes = 0;
    int _type;
    ResponseCallback _callback;
    std::string _game;
    std::string _userId;
    Transfer _transfer;
};
