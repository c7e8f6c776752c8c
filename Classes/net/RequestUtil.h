#pragma once
// The general HTTP client of the online services: requests queued on the GL
// thread are performed one at a time, in queue order, by one worker thread
// with libcurl; their results wait in a second queue until the per-frame
// Updater calls handleResponsesInGLThread, which runs each callback on the GL
// thread, oldest first.
//
// The contract a requester relies on: every request the worker takes gets
// exactly one callback, also when no transfer handle, temporary file or
// upload file could be had (result code CURLE_FAILED_INIT, CURLE_WRITE_ERROR
// or CURLE_READ_ERROR). A reply whose HTTP status is not 2xx is a failure
// (CURLE_HTTP_RETURNED_ERROR). Replies and downloads are capped in size
// (CURLE_WRITE_ERROR past the cap). Requests still queued when the worker is
// stopped are dropped without a callback.
//
// Kinds of request:
// - normal: a form POST; the reply text comes back as it arrived (decoded
//   when the server compressed it).
// - download: written to path + ".tmp", flushed, compared with the expected
//   MD5 (exact, lower-case hex; empty compares nothing) and renamed to path.
//   The reply is compact JSON: {"download_url":url} alone on any failure,
//   plus "download_success":true and "download_path":path once the file is
//   in place. A failure leaves the earlier file at path as it was.
// - upload: a multipart form of "game", "function" = "2", "userid" and
//   "file"; the reply text is always empty. The file is deleted only after
//   the server confirmed the upload.
//
// Transport: every transfer has an overall time limit, a connect limit and a
// low-speed abort (RequestData::Transfer, taken when the request is queued).
// https keeps peer and host verification on; the certificates trusted are
// the system's or the file named by the setting SETTING_CA_FILE. Redirects
// are followed only to https.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "net/BlockingQueue.h"
#include "net/RequestData.h"
#include "net/ResponseData.h"

class RequestUtil {
public:
    static const std::string KEY_DOWNLOAD_URL;      // "download_url"
    static const std::string KEY_DOWNLOAD_SUCCESS;  // "download_success"
    static const std::string KEY_DOWNLOAD_PATH;     // "download_path"
    // Settings key: a PEM file of the certificates to trust for https.
    static constexpr const char* SETTING_CA_FILE = "net_ca_file";

    // Made on first use, on the GL thread; the worker starts at once.
    static RequestUtil* getInstance();
    ~RequestUtil();

    void addNormalRequest(const char* url, const char* params, const ResponseCallback& callback);
    void addDownloadRequest(const char* url, const char* path, const char* md5, const ResponseCallback& callback);
    void addUploadRequest(const char* url, const char* path, const ResponseCallback& callback);

    // Runs the callback of every response waiting now or arriving meanwhile.
    void handleResponsesInGLThread();

    // Ends the transfer in progress (CURLE_ABORTED_BY_CALLBACK, delivered as
    // usual), drops the requests not yet started and joins the worker.
    // start() runs a new worker; the destructor stops.
    void stop();
    void start();
    bool isRunning() const { return _worker.joinable(); }

    // Limits and trust for requests queued from now on.
    const RequestData::Transfer& getTransfer() const { return _transfer; }
    void setTransfer(const RequestData::Transfer& transfer) { _transfer = transfer; }

    // Percent-encodes a form value (application/x-www-form-urlencoded):
    // everything but letters, digits and "-._~" as %XX of its UTF-8 bytes.
    static std::string encodeFormValue(const std::string& value);

    // Performs a prepared easy handle on a multi handle until it completes
    // or `stopping` is seen (CURLE_ABORTED_BY_CALLBACK; curl_multi_wakeup on
    // the multi handle makes that prompt). A reply whose HTTP status is not
    // 2xx is CURLE_HTTP_RETURNED_ERROR. Shared with the statistics sender.
    static int performOn(void* multi, void* easy, const std::atomic<bool>& stopping);

    // Peer and host verification on; with a CA file, only the certificates in
    // it are trusted (not the system's folder beside them). Every client of
    // the game's servers sets its handles up through this.
    static void verifyPeer(void* easy, const std::string& caFile);

    bool getHasRequestFinished() const { return _requestFinished.load(); }
    bool getHasRequestFailed() const { return _requestFailed.load(); }
    const std::string& getPackageName() const { return _packageName; }
    void setPackageName(const std::string& name) { _packageName = name; }
    const std::string& getVersionName() const { return _versionName; }
    void setVersionName(const std::string& name) { _versionName = name; }
    int getVersionCode() const { return _versionCode; }
    void setVersionCode(int code) { _versionCode = code; }

private:
    RequestUtil();
    RequestUtil(const RequestUtil&) = delete;
    RequestUtil& operator=(const RequestUtil&) = delete;

    void queue(RequestData* request);
    void run();
    void postRequest(RequestData* request);
    void sendRequest(const RequestData& request);
    void downloadFile(const RequestData& request);
    void uploadFile(const RequestData& request);
    // Common options, perform (abortable by stop()), and the result code with
    // the HTTP status checked.
    int perform(void* easy, const RequestData& request);
    void respond(int code, const std::string& text, const ResponseCallback& callback);

    std::atomic<bool> _requestFinished{true};
    std::atomic<bool> _requestFailed{false};
    std::string _packageName = "com.quillfen.vigilor3";
    std::string _versionName = "1.0";
    int _versionCode = 1;
    RequestData::Transfer _transfer;  // GL thread only
    BlockingQueue<RequestData*> _requestQueue;
    BlockingQueue<ResponseData*> _responseQueue;

    std::string _buff;             // worker only: reply of a normal request
    std::string _uploadResultBuf;  // worker only: reply of an upload

    std::thread _worker;
    std::atomic<bool> _stopping{false};
    void* _multi = nullptr;  // wakes a waiting transfer when stop() is called
    std::mutex _lifeMutex;   // start/stop against each other
};
