#include "net/RequestController.h"

#include <curl/curl.h>

#include <vector>

#include "engine/base/Log.h"
#include "net/Command.h"
#include "net/ErrorHandler.h"
#include "net/RequestUtil.h"
#include "net/GeneralRequestTask.h"
#include "net/JSONHelper.h"
#include "net/LoginRequestTask.h"
#include "net/RequestControllerObserver.h"
#include "net/RequestResult.h"
#include "net/ServerConstants.h"
#include "utils/LocalTime.h"

namespace {

struct Sink {
    std::string* text;
    std::size_t cap;
};

size_t curl_write(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->text->size() + bytes > sink->cap) return 0;  // CURLE_WRITE_ERROR
    sink->text->append(data, bytes);
    return bytes;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

long deviceTime() {
    return static_cast<long>(LocalTime::getInstance()->getCurrentTime());
}

template <class T>
void drain(BlockingQueue<T*>& queue) {
    T* item = nullptr;
    while (queue.tryPop(item)) delete item;
}

}  // namespace

std::string RequestController::SERVER_URL() {
    return ServerConstants::GAME_SERVER_URL();
}

RequestController* RequestController::getInstance() {
    static RequestController instance;
    return &instance;
}

RequestController::RequestController() {
    _transfer.timeoutMs = 0;
    _transfer.connectTimeoutMs = 20000;
    _transfer.lowSpeedLimit = 1;
    _transfer.lowSpeedTimeS = 20;
}

RequestController::~RequestController() {
    stop();
    clear();
}

int RequestController::getServerTime() const {
    return static_cast<int>(LocalTime::getInstance()->getCurrentTime() - _serverTimeOffset);
}

std::string RequestController::getUserId() const {
    std::lock_guard<std::mutex> lock(_sessionMutex);
    return _userId;
}

std::string RequestController::getSessionId() const {
    std::lock_guard<std::mutex> lock(_sessionMutex);
    return _sessionId;
}

void RequestController::addCommand(Command* command) {
    if (_blocked) {
        delete command;
        return;
    }
    _commandQueue.push(command);
}

void RequestController::loginAsync(RequestControllerObserver* observer, int loginType, const std::string& deviceId,
                                   const std::string& account, const std::string& password) {
    if (_blocked) return;
    _taskQueue.push(new LoginRequestTask(observer, loginType, deviceId, account, password));
}

void RequestController::sendCommandsAsync() {
    if (_blocked) return;
    if (_taskQueue.size() > 1) return;
    GeneralRequestTask* task = nullptr;
    Command* command = nullptr;
    for (int i = 0; i < MAX_BATCH && _commandQueue.tryPop(command); ++i) {
        if (!task) task = new GeneralRequestTask();
        task->addCommand(command);
    }
    if (!task) return;
    if (_blocked) {
        delete task;
        return;
    }
    _taskQueue.push(task);
}

std::string RequestController::generateBody(const RequestTask& task) const {
    JSONNode args(JSON_NODE);
    args.set_name("args");
    args.push_back(JSONNode("version", 1));
    if (const auto* login = dynamic_cast<const LoginRequestTask*>(&task)) {
        args.push_back(JSONNode("logintype", login->getLoginType()));
        args.push_back(JSONNode("deviceid", login->getDeviceId()));
        if (login->getLoginType() == LOGIN_TYPE_WITH_ACCOUNT) {
            args.push_back(JSONNode("email", login->getAccount()));
            args.push_back(JSONNode("password", login->getPassword()));
        }
    } else if (const auto* batch = dynamic_cast<const GeneralRequestTask*>(&task)) {
        args.push_back(JSONNode("userid", getUserId()));
        args.push_back(JSONNode("sessionid", getSessionId()));
        args.push_back(JSONNode("notice", 1));
        JSONNode commands(JSON_NODE);
        commands.set_name("commands");
        for (const Command* command : batch->getCommands()) {
            JSONNode dump(JSON_NODE);
            dump.set_name(command->getCommandId());
            command->dump(dump);
            commands.push_back(dump);
        }
        args.push_back(commands);
    }
    JSONNode body(JSON_NODE);
    body.set_name("body");
    body.push_back(JSONNode("tUri", task.getRequestUri()));
    body.push_back(args);
    JSONNode root(JSON_NODE);
    root.push_back(body);
    return root.write();
}

int RequestController::postRequest(const std::string& body, bool& sentAll) {
    sentAll = false;
    _buf.clear();
    CURL* easy = curl_easy_init();
    if (!easy) return -1;
    const RequestData::Transfer& t = _workerTransfer;
    Sink sink{&_buf, t.maxReplyBytes};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, _serverUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, curl_write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, t.lowSpeedLimit);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, t.lowSpeedTimeS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    RequestUtil::verifyPeer(easy, t.caFile);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &_stopping);
    const CURLcode code = curl_easy_perform(easy);
    curl_off_t sent = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    sentAll = sent >= static_cast<curl_off_t>(body.size());
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    if (code != CURLE_OK) eng::log("connect error: %d\n", static_cast<int>(code));
    return static_cast<int>(code);
}

