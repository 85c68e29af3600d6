/*
 * Builds the component report by reading the scene and template files of the content folder,
 * noting the component types and template placements in each. It turns the placements round into a
 * graph from a template to the files that place it, then walks that graph so a type counts as
 * reached by indirect placers too. Registry data, the run-time makers and the base-class chain
 * complete one row per component type. Files are named throughout by their index in the vector
 * readContent returns, so that vector must keep its order and size while the graph is in use.
 */
#include "app/ListCommandComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/DataDocument.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/ResourceNames.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

/// Names shown before "and N more".
constexpr std::size_t SHOWN_NAMES = 3;

// The trailing slash keeps a sibling such as "packages2/" from matching, and makes size() the
// index where the package's own name starts.
constexpr std::string_view PACKAGES_FOLDER = "packages/";

/// One scene or template file of the content folder.
struct ContentFile {
    /// Below the content folder, with its extension ("templates/animals/Wolf.json").
    std::string path;
    /// The root its own resource names start from: "" or "packages/<name>/".
    std::string root;
    bool bScene = false;
    std::set<const engine::TypeInfo*> types;
    /// Template names as the file writes them in "template" keys.
    std::vector<std::string> placed;
};

// Gathers types and placements from one object and, depth first, from its children. An object that
// places a template may list components and children as well, so the three keys are read
// independently. Callers start at depth 1.
void collectObject(const engine::DataValue& object, ContentFile& file, int depth)
{
    // Ends the recursion on a value that is not an object, such as a malformed child, and on
    // nesting deeper than the document limit.
    if (object.asObject() == nullptr || depth > engine::DataDocument::MAX_DEPTH) {
        return;
    }
    if (const auto name = object["template"].asString()) {
        file.placed.emplace_back(*name);
    }
    if (const engine::DataValue::List* components = object["components"].asList()) {
        for (const engine::DataValue& component : *components) {
            const auto typeName = component["type"].asString();
            // A name the registry does not know, or one registered under another category, is
            // passed over without a message.
            const engine::TypeInfo* type = typeName ? engine::TypeRegistry::find(*typeName) : nullptr;
            if (type != nullptr && type->category == engine::TypeCategory::Component) {
                file.types.insert(type);
            }
        }
    }
    if (const engine::DataValue::List* children = object["children"].asList()) {
        for (const engine::DataValue& child : *children) {
            collectObject(child, file, depth + 1);
        }
    }
}

// "packages/Isle/scenes/Isle.json" gives "packages/Isle/", with the closing slash, so that root +
// name is a full path. A file lying directly in "packages/" has no second slash and counts as the
// content folder's own.
std::string rootOf(const std::string& path)
{
    if (!path.starts_with(PACKAGES_FOLDER)) {
        return {};
    }
    const std::size_t slash = path.find('/', PACKAGES_FOLDER.size());
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<ContentFile> readContent()
{
    const std::filesystem::path content = engine::Paths::contentPath();
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code forms report failure without throwing: if the content folder cannot be
    // opened, the loop does not start and the result is empty.
    for (auto it = std::filesystem::recursive_directory_iterator(content, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            // The generic form uses '/' on every platform, which rootOf and the prefix tests in
            // findTemplate depend on.
            paths.push_back(std::filesystem::relative(it->path(), content, ec).generic_string());
        }
    }
    // Directory iteration has no defined order. Sorting here makes the file indices follow path
    // order, and componentReach relies on that to list its files alphabetically.
    std::sort(paths.begin(), paths.end());

    std::vector<ContentFile> files;
    for (const std::string& path : paths) {
        const auto text = engine::Files::readText(content / path, engine::FileLimits::CONTENT_BYTES);
        if (!text) {
            engine::Log::error("list: cannot read " + path);
            continue;
        }
        const engine::DataDocument doc = engine::DataDocument::parseJson(*text, path);
        const auto kind = doc.root()["kind"].asString();
        // Other JSON files, such as meshes, share the folder; a document without one of these two
        // kinds adds no entry.
        if (!kind || (*kind != "scene" && *kind != "template")) {
            continue;
        }
        ContentFile file;
        file.path = path;
        file.root = rootOf(path);
        file.bScene = *kind == "scene";
        if (file.bScene) {
            if (const engine::DataValue::List* objects = doc.root()["objects"].asList()) {
                for (const engine::DataValue& object : *objects) {
                    collectObject(object, file, 1);
                }
            }
        } else {
            collectObject(doc.root()["object"], file, 1);
        }
        files.push_back(std::move(file));
    }
    return files;
}

/// The index in `files` of the template `name` placed by a file below `root`: that root's own
/// files first (a package's names start at its root), then the content folder's. -1: none.
int findTemplate(const std::vector<ContentFile>& files, const std::string& root, const std::string& name)
{
    // For root "packages/Isle/" and name "templates/Crate", the first pass offers the package's
    // files with that root cut off, so its own "templates/Crate.json" wins. The second pass, with
    // an empty base, offers the content folder's templates.
    for (const std::string& base : {root, std::string()}) {
        std::vector<std::string> candidates;
        for (const ContentFile& f : files) {
            // A package's files are its bundle's, never the content folder's own.
            if (!f.bScene && f.path.starts_with(base) && (!base.empty() || f.root.empty())) {
                candidates.push_back(f.path.substr(base.size()));
            }
        }
        if (const auto found = engine::ResourceNames::find(candidates, name)) {
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (files[i].path == base + *found) {
                    return static_cast<int>(i);
                }
            }
        }
        // With an empty root both passes would be the same, so one is enough.
        if (root.empty()) {
            break;
        }
    }
    return -1;
}

