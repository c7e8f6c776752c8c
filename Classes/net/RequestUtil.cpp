#include "net/RequestUtil.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "Model/GameDocument.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "net/WriteSink.h"
#include "utils/JSONNode.h"
#include "utils/MD5.h"

const std::string RequestUtil::KEY_DOWNLOAD_URL = "download_url";
const std::string RequestUtil::KEY_DOWNLOAD_SUCCESS = "download_success";
const std::string RequestUtil::KEY_DOWNLOAD_PATH = "download_path";

namespace {

size_t curl_writebuf(char* data, size_t size, size_t count, void* userdata) {
    return WriteSink::write(data, size, count, userdata);
}

size_t upload_curl_write(char* data, size_t size, size_t count, void* userdata) {
    return WriteSink::write(data, size, count, userdata);
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Makes a rename durable: the directory entry reaches the disk.
void syncDirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file an upload sends: read through its own descriptor, which is closed
// once the last reference (the delivered callback) goes.
struct UploadSource {
    int fd = -1;
    curl_off_t offset = 0;
    struct stat identity {};

    ~UploadSource() {
        if (fd >= 0) ::close(fd);
    }

    static size_t read(char* buffer, size_t size, size_t count, void* arg) {
        auto* self = static_cast<UploadSource*>(arg);
        const ssize_t n = ::pread(self->fd, buffer, size * count, static_cast<off_t>(self->offset));
        if (n < 0) return CURL_READFUNC_ABORT;
        self->offset += n;
        return static_cast<size_t>(n);
    }

    static int seek(void* arg, curl_off_t offset, int origin) {
        if (origin != SEEK_SET || offset < 0) return CURL_SEEKFUNC_CANTSEEK;
        static_cast<UploadSource*>(arg)->offset = offset;
        return CURL_SEEKFUNC_OK;
    }

    // The path still names the file sent, unchanged since (same file, size
    // and modification time).
    bool isStillAt(const std::string& path) const {
        struct stat now {};
        if (fd < 0 || ::stat(path.c_str(), &now) != 0) return false;
        return now.st_dev == identity.st_dev && now.st_ino == identity.st_ino && now.st_size == identity.st_size &&
               now.st_mtim.tv_sec == identity.st_mtim.tv_sec && now.st_mtim.tv_nsec == identity.st_mtim.tv_nsec;
    }
};

// Flushes and closes a written file; false when any of it failed.
bool finishFile(FILE* file) {
    bool ok = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace

RequestUtil* RequestUtil::getInstance() {
    static RequestUtil instance;
    return &instance;
}

RequestUtil::RequestUtil() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    start();
}

RequestUtil::~RequestUtil() {
    stop();
    ResponseData* response = nullptr;
    while (_responseQueue.tryPop(response)) delete response;
}

void RequestUtil::start() {
    std::lock_guard<std::mutex> lock(_lifeMutex);
    if (_worker.joinable()) return;
    _stopping = false;
    _requestQueue.reopen();
    _multi = curl_multi_init();
    _worker = std::thread([this] { run(); });
}

void RequestUtil::stop() {
    std::lock_guard<std::mutex> lock(_lifeMutex);
    if (!_worker.joinable()) return;
    _stopping = true;
    _requestQueue.close();
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    _multi = nullptr;
    RequestData* request = nullptr;
    while (_requestQueue.tryPop(request)) delete request;
}

void RequestUtil::queue(RequestData* request) {
    RequestData::Transfer transfer = _transfer;
    if (transfer.caFile.empty()) transfer.caFile = eng::UserDefault::getInstance()->getStringForKey(SETTING_CA_FILE);
    request->setTransfer(transfer);
    _requestQueue.push(request);
}

void RequestUtil::addNormalRequest(const char* url, const char* params, const ResponseCallback& callback) {
    queue(new RequestData(url ? url : "", params ? params : "", callback, RequestData::REQUEST_TYPE_NORMAL));
}

void RequestUtil::addDownloadRequest(const char* url, const char* path, const char* md5,
                                     const ResponseCallback& callback) {
    queue(new RequestData(url ? url : "", "", callback, RequestData::REQUEST_TYPE_DOWNLOAD, path ? path : "",
                          md5 ? md5 : ""));
}

void RequestUtil::addUploadRequest(const char* url, const char* path, const ResponseCallback& callback) {
    auto* request = new RequestData(url ? url : "", "", callback, RequestData::REQUEST_TYPE_UPLOAD, path ? path : "");
    request->setGame(_packageName);
    request->setUserId(GameDocument::getInstance()->getUuid());
    queue(request);
}

void RequestUtil::handleResponsesInGLThread() {
    ResponseData* response = nullptr;
    while (_responseQueue.tryPop(response)) {
        int code = response->getErrorCode();
        std::string text = response->getResult();
        ResponseCallback callback = response->getCallback();
        delete response;
        if (callback) callback(code, text);
    }
}

std::string RequestUtil::encodeFormValue(const std::string& value) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

void RequestUtil::run() {
    while (RequestData* request = _requestQueue.pop()) {
        if (!_stopping) postRequest(request);
        delete request;
    }
}

void RequestUtil::postRequest(RequestData* request) {
    switch (request->getType()) {
        case RequestData::REQUEST_TYPE_NORMAL:
            sendRequest(*request);
            break;
        case RequestData::REQUEST_TYPE_UPLOAD:
            uploadFile(*request);
            break;
        case RequestData::REQUEST_TYPE_DOWNLOAD:
            downloadFile(*request);
            break;
        default:
            respond(CURLE_UNSUPPORTED_PROTOCOL, "", request->getCallback());
            break;
    }
}

void RequestUtil::respond(int code, const std::string& text, const ResponseCallback& callback) {
    _responseQueue.push(new ResponseData(code, text, callback));
}

int RequestUtil::perform(void* handle, const RequestData& request) {
    CURL* easy = static_cast<CURL*>(handle);
    const RequestData::Transfer& t = request.getTransfer();
    curl_easy_setopt(easy, CURLOPT_URL, request.getReqUri().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, t.lowSpeedLimit);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, t.lowSpeedTimeS);
    // One connection per request, as every request is independent.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    verifyPeer(easy, t.caFile);

    return performOn(_multi, easy, _stopping);
}

void RequestUtil::verifyPeer(void* easyHandle, const std::string& caFile) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

int RequestUtil::performOn(void* multiHandle, void* easyHandle, const std::atomic<bool>& stopping) {
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    CURL* easy = static_cast<CURL*>(easyHandle);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    int code = CURLE_ABORTED_BY_CALLBACK;
    bool done = false;
    while (!done && !stopping) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                code = msg->data.result;
                done = true;
            }
        }
        // curl_multi_wakeup on `multi` ends this wait.
        if (!done) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299) code = CURLE_HTTP_RETURNED_ERROR;
    }
    return code;
}

