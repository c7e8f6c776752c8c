#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex g_logMutex;
LogSink g_sink;

void emit(const char* tag, const char* format, va_list args) {
    char buf[2048];
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    std::string line;
    if (n >= int(sizeof buf)) {
        line.resize(size_t(n) + 1);
        vsnprintf(line.data(), line.size(), format, args);
        line.resize(size_t(n));
    } else if (n > 0) {
        line.assign(buf, size_t(n));
    }
    if (line.empty() || line.back() != '\n') line.push_back('\n');
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        g_sink(tag ? tag : "", line);
    } else if (tag && *tag) {
        fprintf(stderr, "[%s] %s", tag, line.c_str());
    } else {
        fputs(line.c_str(), stderr);
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(tag, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

LogCapture::LogCapture() {
    _previous = setLogSink([this](const std::string&, const std::string& line) { _text += line; });
}

LogCapture::~LogCapture() { setLogSink(std::move(_previous)); }

}  // namespace eng
