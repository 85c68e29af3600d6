/*
 * Sends log lines to standard error and to registered sinks, and turns outside text into a form
 * that fits on one log line. The info, warning and error calls go through write, which counts
 * errors, applies the console switch and level, then calls the sinks in the order they were added.
 * LogCapture is built on the same sink calls and console switch. All of it works on one
 * process-wide state.
 */
#include "engine/core/Log.h"
#include "engine/core/LogErrors.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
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
    LogLevel consoleLevel = LogLevel::Info;
    std::uint64_t errors = 0;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state()
{
    static LogState s;
    return s;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the byte starts none
// (overlong forms, surrogates and values past U+10FFFF count as invalid).
std::size_t utf8SequenceAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards only values past U+10FFFF, so
    // neither range counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool bSurrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum catches overlong forms that the lead byte alone lets through: E0 80 80 decodes
    // to 0, below 0x800.
    return code < min || code > 0x10FFFF || bSurrogate ? 0 : length;
}

void appendHexEscape(std::string& out, unsigned char c)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    out += "\\x";
    out += DIGITS[c >> 4];
    out += DIGITS[c & 0x0F];
}

// Appends one character (or one bad byte) starting at text[i]; returns the bytes it took.
std::size_t appendEscaped(std::string& out, std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
                appendHexEscape(out, c);
            else
                out += static_cast<char>(c);
        }
        return 1;
    }
    const std::size_t length = utf8SequenceAt(text, i);
    // Only the one bad byte is consumed, so a valid character right after it is still recognised.
    if (length == 0) {
        appendHexEscape(out, c);
        return 1;
    }
    // C1 controls (U+0080..U+009F) are control characters too.
    if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
        appendHexEscape(out, c);
        appendHexEscape(out, static_cast<unsigned char>(text[i + 1]));
        return 2;
    }
    out.append(text.substr(i, length));
    return length;
}

} // namespace

std::string Log::escape(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        // Measured before appending so that no character is split at the cut. The limit counts
        // input bytes, not output: a control byte uses one byte of maxBytes yet can add four
        // characters.
        const std::size_t length = std::max<std::size_t>(1, utf8SequenceAt(text, i));
        if (i + length > maxBytes)
            break;
        i += appendEscaped(out, text, i);
    }
    if (i < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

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
    // Counted ahead of the console filter, so logErrorCount rises even when the console is off and
    // no sink is registered.
    if (level == LogLevel::Error)
        ++s.errors;
    if (s.console && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    }
    // A sink may add or remove sinks; iterate over a copy.
    const std::vector<SinkEntry> sinks = s.sinks;
    // Because of the copy, a sink removed during this loop still gets the current line, and one
    // added starts with the next.
    for (const SinkEntry& e : sinks) {
        e.sink(level, message);
    }
}

bool Log::wants(LogLevel level)
{
    const LogState& s = state();
    return (s.console && level >= s.consoleLevel) || !s.sinks.empty();
}

std::uint64_t logErrorCount()
{
    return state().errors;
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
    // Ids count up from 1 and are not handed out again on removal, so an old id does not remove a
    // later sink.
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
void Log::setConsoleLevel(LogLevel level)
{
    state().consoleLevel = level;
}
LogLevel Log::consoleLevel()
{
    return state().consoleLevel;
}

// The console switch is read before it is changed, so the destructor can put it back. The sink
// holds a pointer to this object, which is why the class cannot be copied and the sink must be
// removed when the object dies.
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

// The switch returns to its value at construction, even if it was changed since. Overlapping
// captures must therefore end in reverse order of creation, as nested scopes do.
LogCapture::~LogCapture()
{
    Log::removeSink(sinkId);
    Log::setConsoleEnabled(previousConsole);
}

// The search is case-sensitive and within single lines; an empty fragment matches as soon as one
// line is captured.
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
