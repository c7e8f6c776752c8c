#include "tools/standin-server/StandinServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <httplib.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace standin {

namespace {

using json = nlohmann::json;

// Read in both directions, by parseFault and faultName. A fault missing from this table would be
// written to the X-Standin-Fault header as "none", and handle would then treat the request as an
// ordinary one.
const struct {
    const char* name;
    Fault fault;
} FAULT_NAMES[] = {
    {"none", Fault::None},           {"refuse", Fault::Refuse},       {"error500", Fault::Error500},
    {"wrongbytes", Fault::WrongBytes}, {"stall", Fault::Stall},       {"drip", Fault::Drip},
    {"silent", Fault::Silent},       {"resetsend", Fault::ResetSend}, {"resetreceive", Fault::ResetReceive},
    {"gzip", Fault::Gzip},
};

// Gives lower-case hex, two digits a byte, so 32 characters for MD5, or an empty string when the
// digest fails.
std::string md5Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr)) return std::string();
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7", and a small one such as 0x05 keeps its
        // leading zero as "05".
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

// When the file cannot be opened, out keeps its old content; otherwise that content is replaced.
// Binary mode keeps the bytes exact, which the MD5 sums depend on.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes a neighbouring .tmp file and renames it over the target, so a reader finds either the
// whole old content or the whole new one. The inner block closes the stream before the rename.
bool writeFile(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << data;
        // Forces buffered data out now, so that a full disk shows up in the next test and not
        // unseen in the destructor, after which a cut-off file would be renamed into place.
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// The false argument makes the parser return a discarded value instead of throwing, so a missing
// file and a malformed one both give the fallback. Valid JSON of another type comes back as it is,
// which is why callers test is_object() themselves.
json readJson(const std::string& path, json fallback) {
    std::string text;
    if (!readFile(path, text)) return fallback;
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

// Names taken from requests become file names: nothing that could leave the
// folder or hide a file.
bool safeName(const std::string& name) {
    // The leading dot rules out "." and ".." as well as hidden files, and the slash is not among
    // the allowed characters: "v2.json" passes, "../x" and "a/b" do not.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

std::vector<std::string> listFiles(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // Leaves out the temporary files of writeFile, which may be half written. A folder
            // that cannot be opened gives an empty list.
            if (safeName(name) && name.find(".tmp") == std::string::npos) names.push_back(name);
        }
        closedir(d);
    }
    // readdir promises no order. This one goes by bytes and not by number, so "v10.json" comes
    // before "v2.json".
    std::sort(names.begin(), names.end());
    return names;
}

std::string gzip(const std::string& data) {
    z_stream zs{};
    // Adding 16 to the 15 window bits selects the gzip wrapper in place of the zlib one. If the
    // setup fails, the data is returned uncompressed.
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return data;
    // deflateBound gives the largest possible output for this stream, so the single deflate call
    // with Z_FINISH below can complete without a loop.
    std::string out(deflateBound(&zs, data.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The kernel's inode of the TCP connection between these two local ports,
// from /proc/net/tcp (and tcp6); 0 when there is none.
unsigned long connectionInode(int localPort, int remotePort) {
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the heading
        while (std::getline(in, line)) {
            char local[64] = {0}, remote[64] = {0};
            unsigned long inode = 0;
            // The starred fields are skipped and not counted, so 3 means that both addresses and
            // the inode were read.
            if (std::sscanf(line.c_str(), "%*s %63s %63s %*s %*s %*s %*s %*s %*s %lu", local, remote, &inode) != 3) {
                continue;
            }
            const char* lp = std::strrchr(local, ':');
            const char* rp = std::strrchr(remote, ':');
            // Ports are in hex after the last colon: "0100007F:1F90" is port 8080. On loopback
            // both ends of a connection are listed with their ports swapped, and comparing local
            // with local picks the server's end.
            if (lp && rp && std::strtol(lp + 1, nullptr, 16) == localPort &&
                std::strtol(rp + 1, nullptr, 16) == remotePort) {
                return inode;
            }
        }
    }
    return 0;
}

// The socket of a request, found through its inode: the faults that reset or
// watch a connection need it. Only names are read here, so no other thread's
// descriptor is touched.
int socketOf(const httplib::Request& req) {
    const unsigned long inode = connectionInode(req.local_port, req.remote_port);
    if (inode == 0) return -1;
    // This is the text /proc/self/fd shows as the link target of a socket, for example
    // "socket:[48213]".
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    int found = -1;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d)) {
            char target[64] = {0};
            const std::string link = std::string("/proc/self/fd/") + e->d_name;
            // readlink does not terminate the text, so the comparison uses the returned length.
            // Entries that cannot be read give a negative length and are passed over.
            const ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
            if (n > 0 && wanted == std::string(target, static_cast<size_t>(n))) {
                found = std::atoi(e->d_name);
                break;
            }
        }
        closedir(d);
    }
    return found;
}

