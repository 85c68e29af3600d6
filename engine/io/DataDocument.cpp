// The JSON library is seen here only: its event parser feeds a tree builder, so no library tree
// is built and copied, and the builder can stop at the depth limit.
#include "engine/io/DataDocument.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;

const DataValue& nullValue()
{
    static const DataValue NONE;
    return NONE;
}

// Hands the parser the text one character at a time and counts how far it has read, so a
// failure the builder finds (too deep) can name its line like the parser's own failures do.
class CountingCursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingCursor(const char* at, std::size_t* read) : at(at), read(read) {}

    reference operator*() const { return *at; }
    CountingCursor& operator++()
    {
        ++at;
        ++*read;
        return *this;
    }
    CountingCursor operator++(int)
    {
        CountingCursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingCursor& other) const { return at == other.at; }

private:
    const char* at;
    std::size_t* read;
};

/// The line of the character the parser read last, given how many it has read.
int lineAt(std::string_view text, std::size_t charsRead)
{
    const std::size_t before = std::min(charsRead > 0 ? charsRead - 1 : 0, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(before), '\n'));
}

/// Longest parser message kept: its "last read" part quotes the bad token, which can be as long as
/// the text. [Units: bytes]
constexpr std::size_t MAX_REASON_BYTES = 160;

/// "[json.exception.parse_error.101] parse error at line 3, column 1: syntax error ..." -> "syntax error ...";
/// the line is reported in our own form. Bytes outside ASCII become '?', so a quoted token of bad
/// UTF-8 cannot spoil the log.
std::string reasonOf(std::string_view what)
{
    if (what.starts_with('[')) {
        if (const std::size_t close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
    }
    if (what.starts_with("parse error")) {
        if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
    }
    std::string reason(what.substr(0, MAX_REASON_BYTES));
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return what.size() > MAX_REASON_BYTES ? reason + "..." : reason;
}

// Builds the tree from the parser's events. Open lists and objects wait on a stack of frames and
// join their parent when they close; a false return stops the parser.
class TreeBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    TreeBuilder(std::string_view text, const std::size_t& charsRead) : text(text), charsRead(charsRead) {}

    bool null() { return add(DataValue()); }
    bool boolean(bool b) { return add(DataValue(b)); }
    bool number_integer(number_integer_t n) { return add(DataValue(static_cast<double>(n))); }
    bool number_unsigned(number_unsigned_t n) { return add(DataValue(static_cast<double>(n))); }
    bool number_float(number_float_t n, const string_t& /*token*/) { return add(DataValue(n)); }
    bool string(string_t& s) { return add(DataValue(std::move(s))); }
    bool binary(binary_t& /*bytes*/) { return fail(charsRead, "binary data in a text"); } // JSON text has none
    bool start_object(std::size_t /*count*/) { return open(true); }
    bool start_array(std::size_t /*count*/) { return open(false); }
    bool key(string_t& k)
    {
        frames.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& e)
    {
        return fail(position, reasonOf(e.what()));
    }

    bool fail(std::size_t position, const std::string& reason)
    {
        if (error.empty()) {
            error = "line " + std::to_string(lineAt(text, position)) + ": " + reason;
        }
        return false;
    }

    DataValue result;
    std::string error; // the first failure, "" while the text is good

private:
    struct Frame {
        bool bObject = false;
        DataValue::List list;
        DataValue::Object object;
        std::string key; // the member whose value comes next
    };

    bool add(DataValue v)
    {
        if (frames.empty()) {
            result = std::move(v);
        } else if (Frame& top = frames.back(); top.bObject) {
            top.object.insert_or_assign(std::move(top.key), std::move(v));
        } else {
            top.list.push_back(std::move(v));
        }
        return true;
    }

    bool open(bool bObject)
    {
        if (frames.size() >= static_cast<std::size_t>(DataDocument::MAX_DEPTH)) {
            return fail(charsRead, "nesting deeper than " + std::to_string(DataDocument::MAX_DEPTH) + " levels");
        }
        frames.push_back(Frame{bObject, {}, {}, {}});
        return true;
    }

    bool close()
    {
        Frame done = std::move(frames.back());
        frames.pop_back();
        return add(done.bObject ? DataValue(std::move(done.object)) : DataValue(std::move(done.list)));
    }

    std::string_view text;
    const std::size_t& charsRead;
    std::vector<Frame> frames;
};

} // namespace

std::optional<bool> DataValue::asBool() const
{
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<double> DataValue::asNumber() const
{
    if (const double* n = std::get_if<double>(&value)) {
        return *n;
    }
    return std::nullopt;
}

std::optional<int> DataValue::asInt() const
{
    const double* n = std::get_if<double>(&value);
    if (n == nullptr || std::floor(*n) != *n || *n < std::numeric_limits<int>::min() ||
        *n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

std::optional<std::string_view> DataValue::asString() const
{
    if (const std::string* s = std::get_if<std::string>(&value)) {
        return std::string_view(*s);
    }
    return std::nullopt;
}

const DataValue* DataValue::find(std::string_view key) const
{
    const Object* object = asObject();
    if (object == nullptr) {
        return nullptr;
    }
    const auto it = object->find(key);
    return it != object->end() ? &it->second : nullptr;
}

const DataValue& DataValue::operator[](std::string_view key) const
{
    const DataValue* member = find(key);
    return member != nullptr ? *member : nullValue();
}

const DataValue& DataValue::operator[](std::size_t index) const
{
    const List* list = asList();
    return list != nullptr && index < list->size() ? (*list)[index] : nullValue();
}

std::size_t DataValue::size() const
{
    if (const List* list = asList()) {
        return list->size();
    }
    if (const Object* object = asObject()) {
        return object->size();
    }
    return 0;
}

DataDocument DataDocument::parseJson(std::string_view text, std::string_view source)
{
    DataDocument doc;
    if (text.size() > MAX_INPUT_BYTES) {
        doc.lastError = "the text has " + std::to_string(text.size()) + " bytes, more than the limit of " +
                        std::to_string(MAX_INPUT_BYTES);
    } else {
        std::size_t charsRead = 0;
        TreeBuilder builder(text, charsRead);
        try {
            const bool bParsed = Json::sax_parse(CountingCursor(text.data(), &charsRead),
                                                 CountingCursor(text.data() + text.size(), &charsRead), &builder);
            if (bParsed && builder.error.empty()) {
                doc.rootValue = std::move(builder.result);
                doc.bLoaded = true;
                return doc;
            }
            doc.lastError = builder.error.empty()
                                ? "line " + std::to_string(lineAt(text, charsRead)) + ": not valid JSON"
                                : builder.error;
        } catch (const std::exception& e) { // out of memory, or a library fault: still an answer
            doc.lastError = "line " + std::to_string(lineAt(text, charsRead)) + ": " + e.what();
        }
    }
    Log::error("DataDocument::parseJson: " + (source.empty() ? std::string() : std::string(source) + ": ") +
               doc.lastError);
    return doc;
}

} // namespace engine
