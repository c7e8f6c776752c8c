// standin-server: the stand-in game server on 127.0.0.1, for running the
// game on this machine.
//   standin-server --state DIR [--port N] [--cert PEM --key PEM] [--app-key K]
// Prints "port N" once it listens (N is the chosen port with --port 0), then
// serves until it gets SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "tools/standin-server/StandinServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    standin::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--state" && value) {
            options.stateDir = value;
        } else if (arg == "--port" && value) {
            options.port = std::atoi(value);
        } else if (arg == "--cert" && value) {
            options.certFile = value;
        } else if (arg == "--key" && value) {
            options.keyFile = value;
        } else if (arg == "--app-key" && value) {
            options.appKey = value;
        } else {
            std::fprintf(stderr,
                         "usage: standin-server --state DIR [--port N] [--cert PEM --key PEM] [--app-key KEY]\n");
            return 2;
        }
        ++i;
    }
    if (options.stateDir.empty()) {
        std::fprintf(stderr, "standin-server: --state DIR is required\n");
        return 2;
    }
    standin::StandinServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "standin-server: cannot serve %s on 127.0.0.1\n", options.stateDir.c_str());
        return 1;
    }
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop) pause();
    server.stop();
    return 0;
}
