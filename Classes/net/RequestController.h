#pragma once
// The game server's command queue and the server clock of the game's timed
// rules.
//
// Parts of the game queue commands (addCommand); every frame the Updater
// forms a batch of up to 50 of them (sendCommandsAsync) and delivers finished
// replies to each command's observer (handleResponsesInGLThread). A worker
// thread (run, started by start()) posts each task as JSON to the game
// server's command endpoint. A login task establishes the user id and the
// session id that every later batch carries, and a server clock.
//
// The protocol is complete but dormant in the game: nothing starts the
// worker, logs in or queues a command, so the per-frame calls find empty
// queues. getServerTime() is the device clock minus the offset learnt from
// the common server's time (CommonServerService) or from a login reply.
//
// A batch is posted again after a time-out, a send error or a receive error
// (at most four attempts) only when its body did not leave in full: once the
// server has had the whole body it may have run the commands, and running
// them twice would be worse than a lost reply. A login is tried once.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "net/BlockingQueue.h"
#include "net/RequestData.h"
#include "utils/JSONNode.h"

class Command;
class RequestControllerObserver;
class RequestResult;
class RequestTask;

class RequestController {
public:
    static constexpr const char* LOGIN_COMMAND = "Login.processLogin";
    static constexpr const char* BATCH_COMMAND = "Command.sendCommand";
    static constexpr int LOGIN_TYPE_NO_ACCOUNT = 1;
    static constexpr int LOGIN_TYPE_WITH_ACCOUNT = 3;
    static constexpr int MAX_BATCH = 50;
    static constexpr int MAX_RETRY = 3;
    // The command endpoint (ServerConstants::GAME_SERVER_URL).
    static std::string SERVER_URL();

    static RequestController* getInstance();
    ~RequestController();

    // Server time in seconds: the device clock minus the offset.
    int getServerTime() const;
    // Device time minus server time, in seconds.
    void setServerTimeOffset(long long offset) { _serverTimeOffset = offset; }
    long long getServerTimeOffset() const { return _serverTimeOffset; }

    // Takes ownership; dropped (deleted) while blocked.
    void addCommand(Command* command);
    void loginAsync(RequestControllerObserver* observer, int loginType, const std::string& deviceId,
                    const std::string& account, const std::string& password);
    // GL thread, every frame.
    void sendCommandsAsync();
    void handleResponsesInGLThread();

    // The worker loop; returns once stop() closed the task queue.
    void run();
    // Runs the worker on a thread of its own, with the endpoint and the
    // transfer limits as they are now (GL thread). stop() ends the transfer in
    // progress, lets every task still waiting end as error -1 (delivered as
    // usual) and joins.
    void start();
    void stop();
    bool isRunning() const { return _worker.joinable(); }
    // Limits of the posts (defaults: connect 20 s, below 1 byte/s for 20 s
    // aborts, no overall limit); taken by start().
    void setTransfer(const RequestData::Transfer& transfer) { _transfer = transfer; }

    void block() { _blocked = true; }
    bool isBlocked() const { return _blocked; }
    // Empties the three queues (deleting what they hold) and clears blocked.
    void reset();
    // Empties the three queues.
    void clear();

    void setVersion(int version) { _version = version; }
    std::string getUserId() const;
    std::string getSessionId() const;
    // Tasks waiting for the worker.
    std::size_t getTaskCount() { return _taskQueue.size(); }

private:
    RequestController();
    RequestController(const RequestController&) = delete;
    RequestController& operator=(const RequestController&) = delete;

    std::string generateBody(const RequestTask& task) const;
    // libcurl's result; `sentAll` tells whether the whole body left.
    int postRequest(const std::string& body, bool& sentAll);
    void handleResult(RequestResult& result);
    static bool isUsable(const JSONNode& node);

    BlockingQueue<RequestTask*> _taskQueue;
    BlockingQueue<Command*> _commandQueue;
    BlockingQueue<RequestResult*> _resultQueue;
    mutable std::mutex _sessionMutex;  // the two ids: written on the GL thread, read by the worker
    std::string _userId;
    std::string _sessionId;
    long long _serverTimeOffset = 0;
    int _version = 0;
    std::atomic<bool> _blocked{false};

    RequestData::Transfer _transfer;
    // Worker only, set by start().
    RequestData::Transfer _workerTransfer;
    std::string _serverUrl;
    std::string _buf;
    std::thread _worker;
    std::atomic<bool> _stopping{false};
};
