#include "items/ItemDatabaseFile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <cmath>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace {

// A small JSON reader: the database needs objects, lists, strings, numbers, booleans and null.
struct Json;
using JsonObject = std::map<std::string, Json, std::less<>>;
using JsonList = std::vector<Json>;
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, JsonList, JsonObject> value = nullptr;

    const JsonObject* object() const { return std::get_if<JsonObject>(&value); }
    const JsonList* list() const { return std::get_if<JsonList>(&value); }
    const std::string* string() const { return std::get_if<std::string>(&value); }
    const double* number() const { return std::get_if<double>(&value); }
    const bool* boolean() const { return std::get_if<bool>(&value); }
};

class JsonReader {
public:
    static constexpr int MAX_DEPTH = 64;   // nesting guard; the database needs four levels

    explicit JsonReader(std::string_view text) : text(text) {}

    /// The whole text as one value, or none with `error` set ("line N: ...").
    std::optional<Json> read()
    {
        Json result;
        if (!readValue(result, 0)) {
            return std::nullopt;
        }
        skipBlanks();
        if (pos != text.size()) {
            return fail("text after the end of the value");
        }
        return result;
    }

    std::string error;

private:
    std::nullopt_t fail(const std::string& message)
    {
        if (error.empty()) {
            error = "line " + std::to_string(line) + ": " + message;
        }
        return std::nullopt;
    }
    bool failed(const std::string& message)
    {
        fail(message);
        return false;
    }

    void skipBlanks()
    {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) {
            line += text[pos] == '\n' ? 1 : 0;
            ++pos;
        }
    }

    bool take(char c)
    {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    // value -> object | list | string | number | 'true' | 'false' | 'null'
    bool readValue(Json& out, int depth)
    {
        if (depth > MAX_DEPTH) {
            return failed("nesting too deep");
        }
        skipBlanks();
        if (pos >= text.size()) {
            return failed("value expected, found the end of the text");
        }
        const char c = text[pos];
        if (c == '{') {
            return readObject(out, depth);
        }
        if (c == '[') {
            return readList(out, depth);
        }
        if (c == '"') {
            std::string s;
            if (!readString(s)) {
                return false;
            }
            out.value = std::move(s);
            return true;
        }
        for (const auto& [word, value] : {std::pair{"true", Json{true}}, {"false", Json{false}}, {"null", Json{}}}) {
            const std::string_view w = word;
            if (text.substr(pos, w.size()) == w) {
                pos += w.size();
                out = value;
                return true;
            }
        }
        return readNumber(out);
    }

    // object -> '{' [string ':' value {',' string ':' value}] '}'
    bool readObject(Json& out, int depth)
    {
        ++pos;
        JsonObject object;
        if (!take('}')) {
            do {
                skipBlanks();
                std::string key;
                if (pos >= text.size() || text[pos] != '"' || !readString(key)) {
                    return failed("member name expected");
                }
                if (!take(':')) {
                    return failed("':' expected after \"" + key + "\"");
                }
                Json member;
                if (!readValue(member, depth + 1)) {
                    return false;
                }
                object[key] = std::move(member);
            } while (take(','));
            if (!take('}')) {
                return failed("'}' expected (to close an object)");
            }
        }
        out.value = std::move(object);
        return true;
    }

    // list -> '[' [value {',' value}] ']'
    bool readList(Json& out, int depth)
    {
        ++pos;
        JsonList list;
        if (!take(']')) {
            do {
                Json element;
                if (!readValue(element, depth + 1)) {
                    return false;
                }
                list.push_back(std::move(element));
            } while (take(','));
            if (!take(']')) {
                return failed("']' expected (to close a list)");
            }
        }
        out.value = std::move(list);
        return true;
    }

    bool readString(std::string& out)
    {
        ++pos;
        while (pos < text.size() && text[pos] != '"') {
            char c = text[pos++];
            if (c == '\n') {
                return failed("line break inside a string");
            }
            if (c == '\\') {
                if (pos >= text.size()) {
                    break;
                }
                const char e = text[pos++];
                switch (e) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case '"': case '\\': case '/': c = e; break;
                default: return failed(std::string("unsupported escape '\\") + e + "'");
                }
            }
            out += c;
        }
        if (pos >= text.size()) {
            return failed("unfinished string");
        }
        ++pos;
        return true;
    }

    bool readNumber(Json& out)
    {
        const std::size_t start = pos;
        while (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) != 0 || text[pos] == '-' ||
                                     text[pos] == '+' || text[pos] == '.' || text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
        }
        const std::string token(text.substr(start, pos - start));
        char* end = nullptr;
        const double value = token.empty() ? 0.0 : std::strtod(token.c_str(), &end);
        if (token.empty() || end != token.c_str() + token.size() || !std::isfinite(value)) {
            pos = start;
            return failed("value expected near '" + std::string(text.substr(start, 12)) + "'");
        }
        out.value = value;
        return true;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
};

