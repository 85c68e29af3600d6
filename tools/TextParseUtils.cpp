/*
 * Switches a piece of text on or off by putting "//" before it or taking it away. The string
 * functions do the work on copies and share isLineCommented as their test; the file functions pass
 * one of them to editFile, which reads, edits and writes back.
 */
#include "tools/TextParseUtils.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <optional>

namespace {

constexpr std::string_view COMMENT = "//";

/// Reads fname, runs edit on its text and writes the result back.
template <class Edit>
bool editFile(const char* caller, const std::string& fname, std::string_view line, Edit edit)
{
    // A failed read returns before anything is written, so a missing file is not created. `caller`
    // serves only to name the public function in the log.
    const std::optional<std::string> text = engine::Files::readText(fname, engine::FileLimits::SCRIPT_BYTES);
    if (!text) {
        engine::Log::error(std::string("TextParseUtils::") + caller + ": cannot read '" + fname + "'");
        return false;
    }
    if (!engine::Files::writeTextAtomically(fname, edit(*text, line))) {
        engine::Log::error(std::string("TextParseUtils::") + caller + ": cannot write '" + fname + "'");
        return false;
    }
    return true;
}

} // namespace

bool TextParseUtils::isLineCommented(std::string_view data, std::string_view line)
{
    const std::size_t p = data.find(line);
    // The position is tested before the subtraction: p is unsigned, so p - 2 would wrap around for
    // a match at 0 or 1.
    return p != std::string_view::npos && p >= COMMENT.size() &&
           data.substr(p - COMMENT.size(), COMMENT.size()) == COMMENT;
}

std::string TextParseUtils::commentLine(std::string_view data, std::string_view line)
{
    std::string out(data);
    const std::size_t p = data.find(line);
    // Checking for an existing mark makes a repeated call change nothing instead of stacking up
    // "////".
    if (p == std::string_view::npos || isLineCommented(data, line)) {
        return out;
    }
    out.insert(p, COMMENT);
    return out;
}

std::string TextParseUtils::uncommentLine(std::string_view data, std::string_view line)
{
    std::string out(data);
    if (!isLineCommented(data, line)) {
        return out;
    }
    const std::string marked = std::string(COMMENT) + std::string(line);
    // After the erase the line itself starts at p, so the search goes on behind it. Each copy thus
    // loses just one mark: "////A" matches "//A" at 2, becomes "//A", and the search from 3 finds
    // nothing more.
    for (std::size_t p = out.find(marked); p != std::string::npos; p = out.find(marked, p + line.size())) {
        out.erase(p, COMMENT.size());
    }
    return out;
}

bool TextParseUtils::fileCommentLine(const std::string& fname, std::string_view line)
{
    return editFile("fileCommentLine", fname, line, &TextParseUtils::commentLine);
}

bool TextParseUtils::fileUncommentLine(const std::string& fname, std::string_view line)
{
    return editFile("fileUncommentLine", fname, line, &TextParseUtils::uncommentLine);
}

bool TextParseUtils::fileSetLineState(const std::string& fname, std::string_view line, bool state)
{
    // Asking for the state the line is already in still rewrites the file with the same text, and
    // returns false if that fails.
    return state ? fileUncommentLine(fname, line) : fileCommentLine(fname, line);
}