// Closing this socket sends a reset instead of an orderly end.
void resetOnClose(int fd) {
    if (fd < 0) return;
    // Linger switched on with a time of zero makes close() drop unsent data and send RST. The
    // setting only prepares this; the closing itself is left to the library.
    linger lin{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &lin, sizeof(lin));
}

// Looks among the query and form values first, then among the multipart parts. An absent field
// gives an empty string, so callers cannot tell it from one sent empty.
std::string field(const httplib::Request& req, const std::string& name) {
    if (req.has_param(name)) return req.get_param_value(name);
    if (req.has_file(name)) return req.get_file_value(name).content;
    return std::string();
}

}  // namespace

// An unknown name leaves out untouched. takeFault and handle rely on this: both preset Fault::None
// and ignore the result.
bool parseFault(const std::string& name, Fault& out) {
    for (const auto& entry : FAULT_NAMES) {
        if (name == entry.name) {
            out = entry.fault;
            return true;
        }
    }
    return false;
}

const char* faultName(Fault fault) {
    for (const auto& entry : FAULT_NAMES) {
        if (entry.fault == fault) return entry.name;
    }
    return "none";
}

// Paths are formed by appending "/cfg" and the like, so trailing slashes are dropped: "/tmp/s//"
// becomes "/tmp/s". A lone "/" is kept.
StandinServer::StandinServer(Options options) : _options(std::move(options)) {
    while (_options.stateDir.size() > 1 && _options.stateDir.back() == '/') _options.stateDir.pop_back();
}

// Destroying a std::thread that is still joinable ends the program, so the listener has to be
// joined first.
StandinServer::~StandinServer() { stop(); }

// Both files are needed; with only one of them the server speaks plain HTTP.
bool StandinServer::isTls() const { return !_options.certFile.empty() && !_options.keyFile.empty(); }

