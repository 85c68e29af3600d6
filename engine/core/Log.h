// The engine's log: info, warning and error lines handed to pluggable sinks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// A sink receives every line; the console only those at or above its level.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);
    /// True when a line at `level` would reach anyone (the console or a sink); callers on hot
    /// paths may skip building a line that nobody would see.
    static bool wants(LogLevel level);

    /// Adds a sink; returns its id for removeSink.
    static int addSink(LogSink sink);
    static void removeSink(int id);
    /// The default sink prints to standard error; tests and quiet runs turn it off.
    static void setConsoleEnabled(bool enabled);
    static bool consoleEnabled();
    /// Lines below `level` are left off the console (sinks still get them); Info shows every line.
    static void setConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();

    static const char* levelName(LogLevel level);

    /// Longest outside text escape() keeps by default: enough for any name or path, short enough
    /// that a hostile 100 KB value cannot flood a log. [Units: bytes]
    static constexpr std::size_t ESCAPE_MAX_BYTES = 160;
    /// Outside text (a name from a file or the command line) as it may stand in a log line: a
    /// backslash becomes "\\", a control character (C0, DEL, C1) "\n", "\r", "\t" or "\xHH", and so
    /// does each byte that is not part of valid UTF-8. Printable text, non-ASCII letters included,
    /// comes back unchanged. Text longer than maxBytes is cut at a character boundary and ends in
    /// "... (N bytes)" with N the whole length.
    static std::string escape(std::string_view text, std::size_t maxBytes = ESCAPE_MAX_BYTES);
};

/// Collects every log line while it lives; tests use it to check what was logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return captured; }
    /// True when some line at `level` contains `fragment`.
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { captured.clear(); }

private:
    std::vector<Line> captured;
    int sinkId = -1;
    bool previousConsole = true;
};

} // namespace engine
