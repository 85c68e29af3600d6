#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

const char* Log::levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message)
{
    LogState& s = state();
    if (s.console) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    }
    // A sink may add or remove sinks; iterate over a copy.
    const std::vector<SinkEntry> sinks = s.sinks;
    for (const SinkEntry& e : sinks) {
        e.sink(level, message);
    }
}

bool Log::wants(LogLevel level)
{
    (void)level; // every sink and the console take every level
    const LogState& s = state();
    return s.console || !s.sinks.empty();
}

void Log::info(std::string_view message)
{
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message)
{
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message)
{
    write(LogLevel::Error, message);
}

int Log::addSink(LogSink sink)
{
    LogState& s = state();
    const int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id)
{
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::setConsoleEnabled(bool enabled)
{
    state().console = enabled;
}
bool Log::consoleEnabled()
{
    return state().console;
}

LogCapture::LogCapture(bool silenceConsole)
{
    previousConsole = Log::consoleEnabled();
    if (silenceConsole) {
        Log::setConsoleEnabled(false);
    }
    sinkId = Log::addSink([this](LogLevel level, std::string_view text) {
        captured.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    Log::removeSink(sinkId);
    Log::setConsoleEnabled(previousConsole);
}

bool LogCapture::contains(std::string_view fragment) const
{
    for (const Line& l : captured) {
        if (l.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const
{
    for (const Line& l : captured) {
        if (l.level == level && l.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::count(LogLevel level) const
{
    int n = 0;
    for (const Line& l : captured) {
        n += l.level == level ? 1 : 0;
    }
    return n;
}

} // namespace engine