void RequestUtil::sendRequest(const RequestData& request) {
    _requestFinished = false;
    _buff.clear();
    int code = CURLE_FAILED_INIT;
    if (CURL* easy = curl_easy_init()) {
        WriteSink sink;
        sink.text = &_buff;
        sink.cap = request.getTransfer().maxReplyBytes;
        const std::string& params = request.getReqParam();
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(params.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, params.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, curl_writebuf);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        code = perform(easy, request);
        curl_easy_cleanup(easy);
    }
    if (code != CURLE_OK) _requestFailed = true;
    respond(code, _buff, request.getCallback());
    _requestFinished = true;
}

void RequestUtil::downloadFile(const RequestData& request) {
    _requestFinished = false;
    const std::string& path = request.getFilePath();
    const std::string tmp = path + ".tmp";
    JSONNode reply;
    reply.push_back(JSONNode(KEY_DOWNLOAD_URL, request.getReqUri()));
    int code = CURLE_WRITE_ERROR;
    bool placed = false;
    FILE* file = path.empty() ? nullptr : std::fopen(tmp.c_str(), "wb");
    if (!file) {
        eng::log("RequestUtil: cannot write %s", tmp.c_str());
    } else if (CURL* easy = curl_easy_init()) {
        WriteSink sink;
        sink.file = file;
        sink.cap = request.getTransfer().maxDownloadBytes;
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteSink::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        code = perform(easy, request);
        curl_easy_cleanup(easy);
        if (!finishFile(file) && code == CURLE_OK) code = CURLE_WRITE_ERROR;
    } else {
        std::fclose(file);
        code = CURLE_FAILED_INIT;
    }
    if (code == CURLE_OK) {
        std::string content;
        if (!readWholeFile(tmp, content)) {
            code = CURLE_READ_ERROR;
        } else if (request.getFileMd5().empty() || request.getFileMd5() == md5(content)) {
            if (std::rename(tmp.c_str(), path.c_str()) == 0) {
                placed = true;
                syncDirectoryOf(path);
                reply.push_back(JSONNode(KEY_DOWNLOAD_SUCCESS, true));
                reply.push_back(JSONNode(KEY_DOWNLOAD_PATH, path));
            } else {
                eng::log("RequestUtil: cannot move %s into place", tmp.c_str());
                code = CURLE_WRITE_ERROR;
            }
        }
        // A mismatch is a completed transfer (code 0) without success.
    }
    // Whatever failed (transfer, cap, digest, move), nothing of it stays.
    if (!placed && !path.empty()) std::remove(tmp.c_str());
    if (code != CURLE_OK) _requestFailed = true;
    respond(code, reply.write(), request.getCallback());
    _requestFinished = true;
}