void RequestController::run() {
    while (RequestTask* task = _taskQueue.pop()) {
        const std::string body = generateBody(*task);
        auto* login = dynamic_cast<LoginRequestTask*>(task);
        int code = 0;
        for (;;) {
            task->addRetryCount();
            if (login) login->setRequestTime(deviceTime());
            bool sentAll = false;
            // Once stopping, the tasks still waiting end at once, as failures.
            code = _stopping ? CURLE_ABORTED_BY_CALLBACK : postRequest(body, sentAll);
            const bool transient =
                code == CURLE_OPERATION_TIMEDOUT || code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR;
            if (code == CURLE_OK || !transient || login || sentAll || task->getRetryCount() > MAX_RETRY || _stopping) {
                break;
            }
            eng::log("RequestController: %s not sent whole (code %d), attempt %d follows",
                     task->getRequestUri().c_str(), code, task->getRetryCount() + 1);
        }
        const int error = code == CURLE_OK ? ErrorHandler::ERROR_CODE_OK : ErrorHandler::ERROR_EXCEED_RETRY_LIMIT;
        if (_blocked) {
            delete task;
            continue;
        }
        _resultQueue.push(new RequestResult(error, task, _buf, deviceTime()));
    }
}

void RequestController::start() {
    if (_worker.joinable()) return;
    _serverUrl = SERVER_URL();
    _workerTransfer = _transfer;
    _stopping = false;
    _taskQueue.reopen();
    _worker = std::thread([this] { run(); });
}

void RequestController::stop() {
    if (!_worker.joinable()) return;
    _stopping = true;
    _taskQueue.close();
    _worker.join();
}

void RequestController::clear() {
    drain(_taskQueue);
    drain(_commandQueue);
    drain(_resultQueue);
}

void RequestController::reset() {
    clear();
    _blocked = false;
}

bool RequestController::isUsable(const JSONNode& node) {
    return (node.type() == JSON_NODE || node.type() == JSON_ARRAY) && !node.empty();
}

void RequestController::handleResponsesInGLThread() {
    RequestResult* result = nullptr;
    while (!_blocked && _resultQueue.tryPop(result)) {
        handleResult(*result);
        delete result;
    }
}

void RequestController::handleResult(RequestResult& result) {
    ErrorHandler* errors = ErrorHandler::getInstance();
    if (result.getError() != ErrorHandler::ERROR_CODE_OK) {
        errors->onError("", result.getError());
        return;
    }
    JSONNode reply;
    if (!JSONNode::parse(result.getResult(), reply)) reply = JSONNode(JSON_NULL);
    const JSONNode body = JSONHelper::opt(reply, "body");
    if (!errors->checkError("Outer", body)) return;
    const JSONNode res = JSONHelper::opt(body, "res");
    if (!isUsable(res)) {
        errors->onError("Outer", ErrorHandler::ERROR_WRONG_RESULT_SIZE);
        return;
    }
    if (!errors->checkError("Before Command", res)) return;

    RequestTask* task = result.getTask();
    if (auto* login = dynamic_cast<LoginRequestTask*>(task)) {
        {
            std::lock_guard<std::mutex> lock(_sessionMutex);
            _userId = JSONHelper::optString(res, "userid");
            _sessionId = JSONHelper::optString(res, "sessionid");
        }
        const long time = JSONHelper::optLong(res, "time", -1);
        if (time != 0 && login->getRequestTime() != 0) {
            const long response = result.getResponseTime();
            _serverTimeOffset = response - (response - login->getRequestTime()) / 2 - time + 1;
        }
        if (login->getObserver()) login->getObserver()->requestResponsed(LOGIN_COMMAND, res);
    } else if (auto* batch = dynamic_cast<GeneralRequestTask*>(task)) {
        JSONHelper::opt(res, "noticeevent");  // read and not used
        const JSONNode commandResults = JSONHelper::opt(res, "result");
        if (!isUsable(commandResults)) {
            errors->onError("", ErrorHandler::ERROR_WRONG_RESULT_SIZE);
            return;
        }
        for (const Command* command : batch->getCommands()) {
            const std::string name = command->getName();
            auto found = commandResults.find(command->getCommandId());
            if (command->getObserver()) {
                if (found == commandResults.end()) {
                    errors->onError(name, ErrorHandler::ERROR_WRONG_RESULT_SIZE);
                } else {
                    command->getObserver()->requestResponsed(name, *found);
                }
            } else {
                errors->checkError(name, found == commandResults.end() ? JSONNode(JSON_NULL) : *found);
            }
        }
    }
}
