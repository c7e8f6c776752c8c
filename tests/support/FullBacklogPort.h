#pragma once
// A port on 127.0.0.1 where a connection attempt hangs: a listener that never
// accepts, with its backlog filled, so the kernel drops further handshakes
// and the client's connect limit is what ends the attempt.
// Header-only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace eng::testkit {

class FullBacklogPort {
public:
    FullBacklogPort() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(_listener, 0) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            return;
        }
        _port = ntohs(addr.sin_port);
        // Fill the queue: non-blocking connects until one no longer completes.
        for (int i = 0; i < 8; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0) break;
            _fillers.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        }
        ::usleep(50 * 1000);
    }
    ~FullBacklogPort() {
        for (int fd : _fillers) ::close(fd);
        if (_listener >= 0) ::close(_listener);
    }
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;

    int port() const { return _port; }

private:
    int _listener = -1;
    int _port = 0;
    std::vector<int> _fillers;
};

}  // namespace eng::testkit
