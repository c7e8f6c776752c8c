/*
 * Writes a report file from inside a signal handler and then lets the signal end the process.
 * install stores the directory in a static buffer, warms up the unwinder, registers an alternate
 * stack and only then hooks the signals, so the handler finds all of it ready. On a signal,
 * onFatalSignal puts the file name and each text line together in fixed Line buffers and writes
 * them with plain system calls.
 */
#include "engine/crash/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

// Everything the handler touches is prepared in advance: it may only make
// async-signal-safe calls and must not allocate.
constexpr size_t kPathMax = 1024;
char g_directory[kPathMax];
std::atomic<bool> g_installed{false};
std::atomic<unsigned> g_reportCount{0};
alignas(16) char g_altStack[64 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

// A fixed buffer with append operations that cannot overflow.
struct Line {
    char text[kPathMax + 128];
    size_t length = 0;

    // Stops one byte short of the buffer so that the terminator always fits; text that is too long
    // is cut.
    void add(const char* s) {
        while (*s && length + 1 < sizeof text) text[length++] = *s++;
        text[length] = '\0';
    }
    // Digits come out lowest first and are copied backwards: 26 in base 16 yields 'a', then '1',
    // and is appended as "1a". The do-while makes zero print as "0". A 64-bit value has at most 20
    // digits in base 10 and 16 in base 16, the two bases used here, so 32 places are enough.
    void addUnsigned(unsigned long long v, unsigned base = 10) {
        char digits[32];
        size_t n = 0;
        do {
            unsigned d = unsigned(v % base);
            digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
            v /= base;
        } while (v != 0);
        while (n > 0 && length + 1 < sizeof text) text[length++] = digits[--n];
        text[length] = '\0';
    }
    void addSigned(long long v) {
        if (v < 0) {
            add("-");
            // Negating in unsigned arithmetic also works for the smallest long long, where -v
            // would overflow; -5 becomes 5.
            addUnsigned(0ULL - (unsigned long long)v);
        } else {
            addUnsigned((unsigned long long)v);
        }
    }
};

// write may take only part of the data, so the loop goes on with the rest. An interrupted call is
// repeated; after any other error the remainder is dropped without a message.
void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= size_t(n);
    }
}

void writeLine(int fd, Line& line) {
    line.add("\n");
    writeAll(fd, line.text, line.length);
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
    // The calls below may change errno, so it is kept here and put back before the signal is
    // raised again.
    const int savedErrno = errno;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);

    Line path;
    path.add(g_directory);
    path.add(CrashReporter::FILE_PREFIX);
    path.addSigned(now.tv_sec);
    path.add("-");
    path.addSigned(::getpid());
    path.add("-");
    // The counter keeps apart reports that one process writes within the same second.
    path.addUnsigned(g_reportCount.fetch_add(1));
    path.add(".txt");

    int fd = ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Line l;
        l.add("signal: ");
        l.addSigned(sig);
        l.add(" (");
        l.add(signalName(sig));
        l.add(")");
        writeLine(fd, l);
        l = Line();
        l.add("code: ");
        l.addSigned(info ? info->si_code : 0);
        writeLine(fd, l);
        l = Line();
        l.add("address: 0x");
        l.addUnsigned(info ? (unsigned long long)(uintptr_t)info->si_addr : 0, 16);
        writeLine(fd, l);
        l = Line();
        l.add("pid: ");
        l.addSigned(::getpid());
        writeLine(fd, l);
        l = Line();
        l.add("time: ");
        l.addSigned(now.tv_sec);
        writeLine(fd, l);
        l = Line();
        l.add("backtrace:");
        writeLine(fd, l);
        void* frames[64];
        int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
    }

    // The handler was reset to the default on entry; the signal is blocked
    // until we return, then it takes the process down as it would have.
    errno = savedErrno;
    ::raise(sig);
}

}  // namespace

bool CrashReporter::install(const std::string& directory) {
    std::string dir = directory;
    if (dir.empty()) {
        log("crash reporter: no directory given");
        return false;
    }
    if (dir.back() != '/') dir.push_back('/');
    // The margin leaves room in g_directory for the terminator copied below, and a Line is another
    // 128 bytes longer, which holds the file name.
    if (dir.size() >= kPathMax - 64) {
        log("crash reporter: directory path too long: %s", dir.c_str());
        return false;
    }
    if (!FileUtils::getInstance()->createDirectory(dir)) {
        log("crash reporter: cannot create %s", dir.c_str());
        return false;
    }
    std::memcpy(g_directory, dir.c_str(), dir.size() + 1);
    // The new directory is already in place here, so a repeated call ends without hooking the
    // signals again.
    if (g_installed.exchange(true)) return true;

    // Load the unwinder now: its first use may allocate.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    // A stack of its own, so that a stack overflow can still be reported.
    stack_t stack {};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    // SA_SIGINFO selects the three-argument handler that receives the fault address, and
    // SA_ONSTACK runs it on the stack registered above. SA_RESETHAND restores the default action
    // on entry; without it the raise at the end of the handler would enter the handler again
    // instead of ending the process.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
    return true;
}

bool CrashReporter::isInstalled() { return g_installed.load(); }

std::string CrashReporter::getDirectory() { return isInstalled() ? std::string(g_directory) : std::string(); }

}  // namespace eng