void RequestUtil::uploadFile(const RequestData& request) {
    _uploadResultBuf.clear();
    const std::string& path = request.getFilePath();
    int code = CURLE_READ_ERROR;
    // The file is sent from this open descriptor, so what goes is the file as
    // it was when the upload began even if a newer one replaces it meanwhile;
    // the descriptor stays open until the confirmation is handled, so no
    // other file can take its identity before that.
    auto sent = std::make_shared<UploadSource>();
    sent->fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (sent->fd >= 0 && ::fstat(sent->fd, &st) == 0 && S_ISREG(st.st_mode)) {
        sent->identity = st;
        code = CURLE_FAILED_INIT;
        if (CURL* easy = curl_easy_init()) {
            curl_mime* form = curl_mime_init(easy);
            auto addText = [form](const char* name, const std::string& value) {
                curl_mimepart* part = curl_mime_addpart(form);
                curl_mime_name(part, name);
                curl_mime_data(part, value.c_str(), value.size());
            };
            addText("game", request.getGame());
            addText("function", "2");
            addText("userid", request.getUserId());
            curl_mimepart* filePart = curl_mime_addpart(form);
            curl_mime_name(filePart, "file");
            const auto slash = path.find_last_of('/');
            curl_mime_filename(filePart, slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
            sent->offset = 0;
            if (curl_mime_data_cb(filePart, static_cast<curl_off_t>(st.st_size), UploadSource::read,
                                  UploadSource::seek, nullptr, sent.get()) == CURLE_OK) {
                WriteSink sink;
                sink.text = &_uploadResultBuf;
                sink.cap = request.getTransfer().maxReplyBytes;
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, upload_curl_write);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
                code = perform(easy, request);
            } else {
                code = CURLE_READ_ERROR;
            }
            curl_easy_cleanup(easy);
            curl_mime_free(form);
        }
    } else {
        eng::log("RequestUtil: cannot read the upload %s", path.c_str());
    }
    // Only a confirmed upload gives the file up, and only the file that was
    // sent: a newer one written over the path since then stays to be sent.
    // Removed on the GL thread, the thread that writes the upload files.
    const ResponseCallback callback = request.getCallback();
    respond(code, "", [sent, path, callback](int& result, std::string& text) {
        if (result == CURLE_OK && sent->isStillAt(path)) std::remove(path.c_str());
        if (callback) callback(result, text);
    });
}
