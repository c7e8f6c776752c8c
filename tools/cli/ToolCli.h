// Command-line conventions shared by the tools.
//   exit status: DONE (0) the work is done, FAILED (1) the work failed (an
//   input missing or broken, an output that could not be written), USAGE (2)
//   the command line is wrong.
//   "--help" (or "-h") prints the usage on standard output and exits 0.
//   A usage error prints one line naming the option and what is wrong with
//   it, then where the options are ("run 'TOOL --help' for the options"),
//   on standard error, and exits 2.
//   An asset folder that does not exist is reported once and the tool exits 1
//   instead of running on without its pictures.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace toolcli {

constexpr int DONE = 0;
constexpr int FAILED = 1;
constexpr int USAGE = 2;

inline bool wantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

inline int help(const char* usage) {
    std::fputs(usage, stdout);
    return DONE;
}

// The usage error of `tool`: the problem, then the pointer to --help.
inline int usageError(const char* tool, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\nrun '%s --help' for the options\n", tool, problem.c_str(), tool);
    return USAGE;
}

// The work failed: one line saying why.
inline int failed(const char* tool, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", tool, why.c_str());
    return FAILED;
}

// A whole decimal number within [low, high], nothing after it.
inline bool parseInteger(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (errno == ERANGE || end == text || *end || n < low || n > high) return false;
    out = n;
    return true;
}

// "WxH" with both sides within [1, max].
inline bool parseSize(const char* text, int max, int& width, int& height) {
    const std::string s = text ? text : "";
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!parseInteger(s.substr(0, x).c_str(), 1, max, w) || !parseInteger(s.substr(x + 1).c_str(), 1, max, h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

// Walks the command line one argument at a time and keeps the first usage
// error found, worded as the conventions above say:
//   toolcli::Args args("tool", argc, argv);
//   while (args.next()) {
//       if (args.is("--out")) out = args.value();
//       else if (args.is("--count")) count = args.integer(1, 100);
//       else args.unknown();
//   }
//   if (args.failed()) return args.usageError();
class Args {
public:
    Args(const char* tool, int argc, char** argv) : _tool(tool), _argc(argc), _argv(argv) {}

    // Moves to the next argument; false at the end and once an error is found.
    bool next() {
        if (failed() || _index + 1 >= _argc) return false;
        _current = _argv[++_index];
        return true;
    }
    const std::string& current() const { return _current; }
    bool is(const char* option) const { return _current == option; }

    // The value after the current option; "" and an error when there is
    // none (or it is empty).
    std::string value() {
        if (_index + 1 >= _argc || _argv[_index + 1][0] == '\0') {
            fail(_current + " needs a value");
            return "";
        }
        return _argv[++_index];
    }
    // The current option's value as a whole number within [low, high]; low
    // and an error when it is not one.
    long long integer(long long low, long long high) {
        const std::string text = value();
        if (failed()) return low;
        long long n = 0;
        if (parseInteger(text.c_str(), low, high, n)) return n;
        fail(_current + " " + text + ": not a whole number from " + std::to_string(low) + " to " +
             std::to_string(high));
        return low;
    }

    // The current argument is no option of the tool.
    void unknown() {
        fail(!_current.empty() && _current[0] == '-' ? "unknown option " + _current
                                                     : "unexpected argument '" + _current + "'");
    }
    // Records a problem of the command line (the first one counts).
    void fail(const std::string& problem) {
        if (_error.empty()) _error = problem;
    }
    // Says that the current option's value `text` does not fit: "OPTION TEXT: why".
    void badValue(const std::string& text, const std::string& why) { fail(_current + " " + text + ": " + why); }

    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    // Prints the error as a usage error; answers USAGE.
    int usageError() const { return toolcli::usageError(_tool, _error); }

private:
    const char* _tool;
    int _argc;
    char** _argv;
    int _index = 0;
    std::string _current;
    std::string _error;
};

// True when dir is a folder; otherwise says so on standard error.
inline bool assetFolderExists(const char* tool, const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::fprintf(stderr, "%s: asset folder %s does not exist\n", tool, dir.c_str());
    return false;
}

}  // namespace toolcli