std::string StandinServer::baseUrl() const {
    return std::string(isTls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

// A second call on a running server changes nothing and returns true. The failure paths leave
// _server empty, so start() can be tried again.
bool StandinServer::start() {
    if (_server) return true;
    if (_options.stateDir.empty()) return false;
    // The empty entry comes first because mkdir makes one level at a time: the state folder has to
    // exist before its subfolders, and its own parent before that. Existing folders are accepted,
    // so state from an earlier run is kept.
    for (const char* sub : {"", "/cfg", "/posters", "/battle", "/saves", "/profiles"}) {
        const std::string dir = _options.stateDir + sub;
        if (mkdir(dir.c_str(), 0750) != 0 && errno != EEXIST) return false;
    }
    if (isTls()) {
        _server = std::make_unique<httplib::SSLServer>(_options.certFile.c_str(), _options.keyFile.c_str());
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    if (!_server->is_valid()) {
        _server.reset();
        return false;
    }
    // One request per connection, so a fault that cuts or resets a connection cannot hit a later
    // request on it.
    _server->set_keep_alive_max_count(1);
    _server->set_keep_alive_timeout(1);
    _server->set_payload_max_length(_options.maxBodyBytes);
    // Runs before the body is read. Handled ends the request here, so handle() never sees it.
    _server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return preRoute(req, res) ? httplib::Server::HandlerResponse::Handled
                                  : httplib::Server::HandlerResponse::Unhandled;
    });
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    // The pattern matches every path; the real routing is done in serve().
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    if (_options.port != 0) {
        _port = _server->bind_to_port("127.0.0.1", _options.port) ? _options.port : -1;
    } else {
        _port = _server->bind_to_any_port("127.0.0.1");
    }
    if (_port <= 0) {
        _server.reset();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Needed when the server is started again after stop(), which leaves the flag set; every
        // waitFor would otherwise return at once.
        _stopping = false;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() only reaches a server that already listens.
    for (int i = 0; i < 2000 && !_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StandinServer::stop() {
    if (!_server) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The order matters: a Silent or Stall fault may hold a library thread until its client
        // leaves or this flag is set. The flag and the wake-up therefore come before stopping the
        // server and joining its thread, which would otherwise wait for them.
        _stopping = true;
    }
    _wake.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
}

// A positive count is used up by that many requests, a negative one lasts until it is replaced or
// cleared, and zero leaves the path to faults.json. Setting a path again replaces its earlier
// entry.
void StandinServer::setFault(const std::string& path, Fault fault, int count) {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults[path] = Scripted{fault, count};
}

void StandinServer::clearFaults() {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults.clear();
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<Received> StandinServer::received() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

std::size_t StandinServer::receivedCount(const std::string& p) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_received.begin(), _received.end(), [&](const Received& r) { return r.path == p; }));
}

Fault StandinServer::takeFault(const std::string& p) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _faults.find(p);
        // With a count of 2, the first two requests for the path get the fault and the third goes
        // on to the file below.
        if (it != _faults.end() && it->second.count != 0) {
            if (it->second.count > 0) --it->second.count;
            return it->second.fault;
        }
    }
    // Read anew for each request, so an edit to the file works without a restart. Faults named
    // there are never used up.
    const json scripted = readJson(path("faults.json"), json::object());
    Fault fault = Fault::None;
    if (scripted.is_object() && scripted.contains(p) && scripted[p].is_string()) {
        parseFault(scripted[p].get<std::string>(), fault);
    }
    return fault;
}

// Returns true once ms milliseconds have passed, and false when the server is stopping or the peer
// has gone. A negative ms waits without a limit, so it can only end in false; a negative fd skips
// the check of the peer.
bool StandinServer::waitFor(int fd, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping) {
        if (ms >= 0 && std::chrono::steady_clock::now() >= until) return true;
        if (fd >= 0) {
            // POLLRDHUP reports that the peer closed its side without any bytes being read from
            // the connection. The timeout of 0 keeps poll from blocking while the mutex is held.
            pollfd p{fd, POLLRDHUP, 0};
            if (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) return false;
        }
        // Releases the mutex while waiting. A client hanging up does not signal _wake, so the wait
        // is cut into slices of 20 ms and the socket is looked at between them.
        _wake.wait_for(lock, std::chrono::milliseconds(20));
    }
    return false;
}

// Faults that act before the request body is read.
bool StandinServer::preRoute(const httplib::Request& req, httplib::Response& res) {
    // Called once per request because it uses up a count. The header carries the result to
    // handle(), which must not call it again.
    const Fault fault = takeFault(req.path);
    res.set_header("X-Standin-Fault", faultName(fault));
    if (fault != Fault::Refuse && fault != Fault::ResetReceive && fault != Fault::Silent) return false;
    const int fd = socketOf(req);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // handle() will not run for these faults, so the request is recorded here, with its body
        // and fields empty because nothing of them has been read yet.
        _received.push_back(Received{req.method, req.path, std::string(), {}, {}});
    }
    if (fault == Fault::Silent) waitFor(fd, -1);
    // Refuse is not given the linger setting; its connection is only shut down.
    if (fault == Fault::ResetReceive || fault == Fault::Silent) resetOnClose(fd);
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
    return true;  // writing the reply then fails and the connection closes
}

void StandinServer::record(const httplib::Request& req) {
    Received r{req.method, req.path, req.body, {}, {}};
    for (const auto& [name, value] : req.params) r.fields.emplace(name, value);
    for (const auto& [name, part] : req.files) {
        // A multipart part without a file name is an ordinary form field. For real files, a later
        // part of the same name replaces the earlier one.
        if (part.filename.empty()) {
            r.fields.emplace(name, part.content);
        } else {
            r.files[name] = part.content;
        }
    }
    // The entry is built before the lock is taken, so large bodies are not copied while other
    // requests wait.
    std::lock_guard<std::mutex> lock(_mutex);
    _received.push_back(std::move(r));
}