/// "a, b, c and 4 more".
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < SHOWN_NAMES; ++i) {
        out += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > SHOWN_NAMES) {
        out += " and " + std::to_string(names.size() - SHOWN_NAMES) + " more";
    }
    return out;
}

} // namespace

bool ComponentReach::isTestsOnly() const
{
    // Must stay in step with where(): these are the conditions under which that method falls
    // through to "tests only".
    return !bEveryObject && files.empty() && makers.empty() && derived.empty() && use == engine::TypeUse::Game;
}

std::string ComponentReach::where() const
{
    if (bEveryObject) {
        return "every object";
    }
    std::vector<std::string> parts;
    if (!files.empty()) {
        parts.push_back(joined(files));
    }
    if (!makers.empty()) {
        parts.push_back("made at run time by " + joined(makers));
    }
    // Being a base is mentioned when neither a file nor a maker reaches the type, though derived
    // may be filled in the other cases too.
    if (parts.empty() && !derived.empty()) {
        parts.push_back("as the base of " + joined(derived));
    }
    if (parts.empty()) {
        // The declared use is the last resort: an editor type that a scene also places is reported
        // by its files.
        switch (use) {
        case engine::TypeUse::Editor:
            return "editor";
        case engine::TypeUse::OfflineTool:
            return "offline tool";
        case engine::TypeUse::KernelTest:
            return "kernel test";
        case engine::TypeUse::Game:
            return "tests only";
        }
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : "; ") + part;
    }
    return out;
}

std::vector<ComponentReach> componentReach()
{
    // Indices into this vector serve as node numbers below, and pointers to its elements are kept
    // while the rows are built.
    const std::vector<ContentFile> files = readContent();

    // Who places each template, then every file each file's types reach through placements.
    std::vector<std::set<int>> placedBy(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const std::string& name : files[i].placed) {
            const int t = findTemplate(files, files[i].root, name);
            // A name that matches no template is dropped, and so is a template that places itself,
            // which would add nothing to its own reach.
            if (t >= 0 && static_cast<std::size_t>(t) != i) {
                placedBy[static_cast<std::size_t>(t)].insert(static_cast<int>(i));
            }
        }
    }
    std::map<const engine::TypeInfo*, std::set<int>> reachedFrom;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Walks from file i up through its placers. If Yard places Stack and Stack places Crate,
        // the walk from Crate yields all three, so a type held in Crate is credited to each of
        // them.
        std::set<int> reach{static_cast<int>(i)};
        std::vector<int> open{static_cast<int>(i)};
        while (!open.empty()) {
            const int f = open.back();
            open.pop_back();
            for (const int by : placedBy[static_cast<std::size_t>(f)]) {
                // Queueing a file on its first insertion alone ends the walk even when templates
                // place one another in a circle.
                if (reach.insert(by).second) {
                    open.push_back(by);
                }
            }
        }
        for (const engine::TypeInfo* type : files[i].types) {
            reachedFrom[type].insert(reach.begin(), reach.end());
        }
    }

    std::vector<ComponentReach> rows;
    std::map<const engine::TypeInfo*, std::size_t> rowOf;
    for (const engine::TypeInfo* type : engine::TypeRegistry::types()) {
        if (type->category != engine::TypeCategory::Component) {
            continue;
        }
        ComponentReach row;
        row.type = type->name;
        row.use = type->use;
        row.bEveryObject = type->type == typeid(engine::Transform);
        std::vector<const ContentFile*> holders;
        // For a type no file holds, operator[] creates an empty set, which leaves the row's file
        // list empty. The set runs in index order, hence in path order.
        for (const int f : reachedFrom[type]) {
            holders.push_back(&files[static_cast<std::size_t>(f)]);
        }
        // The sort must be stable: it moves scenes to the front and keeps the path order within
        // the scenes and within the templates.
        std::stable_sort(holders.begin(), holders.end(),
                         [](const ContentFile* a, const ContentFile* b) { return a->bScene && !b->bScene; });
        for (const ContentFile* f : holders) {
            row.files.emplace_back(engine::ResourceNames::withoutExtension(f->path));
        }
        row.makers = engine::MadeAtRunTime::makersOf(type->type);
        // Taken before the push, so it is the index the row is about to get. The rows may not be
        // reordered until the derived names below are filled in through these indices.
        rowOf[type] = rows.size();
        rows.push_back(std::move(row));
    }
    // A base no file places is still reached through each reached type built on it.
    for (const auto& [type, index] : rowOf) {
        // Looks at files and makers, not at derived, so a type known merely as a base passes
        // nothing on. Nothing is lost, because the loop below climbs the whole chain from the type
        // that is really reached.
        if (rows[index].files.empty() && rows[index].makers.empty()) {
            continue;
        }
        for (const engine::TypeInfo* base = type->base; base != nullptr; base = base->base) {
            // An ancestor without a row, because it is not a registered component, is skipped and
            // the climb goes on past it.
            if (const auto it = rowOf.find(base); it != rowOf.end()) {
                rows[it->second].derived.push_back(type->name);
            }
        }
    }
    for (ComponentReach& row : rows) {
        // rowOf is keyed by pointer, so the names arrived in an order that can differ between
        // runs; sorting makes the output repeatable.
        std::sort(row.derived.begin(), row.derived.end());
    }
    // This ends the use of rowOf, whose indices no longer match the rows afterwards.
    std::sort(rows.begin(), rows.end(),
              [](const ComponentReach& a, const ComponentReach& b) { return a.type < b.type; });
    return rows;
}

int listComponents()
{
    for (const ComponentReach& row : componentReach()) {
        std::printf("%s: %s\n", row.type.c_str(), row.where().c_str());
    }
    return 0;
}
