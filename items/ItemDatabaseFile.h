// Reads the item database from its JSON text, a text resource (content/items/ItemDatabase.itemdb;
// the format is in content/items/README.md). A bad row is reported with its place and left out;
// the rest loads.
#pragma once

#include "items/ItemDataBaseList.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class ItemDatabaseFile {
public:
    /// The rows of `text`, in file order. `source` names the text in log lines. A text that is not
    /// a JSON object with an "items" list gives null and one error of this class ("<source>, line
    /// N: ..." for text that is not JSON, after the parser's own); a bad row gives a warning naming
    /// its first bad field and is skipped. Models and icons are kept as resource names.
    static std::unique_ptr<ItemDataBaseList> parse(std::string_view text, std::string_view source);
    /// Reads and parses a file; null with an error when it cannot be read or parsed.
    static std::unique_ptr<ItemDataBaseList> load(const std::filesystem::path& file);

    /// Parses the text resource of that name (content folder or a loaded bundle); null with an
    /// error when there is none or it cannot be parsed.
    static std::unique_ptr<ItemDataBaseList> loadResource(std::string_view resourceName);
};