void StandinServer::handle(const httplib::Request& req, httplib::Response& res) {
    record(req);
    Fault fault = Fault::None;
    parseFault(res.get_header_value("X-Standin-Fault"), fault);
    // serve() runs whatever the fault is, so its effects stay even when the reply is spoiled:
    // scores sent with Error500 are stored, and a client that retries sends them a second time.
    applyFault(fault, req, res, serve(req));
}

void StandinServer::applyFault(Fault fault, const httplib::Request& req, httplib::Response& res, Reply reply) {
    switch (fault) {
        case Fault::Error500:
            reply.status = 500;
            reply.type = "text/html";
            reply.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
            break;
        case Fault::WrongBytes:
            if (reply.body.empty()) reply.body = "?";
            // XOR with a nonzero value always changes the byte and keeps the length: "{" (0x7B)
            // becomes "!" (0x21). An empty body was given one byte above so that there is
            // something to change.
            reply.body[0] = static_cast<char>(reply.body[0] ^ 0x5A);
            break;
        case Fault::Gzip:
            // A type the library would not compress again by itself.
            reply.body = gzip(reply.body);
            reply.type = "application/octet-stream";
            res.set_header("Content-Encoding", "gzip");
            break;
        default:
            break;
    }
    res.status = reply.status;
    if (fault != Fault::Stall && fault != Fault::Drip && fault != Fault::ResetSend) {
        res.set_content(reply.body, reply.type);
        return;
    }
    // Faults that act while the reply goes out: its full length is announced.
    const int fd = socketOf(req);
    const int drip = _options.dripIntervalMs;
    // The provider below runs after this function has returned and reply is gone, so it shares
    // ownership of the text. An empty body becomes "{}" to leave something to hold back.
    auto body = std::make_shared<std::string>(reply.body.empty() ? std::string("{}") : reply.body);
    res.set_content_provider(
        body->size(), reply.type, [this, fault, fd, drip, body](size_t offset, size_t, httplib::DataSink& sink) {
            // The library calls the provider again with a growing offset until the announced size
            // is reached or it returns false. For a body of 10 bytes, Stall and ResetSend send 5
            // at offset 0 and act on the next call.
            const size_t half = body->size() / 2;
            switch (fault) {
                case Fault::Drip:
                    // One byte goes out after each interval, so a body of 10 bytes takes about ten
                    // intervals. A client that leaves, or stop(), ends it early.
                    if (!waitFor(fd, drip)) return false;
                    return sink.write(body->data() + offset, 1);
                case Fault::Stall:
                    if (offset == 0 && half > 0) return sink.write(body->data(), half);
                    waitFor(fd, -1);
                    return false;
                default:  // ResetSend
                    if (offset == 0 && half > 0) return sink.write(body->data(), half);
                    // Returning false makes the library close the connection, and the linger
                    // setting turns that close into a reset in the middle of the body.
                    resetOnClose(fd);
                    return false;
            }
        });
}

