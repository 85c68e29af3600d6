// A read-only data tree parsed from JSON text, read through engine types so game code never sees
// the parser library. A value is null, a boolean, a number, a string, a list or an object; every
// accessor answers "none" (or a null value) where the value is of another kind or missing, so a
// reader checks each field once and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class DataKind : std::uint8_t { Null, Bool, Number, String, List, Object };

/// One value of a tree. Numbers are doubles: whole numbers are exact up to 2^53.
class DataValue {
public:
    using List = std::vector<DataValue>;
    /// Members by name; a name given twice in the text keeps its last value.
    using Object = std::map<std::string, DataValue, std::less<>>;

    DataValue() = default; ///< null
    explicit DataValue(bool b) : value(b) {}
    explicit DataValue(double n) : value(n) {}
    explicit DataValue(std::string s) : value(std::move(s)) {}
    explicit DataValue(List l) : value(std::move(l)) {}
    explicit DataValue(Object o) : value(std::move(o)) {}
    DataValue(const char*) = delete; // would quietly become a bool

    DataKind kind() const { return static_cast<DataKind>(value.index()); }
    bool isNull() const { return kind() == DataKind::Null; }

    std::optional<bool> asBool() const;
    std::optional<double> asNumber() const;
    /// The number when it is whole and fits an int; none for 2.5, 1e10 or a non-number.
    std::optional<int> asInt() const;
    /// A view into this value: valid while the value lives.
    std::optional<std::string_view> asString() const;
    /// The elements or members; null when this is not a list / an object.
    const List* asList() const { return std::get_if<List>(&value); }
    const Object* asObject() const { return std::get_if<Object>(&value); }

    /// The member of that name; null when this is not an object or has no such member.
    const DataValue* find(std::string_view key) const;
    /// The member of that name, or a null value when there is none.
    const DataValue& operator[](std::string_view key) const;
    /// The list element at `index`, or a null value past the end or when this is not a list.
    const DataValue& operator[](std::size_t index) const;
    /// Elements of a list or members of an object; 0 for every other kind.
    std::size_t size() const;

    friend bool operator==(const DataValue&, const DataValue&) = default;

private:
    // Alternatives in DataKind order.
    std::variant<std::monostate, bool, double, std::string, List, Object> value;
};

/// A parsed text: its root value, or why it could not be read.
class DataDocument {
public:
    /// Texts past this size are refused unread: the tree takes up to ~30 times the text's size,
    /// and game data files are well under a megabyte. [Units: bytes]
    static constexpr std::size_t MAX_INPUT_BYTES = 8u * 1024u * 1024u;
    /// Deepest nesting of lists and objects accepted, so hostile text cannot build a tree whose
    /// readers or destructor recurse without bound. [Limit: >= 1]
    static constexpr int MAX_DEPTH = 64;

    /// Parses strict JSON (UTF-8; a leading byte-order mark is allowed). `source` names the text
    /// in the log line [opt]. Malformed or too deep text logs one error,
    /// "DataDocument::parseJson: <source>: line N: <reason>", and gives a document that is not
    /// loaded, with a null root; so does too large text, without a line. Never throws.
    static DataDocument parseJson(std::string_view text, std::string_view source = {});

    bool isLoaded() const { return bLoaded; }
    /// The whole text's value; null when not loaded.
    const DataValue& root() const { return rootValue; }
    /// Why parsing failed, "line N: <reason>" ("" after success), as logged after the source.
    const std::string& error() const { return lastError; }

private:
    DataValue rootValue;
    std::string lastError;
    bool bLoaded = false;
};

} // namespace engine