// One row of the file; every failure names the row and the field.
class RowReader {
public:
    RowReader(const JsonObject& row, std::string place) : row(row), place(std::move(place)) {}

    std::optional<int> integer(const char* key, std::optional<int> fallback)
    {
        const auto it = row.find(key);
        if (it == row.end()) {
            if (!fallback) {
                problem = std::string("missing \"") + key + "\"";
            }
            return fallback;
        }
        const double* n = it->second.number();
        if (n == nullptr || std::floor(*n) != *n || std::fabs(*n) > INT32_LIMIT) {
            problem = std::string("\"") + key + "\" must be a whole number";
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    std::string text(const char* key)
    {
        const auto it = row.find(key);
        if (it == row.end()) {
            return {};
        }
        if (const std::string* s = it->second.string()) {
            return *s;
        }
        problem = std::string("\"") + key + "\" must be a string";
        return {};
    }

    float real(const char* key)
    {
        const auto it = row.find(key);
        if (it == row.end()) {
            return 0.0f;
        }
        if (const double* n = it->second.number()) {
            return static_cast<float>(*n);
        }
        problem = std::string("\"") + key + "\" must be a number";
        return 0.0f;
    }

    std::optional<ItemType> kind()
    {
        const auto it = row.find("type");
        if (it == row.end()) {
            problem = "missing \"type\"";
            return std::nullopt;
        }
        if (const std::string* s = it->second.string()) {
            if (auto type = ItemTypeNames::fromName(*s)) {
                return type;
            }
            problem = "unknown item type \"" + *s + "\"";
            return std::nullopt;
        }
        if (const double* n = it->second.number(); n != nullptr && ItemTypeNames::isKind(static_cast<int>(*n)) &&
                                                     std::floor(*n) == *n) {
            return static_cast<ItemType>(static_cast<int>(*n));
        }
        problem = "\"type\" must name an item type";
        return std::nullopt;
    }

    ItemCarryMode carryMode()
    {
        static constexpr std::pair<std::string_view, ItemCarryMode> MODES[] = {
            {"HoldInHand", ItemCarryMode::HoldInHand},     {"SmartObjectPlace", ItemCarryMode::SmartObjectPlace},
            {"PegPlace", ItemCarryMode::PegPlace},         {"PegConnect", ItemCarryMode::PegConnect},
            {"PlankPlace", ItemCarryMode::PlankPlace},     {"PlaceOnWall", ItemCarryMode::PlaceOnWall},
        };
        const std::string name = text("carryMode");
        if (name.empty()) {
            return ItemCarryMode::HoldInHand;
        }
        for (const auto& [modeName, mode] : MODES) {
            if (modeName == name) {
                return mode;
            }
        }
        problem = "unknown carry mode \"" + name + "\"";
        return ItemCarryMode::HoldInHand;
    }

    std::shared_ptr<ItemAttributes> attributes()
    {
        auto out = std::make_shared<ItemAttributes>();
        const auto it = row.find("attributes");
        if (it == row.end()) {
            return out;
        }
        const JsonList* list = it->second.list();
        if (list == nullptr) {
            problem = "\"attributes\" must be a list";
            return out;
        }
        for (const Json& entry : *list) {
            const JsonObject* object = entry.object();
            const std::string* name = object != nullptr && object->contains("name") ? object->at("name").string() : nullptr;
            const double* value = object != nullptr && object->contains("value") ? object->at("value").number() : nullptr;
            if (name == nullptr || value == nullptr) {
                problem = "an attribute needs a \"name\" string and a \"value\" number";
                return out;
            }
            out->emplace_back(*name, static_cast<std::int32_t>(*value));
        }
        return out;
    }

    std::string problem;   // the first bad field, empty while the row is good
    const std::string& where() const { return place; }

private:
    static constexpr double INT32_LIMIT = 2147483647.0;
    const JsonObject& row;
    std::string place;
};

ItemPtr readRow(RowReader& r)
{
    auto item = std::make_shared<Item>();
    const std::optional<int> id = r.integer("id", std::nullopt);
    const std::optional<ItemType> type = r.kind();
    item->itemName = r.text("name");
    item->itemDesc = r.text("desc");
    item->itemIconName = r.text("icon");
    item->itemModelName = r.text("model");
    item->itemValue = r.integer("value", 1).value_or(1);
    item->maxStack = r.integer("maxStack", 1).value_or(1);
    item->rarity = r.integer("rarity", 0).value_or(0);
    item->itemWeight = r.real("weight");
    item->carryMode = r.carryMode();
    item->itemAttributes = r.attributes();
    if (r.problem.empty() && item->maxStack < 1) {
        r.problem = "\"maxStack\" must be at least 1";
    }
    if (!r.problem.empty() || !id || !type) {
        return nullptr;
    }
    item->itemID = *id;
    item->itemType = *type;
    return item;
}

} // namespace

std::unique_ptr<ItemDataBaseList> ItemDatabaseFile::parse(std::string_view text, std::string_view source)
{
    JsonReader reader(text);
    const std::optional<Json> root = reader.read();
    if (!root) {
        engine::Log::error("ItemDatabaseFile::parse: " + std::string(source) + ", " + reader.error);
        return nullptr;
    }
    const JsonObject* top = root->object();
    const JsonList* rows = top != nullptr && top->contains("items") ? top->at("items").list() : nullptr;
    if (rows == nullptr) {
        engine::Log::error("ItemDatabaseFile::parse: " + std::string(source) + ", expected an object with an \"items\" list");
        return nullptr;
    }
    auto database = std::make_unique<ItemDataBaseList>();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const JsonObject* row = (*rows)[i].object();
        static const JsonObject NO_FIELDS;
        RowReader r(row != nullptr ? *row : NO_FIELDS, std::string(source) + ", items[" + std::to_string(i) + "]");
        ItemPtr item = row != nullptr ? readRow(r) : nullptr;
        if (item == nullptr) {
            engine::Log::warning("ItemDatabaseFile::parse: " + r.where() + ": " +
                                 (row == nullptr ? std::string("a row must be an object") : r.problem) + "; row skipped");
            continue;
        }
        database->itemList.push_back(std::move(item));
    }
    return database;
}

std::unique_ptr<ItemDataBaseList> ItemDatabaseFile::load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = engine::Files::readText(file);
    if (!text) {
        engine::Log::error("ItemDatabaseFile::load: cannot read " + file.string());
        return nullptr;
    }
    return parse(*text, file.string());
}

std::unique_ptr<ItemDataBaseList> ItemDatabaseFile::loadResource(std::string_view resourceName)
{
    const std::shared_ptr<engine::TextAsset> text = engine::Resources::loadText(resourceName);
    if (text == nullptr) {
        engine::Log::error("ItemDatabaseFile::loadResource: no text resource " + std::string(resourceName));
        return nullptr;
    }
    return parse(text->text, resourceName);
}