StandinServer::Reply StandinServer::serve(const httplib::Request& req) {
    static const std::string COMMON = "/commonserver/service/";
    const std::string& p = req.path;
    // rfind with position 0 tests only the start of the path. An unknown name under this prefix
    // fits none of the later tests and ends in the 404.
    if (p.rfind(COMMON, 0) == 0) {
        const std::string name = p.substr(COMMON.size());
        if (name == "config.php") return configCheck();
        if (name == "p.php") return serverTime();
        if (name == "saveprofile.php") return saveProfile(req, false);
        if (name == "bindfacebook.php") return saveProfile(req, true);
        if (name == "matchbattle.php") return matchBattle(req);
        if (name == "uploadbattle.php") return uploadBattle(req);
        if (name == "loaddata.php") return loadData(req);
        if (name == "savedata.php") return saveData(req);
        if (name == "vigilorrank.php") return rank(req);
        if (name == "loadscore.php") return loadScores(req);
        if (name == "savescore.php") return saveScores(req);
    }
    static const std::string CFG = "/vigilor3/cfg/", BATTLE = "/vigilor3/battle/", POSTERS = "/vigilor3/posters/";
    if (p.rfind(CFG, 0) == 0) return staticFile("cfg", p.substr(CFG.size()), "application/json");
    if (p.rfind(BATTLE, 0) == 0) return staticFile("battle", p.substr(BATTLE.size()), "application/octet-stream");
    if (p.rfind(POSTERS, 0) == 0) return staticFile("posters", p.substr(POSTERS.size()), "image/png");
    // Profile pictures: any address under /pictures/, and the Graph API's
    // "/v2.1/<id>/picture" of a player known by id.
    static const std::string PICTURES = "/pictures/", GRAPH = "/v2.1/", GRAPH_PICTURE = "/picture";
    if (p.rfind(PICTURES, 0) == 0) return staticFile("pictures", p.substr(PICTURES.size()), "image/png");
    // The size test requires at least one character of id. In "/v2.1/picture" the two parts
    // overlap on a slash, and without the test the length computed below would wrap around.
    // "/v2.1/42/picture" gives "42".
    if (p.rfind(GRAPH, 0) == 0 && p.size() > GRAPH.size() + GRAPH_PICTURE.size() &&
        p.compare(p.size() - GRAPH_PICTURE.size(), GRAPH_PICTURE.size(), GRAPH_PICTURE) == 0) {
        return staticFile("pictures", p.substr(GRAPH.size(), p.size() - GRAPH.size() - GRAPH_PICTURE.size()),
                          "image/png");
    }
    if (p == "/stat.php") return statistics(req);
    if (p == "/Vigilor3Server/index.php") return gameServer(req);
    return Reply{404, "text/html", "<html><body>not found</body></html>"};
}

StandinServer::Reply StandinServer::staticFile(const std::string& folder, const std::string& name,
                                               const std::string& type) {
    Reply reply;
    // The name has to be a single plain file name, so a deeper path is answered with 404 just like
    // a file that is not there.
    if (!safeName(name) || !readFile(path(folder + "/" + name), reply.body)) {
        return Reply{404, "text/html", "<html><body>not found</body></html>"};
    }
    reply.type = type;
    return reply;
}

StandinServer::Reply StandinServer::configCheck() {
    json list = json::array();
    int newest = 0;
    for (const std::string& name : listFiles(path("cfg"))) {
        std::string content;
        if (!readFile(path("cfg/" + name), content)) continue;
        list.push_back({{"file", name}, {"md5", md5Hex(content)}});
        int version = 0;
        // Compared as numbers, so the sorting of the list does not matter: with v2.json and
        // v10.json the result is 10. Without any such file, dataversion is left out of the reply.
        if (std::sscanf(name.c_str(), "v%d.json", &version) == 1) newest = std::max(newest, version);
    }
    json reply = {{"datalist", list}};
    if (newest > 0) reply["dataversion"] = newest;
    return Reply{200, "application/json", reply.dump()};
}

StandinServer::Reply StandinServer::serverTime() {
    json reply = readJson(path("common.json"), json::object());
    if (!reply.is_object()) reply = json::object();
    // Set after the file is read, so a currenttime in common.json is always replaced by the clock,
    // in seconds.
    reply["currenttime"] = static_cast<long long>(std::time(nullptr));
    if (reply.contains("discount") && reply["discount"].is_object() && reply["discount"].contains("poster") &&
        reply["discount"]["poster"].is_string()) {
        const std::string poster = reply["discount"]["poster"].get<std::string>();
        // A bare name such as "sale.png" becomes a full address on this server, which serve() maps
        // to the posters folder. A value containing a slash is passed on unchanged.
        if (poster.find('/') == std::string::npos && !poster.empty()) {
            reply["discount"]["poster"] = baseUrl() + "/vigilor3/posters/" + poster;
        }
    }
    return Reply{200, "application/json", reply.dump()};
}

