/*
 * One function-local string backs both calls, so a reference from text() shows later setText
 * changes.
 */
#include "engine/services/Clipboard.h"

namespace engine {

namespace {

std::string& held()
{
    static std::string text;
    return text;
}

} // namespace

void Clipboard::setText(std::string_view text)
{
    held().assign(text);
}

const std::string& Clipboard::text()
{
    return held();
}

} // namespace engine
