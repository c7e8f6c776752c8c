// standin-server: the stand-in game server on 127.0.0.1, for running the
// game on this machine.
//   standin-server --state DIR [--port N] [--cert PEM --key PEM] [--app-key K]
// Prints "port N" once it listens (N is the chosen port with --port 0), then
// serves until it gets SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "ToolCli.h"
#include "tools/standin-server/StandinServer.h"

namespace {

const char* const TOOL = "standin-server";

const char* const USAGE =
    "usage: standin-server --state DIR [--port N] [--cert PEM --key PEM] [--app-key KEY]\n"
    "  --state DIR     the folder of the server's state (made when missing)\n"
    "  --port N        the port on 127.0.0.1 (0 to 65535; default 0: any free port, printed as \"port N\")\n"
    "  --cert PEM      with --key: serve https with this certificate\n"
    "  --key PEM       with --cert: the certificate's private key\n"
    "  --app-key KEY   check the social server's \"verify\" values with this key\n"
    "  --help          this text\n"
    "serves until SIGINT or SIGTERM\n"
    "exit status: 0 stopped by a signal, 1 it could not serve, 2 a usage error\n";

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    standin::Options options;
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--state")) options.stateDir = args.value();
        else if (args.is("--port")) options.port = int(args.integer(0, 65535));
        else if (args.is("--cert")) options.certFile = args.value();
        else if (args.is("--key")) options.keyFile = args.value();
        else if (args.is("--app-key")) options.appKey = args.value();
        else args.unknown();
    }
    if (!args.failed() && options.stateDir.empty()) args.fail("--state DIR is required");
    if (!args.failed() && options.certFile.empty() != options.keyFile.empty())
        args.fail(options.certFile.empty() ? "--key needs --cert PEM" : "--cert needs --key PEM");
    if (args.failed()) return args.usageError();
    standin::StandinServer server(options);
    if (!server.start()) return toolcli::failed(TOOL, "cannot serve " + options.stateDir + " on 127.0.0.1");
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop) pause();
    server.stop();
    return toolcli::DONE;
}