StandinServer::Reply StandinServer::saveProfile(const httplib::Request& req, bool binding) {
    const std::string userId = field(req, "userid");
    if (!safeName(userId)) return Reply{200, "application/json", R"({"errorcode":1})"};
    json profile = readJson(path("profiles/" + userId + ".json"), json::object());
    if (!profile.is_object()) profile = json::object();
    // Only the keys that were sent are replaced. The rest of the stored profile stays, including a
    // "bound" mark from an earlier binding.
    for (const char* key : {"game", "name", "facebookid"}) {
        if (req.has_param(key)) profile[key] = req.get_param_value(key);
    }
    if (binding) profile["bound"] = true;
    writeFile(path("profiles/" + userId + ".json"), profile.dump());
    return Reply{200, "application/json", R"({"errorcode":0})"};
}

StandinServer::Reply StandinServer::matchBattle(const httplib::Request& req) {
    const std::string userId = field(req, "userid");
    // The newest record that another player uploaded, or any seeded one.
    std::string chosen;
    for (const std::string& name : listFiles(path("battle"))) {
        // uploadBattle names its files "userid-number", so this prefix marks the player's own
        // records. For "u-1" it passes over "u-1-3" but not "u-12-3", thanks to the dash.
        if (userId.empty() || name.rfind(userId + "-", 0) != 0) chosen = name;
    }
    if (chosen.empty()) return Reply{200, "application/json", R"({"errorcode":1})"};
    json reply = {{"errorcode", 0}, {"battleid", chosen}, {"need", false}};
    return Reply{200, "application/json", reply.dump()};
}

StandinServer::Reply StandinServer::uploadBattle(const httplib::Request& req) {
    const std::string userId = field(req, "userid");
    if (!safeName(userId) || !req.has_file("file")) return Reply{400, "application/json", R"({"errorcode":1})"};
    int n = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Counted under the lock so that two uploads at the same time get different numbers and so
        // different files.
        n = ++_uploads;
    }
    if (!writeFile(path("battle/" + userId + "-" + std::to_string(n)), req.get_file_value("file").content)) {
        return Reply{500, "application/json", R"({"errorcode":2})"};
    }
    return Reply{200, "application/json", R"({"errorcode":0})"};
}

// Without an appKey every request is accepted. Otherwise the verify field has to be the lower-case
// MD5 of payload, game, id and key joined by "#". Each caller passes the payload as the text it
// received, since any reformatting would change the sum.
bool StandinServer::verified(const httplib::Request& req, const std::string& payload, const std::string& id) const {
    if (_options.appKey.empty()) return true;
    return field(req, "verify") == md5Hex(payload + "#" + field(req, "game") + "#" + id + "#" + _options.appKey);
}

StandinServer::Reply StandinServer::loadData(const httplib::Request& req) {
    const std::string id = field(req, "facebookid");
    Reply reply;
    // A player without a save gets an empty text body, not an error object.
    if (!safeName(id) || !readFile(path("saves/" + id), reply.body)) reply.body.clear();
    reply.type = "text/plain";
    return reply;
}

StandinServer::Reply StandinServer::saveData(const httplib::Request& req) {
    const std::string id = field(req, "facebookid");
    const std::string data = field(req, "data");
    if (!safeName(id) || !verified(req, data, id)) return Reply{200, "application/json", R"({"errorcode":1})"};
    writeFile(path("saves/" + id), data);
    return Reply{200, "application/json", R"({"errorcode":0})"};
}

StandinServer::Reply StandinServer::rank(const httplib::Request& req) {
    const std::string userId = field(req, "userid");
    if (!verified(req, field(req, "allscore"), userId)) return Reply{200, "application/json", R"({"errorcode":1})"};
    json reply = readJson(path("ranks.json"), json::object());
    if (!reply.is_object()) reply = json::object();
    // The check above covers the score as text; only here does it become a number, and text that
    // does not start with one counts as 0. The score is returned to the player but not stored in
    // ranks.json.
    reply["me"] = {{"userid", userId}, {"allscore", std::atoi(field(req, "allscore").c_str())}};
    return Reply{200, "application/json", reply.dump()};
}

