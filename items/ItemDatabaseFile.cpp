/*
 * Turns JSON text into an item database. Both load and loadResource only fetch the text and pass
 * it to parse, which wraps each entry of "items" in a RowReader and lets readRow build the record.
 * Failures have two levels: unreadable text or a missing list gives null, while a bad row is
 * logged and left out and the rest still loads. The reader's problem string links the two, since a
 * field that fails records its reason there and goes on with a harmless value.
 */
#include "items/ItemDatabaseFile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataDocument.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <cmath>
#include <optional>

namespace {

// One row of the file; every failure names the row and the field.
class RowReader {
public:
    // Keeps a reference to the row, so the parsed document has to outlive the reader; in parse
    // both last through the loop pass.
    RowReader(const engine::DataValue& row, std::string place) : row(row), place(std::move(place)) {}

    // An empty fallback makes the field required. The fallback stands in only for a missing key: a
    // value of the wrong type is reported and returns nothing even when a fallback was given.
    std::optional<int> integer(const char* key, std::optional<int> fallback)
    {
        const engine::DataValue* value = row.find(key);
        if (value == nullptr) {
            if (!fallback) {
                report(std::string("missing \"") + key + "\"");
            }
            return fallback;
        }
        const std::optional<int> n = value->asInt();
        if (!n) {
            report(std::string("\"") + key + "\" must be a whole number");
        }
        return n;
    }

    // A missing key is fine and gives an empty string; only a value that is not a string spoils
    // the row.
    std::string text(const char* key)
    {
        const engine::DataValue* value = row.find(key);
        if (value == nullptr) {
            return {};
        }
        if (const std::optional<std::string_view> s = value->asString()) {
            return std::string(*s);
        }
        report(std::string("\"") + key + "\" must be a string");
        return {};
    }

    float real(const char* key)
    {
        const engine::DataValue* value = row.find(key);
        if (value == nullptr) {
            return 0.0f;
        }
        if (const std::optional<double> n = value->asNumber()) {
            return static_cast<float>(*n);
        }
        report(std::string("\"") + key + "\" must be a number");
        return 0.0f;
    }

    // Accepts the kind as a name or as its number, provided the number is a known kind. Each empty
    // result comes with a reported problem.
    std::optional<ItemType> kind()
    {
        const engine::DataValue* value = row.find("type");
        if (value == nullptr) {
            report("missing \"type\"");
            return std::nullopt;
        }
        if (const std::optional<std::string_view> s = value->asString()) {
            if (auto type = ItemTypeNames::fromName(*s)) {
                return type;
            }
            report("unknown item type \"" + engine::Log::escape(*s) + "\"");
            return std::nullopt;
        }
        // The number is checked before the cast, so no value outside the known kinds enters an
        // ItemType.
        if (const std::optional<int> n = value->asInt(); n && ItemTypeNames::isKind(*n)) {
            return static_cast<ItemType>(*n);
        }
        report("\"type\" must name an item type");
        return std::nullopt;
    }

    ItemCarryMode carryMode()
    {
        static constexpr std::pair<std::string_view, ItemCarryMode> MODES[] = {
            {"HoldInHand", ItemCarryMode::HoldInHand}, {"SmartObjectPlace", ItemCarryMode::SmartObjectPlace},
            {"PegPlace", ItemCarryMode::PegPlace},     {"PegConnect", ItemCarryMode::PegConnect},
            {"PlankPlace", ItemCarryMode::PlankPlace}, {"PlaceOnWall", ItemCarryMode::PlaceOnWall},
        };
        // A missing or empty mode means HoldInHand. The names are compared with exact letter case.
        const std::string name = text("carryMode");
        if (name.empty()) {
            return ItemCarryMode::HoldInHand;
        }
        for (const auto& [modeName, mode] : MODES) {
            if (modeName == name) {
                return mode;
            }
        }
        report("unknown carry mode \"" + engine::Log::escape(name) + "\"");
        // Only a placeholder: the problem just reported makes readRow drop the row.
        return ItemCarryMode::HoldInHand;
    }

    // Returns a list in every case, empty when the key is absent, so the record's attribute
    // pointer is not null.
    std::shared_ptr<ItemAttributes> attributes()
    {
        auto out = std::make_shared<ItemAttributes>();
        const engine::DataValue* value = row.find("attributes");
        if (value == nullptr) {
            return out;
        }
        const engine::DataValue::List* list = value->asList();
        if (list == nullptr) {
            report("\"attributes\" must be a list");
            return out;
        }
        for (const engine::DataValue& entry : *list) {
            const std::optional<std::string_view> name = entry["name"].asString();
            const std::optional<double> number = entry["value"].asNumber();
            // The range is tested before the cast below, because converting a double that does not
            // fit an int32 is undefined. Fractions are allowed and cut toward zero: 2.7 becomes 2.
            if (!name || !number || std::fabs(*number) > INT32_LIMIT) {
                report("an attribute needs a \"name\" string and a \"value\" number");
                return out;
            }
            out->emplace_back(std::string(*name), static_cast<std::int32_t>(*number));
        }
        return out;
    }

