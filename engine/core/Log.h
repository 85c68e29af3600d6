// The engine's log: info, warning and error lines handed to pluggable sinks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One sink receives every line at or above the log's minimum level.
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

    static const char* levelName(LogLevel level);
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