StandinServer::Reply StandinServer::loadScores(const httplib::Request& req) {
    const json all = readJson(path("scores.json"), json::object());
    const json ids = json::parse(field(req, "facebookids"), nullptr, false);
    json reply = json::object();
    if (ids.is_array() && all.is_object()) {
        for (const json& id : ids) {
            // Ids without stored scores are left out: asking for ["a","b"] when only "a" is known
            // returns an object with "a" alone.
            if (id.is_string() && all.contains(id.get<std::string>())) reply[id.get<std::string>()] = all[id.get<std::string>()];
        }
    }
    return Reply{200, "application/json", reply.dump()};
}

StandinServer::Reply StandinServer::saveScores(const httplib::Request& req) {
    const std::string id = field(req, "facebookid");
    const std::string scores = field(req, "scores");
    const json parsed = json::parse(scores, nullptr, false);
    if (!safeName(id) || !parsed.is_object() || !verified(req, scores, id)) {
        return Reply{200, "application/json", R"({"errorcode":1})"};
    }
    // Held over reading, changing and writing the file. Otherwise two requests could start from
    // the same old content and the later write would drop the scores of the earlier one.
    std::lock_guard<std::mutex> lock(_mutex);
    json all = readJson(path("scores.json"), json::object());
    if (!all.is_object()) all = json::object();
    // Merges level by level: {"1":50,"2":70} updated with {"2":60} becomes {"1":50,"2":60}. The
    // new score replaces the old one even when it is lower.
    for (const auto& [level, score] : parsed.items()) all[id][level] = score;
    writeFile(path("scores.json"), all.dump());
    return Reply{200, "application/json", R"({"errorcode":0})"};
}

StandinServer::Reply StandinServer::statistics(const httplib::Request& req) {
    if (json::parse(req.body, nullptr, false).is_discarded()) {
        return Reply{200, "application/json", R"({"response":"error"})"};
    }
    // Keeps the log entries of parallel requests from mixing. The body is parsed only as a check
    // and is appended as it came.
    std::lock_guard<std::mutex> lock(_mutex);
    std::ofstream log(path("stats.log"), std::ios::app | std::ios::binary);
    log << req.body << '\n';
    return Reply{200, "application/json", R"({"response":"ok"})"};
}

StandinServer::Reply StandinServer::gameServer(const httplib::Request& req) {
    const json request = json::parse(req.body, nullptr, false);
    json body = {{"errorcode", 0}};
    // Errors of this service are reported as an errorcode inside the body, with HTTP status 200: 1
    // for a malformed request, 2 for an unknown tUri.
    if (!request.is_object() || !request.contains("body") || !request["body"].is_object()) {
        body["errorcode"] = 1;
        return Reply{200, "application/json", json{{"body", body}}.dump()};
    }
    const json& inner = request["body"];
    const std::string uri = inner.value("tUri", "");
    const json args = inner.value("args", json::object());
    if (uri == "Login.processLogin") {
        int session = 0;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            session = ++_sessions;
        }
        // The user id comes from the first 12 hex digits of the device id's MD5, so a device gets
        // the same user at every login, while the session number goes up each time.
        std::string device = args.is_object() ? args.value("deviceid", "") : "";
        body["res"] = {{"errorcode", 0},
                       {"userid", "u-" + md5Hex(device).substr(0, 12)},
                       {"sessionid", "s" + std::to_string(session)},
                       {"time", static_cast<long long>(std::time(nullptr))}};
    } else if (uri == "Command.sendCommand") {
        json result = json::object();
        if (args.is_object() && args.contains("commands") && args["commands"].is_object()) {
            // Every command is reported as successful under its own key without its content being
            // looked at: commands with the keys "7" and "8" give results "7" and "8".
            for (const auto& [id, command] : args["commands"].items()) result[id] = {{"errorcode", 0}};
        }
        // Without any commands a single entry "0" is added, so result is never empty.
        if (result.empty()) result["0"] = {{"errorcode", 0}};
        body["res"] = {{"errorcode", 0}, {"noticeevent", json::array()}, {"result", result}};
    } else {
        body["errorcode"] = 2;
    }
    return Reply{200, "application/json", json{{"body", body}}.dump()};
}

}  // namespace standin