    /// Keeps the first problem of the row: the one a fix should start from.
    void report(std::string what)
    {
        if (problem.empty()) {
            problem = std::move(what);
        }
    }

    std::string problem; // the first bad field, empty while the row is good
    const std::string& where() const { return place; }

private:
    static constexpr double INT32_LIMIT = 2147483647.0; // largest attribute value, by magnitude
    const engine::DataValue& row;
    std::string place;
};

// Reads the fields first and judges the row afterwards. As only the first problem is kept, the
// order of the reads decides which one is logged: a row with a bad id and a bad type names the id.
ItemPtr readRow(RowReader& r)
{
    auto item = std::make_shared<Item>();
    const std::optional<int> id = r.integer("id", std::nullopt);
    const std::optional<ItemType> type = r.kind();
    item->itemName = r.text("name");
    item->itemDesc = r.text("desc");
    item->itemIconName = r.text("icon");
    item->itemModelName = r.text("model");
    // value_or matters only after a wrong type, where integer returns nothing despite the
    // fallback; that row is dropped below.
    item->itemValue = r.integer("value", 1).value_or(1);
    item->maxStack = r.integer("maxStack", 1).value_or(1);
    item->rarity = r.integer("rarity", 0).value_or(0);
    item->itemWeight = r.real("weight");
    item->carryMode = r.carryMode();
    item->itemAttributes = r.attributes();
    // A maxStack of 0 is a whole number and passes integer, so the lower bound is tested here.
    if (r.problem.empty() && item->maxStack < 1) {
        r.report("\"maxStack\" must be at least 1");
    }
    // A missing id or type has already set a problem; testing them as well keeps the two
    // dereferences below valid on their own.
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
    const engine::DataDocument document = engine::DataDocument::parseJson(text, source);
    if (!document.isLoaded()) {
        engine::Log::error("ItemDatabaseFile::parse: " + std::string(source) + ", " + document.error());
        return nullptr;
    }
    const engine::DataValue::List* rows = document.root()["items"].asList();
    if (rows == nullptr) {
        engine::Log::error("ItemDatabaseFile::parse: " + std::string(source) +
                           ", expected an object with an \"items\" list");
        return nullptr;
    }
    // From here on the result is not null: an empty list, or one with only bad rows, gives an
    // empty database.
    auto database = std::make_unique<ItemDataBaseList>();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const engine::DataValue& row = (*rows)[i];
        // The place counts from 0 as the file's list does, so the third row is reported as
        // items[2].
        RowReader r(row, std::string(source) + ", items[" + std::to_string(i) + "]");
        if (row.asObject() == nullptr) {
            r.report("a row must be an object");
        }
        // A row that is no object already has its problem and is not read at all, so the log names
        // that cause and not a missing field.
        ItemPtr item = r.problem.empty() ? readRow(r) : nullptr;
        if (item == nullptr) {
            engine::Log::warning("ItemDatabaseFile::parse: " + r.where() + ": " + r.problem + "; row skipped");
            continue;
        }
        // Rows keep the file's order and repeated ids are not refused; getItemByID then finds the
        // earlier one.
        database->itemList.push_back(std::move(item));
    }
    return database;
}

std::unique_ptr<ItemDataBaseList> ItemDatabaseFile::load(const std::filesystem::path& file)
{
    // The read is bounded by a size limit, and a failed read ends here with null rather than an
    // empty database.
    const std::optional<std::string> text = engine::Files::readText(file, engine::FileLimits::CONTENT_BYTES);
    if (!text) {
        engine::Log::error("ItemDatabaseFile::load: cannot read " + engine::Log::escape(file.string()));
        return nullptr;
    }
    return parse(*text, file.string());
}

std::unique_ptr<ItemDataBaseList> ItemDatabaseFile::loadResource(std::string_view resourceName)
{
    // The local pointer keeps the asset, and with it the text that parse views, alive until parse
    // returns.
    const std::shared_ptr<engine::TextAsset> text = engine::Resources::loadText(resourceName);
    if (text == nullptr) {
        engine::Log::error("ItemDatabaseFile::loadResource: no text resource " + std::string(resourceName));
        return nullptr;
    }
    return parse(text->text, resourceName);
}
