#pragma once
// The one logger. Lines go to stderr by default; tests install a sink to
// capture them. Safe to call from any thread.
#include <functional>
#include <string>

namespace eng {

// printf-style; a trailing newline is added when the text has none. Each
// line is one line: other line feeds, control characters and bytes that are
// not UTF-8 come out as escapes (\n, \r, \t, \xNN, \u00NN).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, with a tag (the game uses "main", "jni", ...).
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
// Replaces the sink (an empty function restores stderr); answers the old one.
LogSink setLogSink(LogSink sink);

// Collects log lines while alive, for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::string& text() const { return _text; }
    bool contains(const std::string& needle) const { return _text.find(needle) != std::string::npos; }
    void clear() { _text.clear(); }

private:
    std::string _text;
    LogSink _previous;
};

}  // namespace eng
