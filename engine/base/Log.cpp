/*
 * Formats a message, escapes it into a single line and hands it to the installed sink, or to
 * stderr when there is none. Both public log functions go through emit(). One mutex guards the
 * sink and the output, so lines from different threads do not mix. LogCapture is a sink that lives
 * as long as its object.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/Utf8.h"

namespace eng {

namespace {
std::mutex g_logMutex;
LogSink g_sink;

// Lines often carry bytes from files (names, keys): control characters and
// bytes that are not UTF-8 are written as escapes, so that no file can end
// a line early, forge one or drive the terminal.
std::string escapeLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    char hex[8];
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = utf8Decode(text, i);
        if (!c.wellFormed) {
            for (size_t k = 0; k < c.length; ++k) {
                std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(static_cast<unsigned char>(text[i + k])));
                out += hex;
            }
        } else if (c.codepoint == '\n') {
            out += "\\n";
        } else if (c.codepoint == '\r') {
            out += "\\r";
        } else if (c.codepoint == '\t') {
            out += "\\t";
        } else if (c.codepoint < 0x20 || c.codepoint == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c.codepoint));
            out += hex;
        } else if (c.codepoint >= 0x80 && c.codepoint <= 0x9F) {
            std::snprintf(hex, sizeof hex, "\\u%04X", unsigned(c.codepoint));
            out += hex;
        } else {
            out.append(text, i, c.length);
        }
        i += c.length;
    }
    return out;
}

void emit(const char* tag, const char* format, va_list args) {
    char buf[2048];
    va_list copy;
    // The first formatting pass uses up its argument list, and a long message needs a second pass
    // over `args`.
    va_copy(copy, args);
    int n = vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    std::string line;
    // vsnprintf returns the length without the terminator: 2047 still fits in the buffer, 2048
    // does not. The string gets one extra byte for the terminator, cut off afterwards.
    if (n >= int(sizeof buf)) {
        line.resize(size_t(n) + 1);
        vsnprintf(line.data(), line.size(), format, args);
        line.resize(size_t(n));
    } else if (n > 0) {
        line.assign(buf, size_t(n));
    }
    // One trailing line feed is the line's end; every other is escaped.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    line = escapeLine(line);
    line.push_back('\n');
    // Held while the sink runs, so a sink must not call log() or setLogSink(): the mutex is not
    // recursive.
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

// Because emit() calls the sink under the same lock, the old sink is no longer running once this
// returns.
LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay at its address. Nested captures must end in
    // reverse order, as each restores the sink it found.
    _previous = setLogSink([this](const std::string&, const std::string& line) { _text += line; });
}

LogCapture::~LogCapture() { setLogSink(std::move(_previous)); }

}  // namespace eng
