#pragma once
// Our own stand-in for the game's servers, for tests and for running the game
// on this machine: one HTTP (or, given a certificate, https) server on
// 127.0.0.1 that answers every exchange the online services make, from a
// small state directory:
//
//   cfg/v<N>.json          configuration documents; "config.php" offers them
//                          all and names the highest N as the newest version
//   posters/<md5>.<ext>    discount posters, served under /vigilor3/posters/
//   common.json            "p.php": {"country", "rate", "discount"}; a poster
//                          given as a bare file name becomes this server's URL
//   battle/<id>            battle records; uploads land here as <userid>-<n>
//   saves/<facebookid>     save copies ("loaddata.php", "savedata.php")
//   profiles/<userid>.json profiles and Facebook bindings
//   ranks.json             the "vigilorrank.php" reply
//   scores.json            {facebookid: {level: score}} of the score exchanges
//   pictures/<name>        profile pictures, served under /pictures/<name>
//                          and, for a player id, as the Graph API's
//                          /v2.1/<id>/picture
//   stats.log              every statistics body received, one per line
//   faults.json            {"<path>": "<fault>"}: faults scripted per path,
//                          read on every request
//
// Faults (per path, from faults.json or setFault): refuse (hang up without a
// reply), error500 (an HTML error page with status 500), wrongbytes (the
// reply with its first byte changed), stall (half the reply, then nothing),
// drip (one byte per drip interval), silent (accept and never answer),
// resetsend (reset half-way through the reply), resetreceive (reset before
// reading the request body) and gzip (the reply gzip-compressed).
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

enum class Fault { None, Refuse, Error500, WrongBytes, Stall, Drip, Silent, ResetSend, ResetReceive, Gzip };

// "refuse", "error500", ... as listed above; false for an unknown name.
bool parseFault(const std::string& name, Fault& out);
const char* faultName(Fault fault);

struct Options {
    std::string stateDir;  // created when missing
    int port = 0;          // 0: any free port (see StandinServer::port)
    std::string certFile;  // PEM certificate and key: https when both given
    std::string keyFile;
    // When set, the social server's "verify" values are checked with it.
    std::string appKey;
    int dripIntervalMs = 100;
    std::size_t maxBodyBytes = 64u << 20;
};

// One request as it arrived, for tests to look at.
struct Received {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> fields;  // form or multipart text fields
    std::map<std::string, std::string> files;        // multipart files by part name
};

class StandinServer {
public:
    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false when the
    // address, the certificate or the state directory cannot be had.
    bool start();
    // Ends every stalled reply, stops and joins. Safe to call twice.
    void stop();

    int port() const { return _port; }
    bool isTls() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string baseUrl() const;
    const std::string& stateDir() const { return _options.stateDir; }

    // A fault for `count` requests of `path` (negative: every one); it takes
    // precedence over faults.json.
    void setFault(const std::string& path, Fault fault, int count = -1);
    void clearFaults();

    std::vector<Received> received() const;
    std::size_t receivedCount(const std::string& path) const;

private:
    struct Reply {
        int status = 200;
        std::string type = "application/json";
        std::string body;
    };
    struct Scripted {
        Fault fault;
        int count;
    };

    Fault takeFault(const std::string& path);
    bool preRoute(const httplib::Request& req, httplib::Response& res);
    void handle(const httplib::Request& req, httplib::Response& res);
    Reply serve(const httplib::Request& req);
    void applyFault(Fault fault, const httplib::Request& req, httplib::Response& res, Reply reply);
    void record(const httplib::Request& req);
    // Waits until stop() or until the peer hangs up, at most `ms` (negative:
    // no limit); false when stopping.
    bool waitFor(int fd, int ms);

    Reply configCheck();
    Reply serverTime();
    Reply matchBattle(const httplib::Request& req);
    Reply uploadBattle(const httplib::Request& req);
    Reply staticFile(const std::string& folder, const std::string& name, const std::string& type);
    Reply saveProfile(const httplib::Request& req, bool binding);
    Reply loadData(const httplib::Request& req);
    Reply saveData(const httplib::Request& req);
    Reply rank(const httplib::Request& req);
    Reply loadScores(const httplib::Request& req);
    Reply saveScores(const httplib::Request& req);
    Reply statistics(const httplib::Request& req);
    Reply gameServer(const httplib::Request& req);
    bool verified(const httplib::Request& req, const std::string& payload, const std::string& id) const;
    std::string path(const std::string& name) const { return _options.stateDir + "/" + name; }

    Options _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;  // everything below
    std::condition_variable _wake;
    bool _stopping = false;
    std::map<std::string, Scripted> _faults;
    std::vector<Received> _received;
    int _uploads = 0;
    int _sessions = 0;
};

}  // namespace standin
