/*
 * Turns the program's arguments into a ParseResult with the help of CLI11. parseCommandLine
 * declares the commands with their options bound straight to fields of result.line, puts in "run"
 * where no command was given, refuses an unknown command name and then lets CLI11 fill the fields.
 * What cannot be judged one option at a time comes after the parse: outputs that would land on one
 * file, and the place of each menu wait among the clicks. Because options hold references, the
 * bound variables have to outlive the parse. Text for the user goes back in the result's out and
 * err; nothing is printed here.
 */
#include "app/CommandLine.h"

#include "app/OutputPaths.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>
#include <type_traits>

#ifndef VELLAMOOR_VERSION
// Used when the build defines no version; --version then prints "vellamoor unknown".
#define VELLAMOOR_VERSION "unknown"
#endif

namespace {

constexpr std::string_view PROGRAM = "vellamoor";

// Stream formatting keeps the limits short in error texts: 0.001f comes out as "0.001", where
// std::to_string would give "0.001000".
template <class T>
std::string numberText(T value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

/// A decimal number from lo to hi (finite for a float). A whole number is handed on in plain
/// decimal, so "010" stays ten.
template <class T>
CLI::Validator between(T lo, T hi)
{
    // An empty return means accepted, any other text is the error. The parameter is a non-const
    // reference because the validator may rewrite the word, which CLI11 lets through only for
    // validators added with transform(); one added with check() works on a copy. That is why the
    // numeric options use transform().
    return {[lo, hi](std::string& text) -> std::string {
                T value{};
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
                // from_chars stops at the first character it cannot use, so the end has to be
                // compared too: "2x" reads as 2 with the x left over and is refused. An empty word
                // or a number too large for T sets ec and is refused as well.
                bool bOk = ec == std::errc() && end == text.data() + text.size();
                if constexpr (std::is_floating_point_v<T>) {
                    // from_chars accepts "nan" and "inf" for floats, so they are turned away here.
                    bOk = bOk && std::isfinite(value);
                }
                if (!bOk || !(value >= lo && value <= hi)) {
                    return std::string(std::is_floating_point_v<T> ? "wants a number" : "wants a whole number") +
                           " from " + numberText(lo) + " to " + numberText(hi) + ", got '" + text + "'";
                }
                if constexpr (!std::is_floating_point_v<T>) {
                    // The value parsed here does not reach the field: CLI11 converts the text once
                    // more by its own rules, which can take a leading zero for octal. Writing the
                    // number back makes "010" into "10" before that happens.
                    text = std::to_string(value);
                }
                return {};
            },
            ""};
}

/// Any whole number.
CLI::Validator wholeNumber()
{
    // The limits are those of int itself, so negative numbers pass, while "x", "1.5" and numbers
    // beyond int are refused.
    return between(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// An empty word is still a word to CLI11, so --data "" would otherwise be accepted and leave
// dataDir looking as if the option had not been given.
const CLI::Validator NON_EMPTY{[](const std::string& text) { return text.empty() ? "wants a value" : ""; }, ""};

// Looks at the ending only, and case counts: "a.glb" passes, "a.GLB" and "a.stl" do not.
const CLI::Validator OBJ_OR_GLB{[](const std::string& text) -> std::string {
                                    return text.ends_with(".obj") || text.ends_with(".glb")
                                               ? ""
                                               : "the file must end in .obj or .glb, got '" + text + "'";
                                },
                                ""};

// The rule itself lives in isPlainMeshName; a name with a path in it, such as "../etc", does not
// pass.
const CLI::Validator MESH_NAME{[](const std::string& text) -> std::string {
                                   return isPlainMeshName(text)
                                              ? ""
                                              : "wants a name of letters, digits, '_' or '-', got '" + text + "'";
                               },
                               ""};

// The lambda keeps its own copies of the names and of the joined list, as the validator lives on
// in the App after a temporary argument is gone. Matching is exact. For {"default", "two-storey"}
// and the word "castle" the error reads "wants one of default, two-storey, got 'castle'".
CLI::Validator oneOf(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& n : names) {
        all += (all.empty() ? "" : ", ") + n;
    }
    return {[names, all](const std::string& text) -> std::string {
                return std::find(names.begin(), names.end(), text) != names.end()
                           ? ""
                           : "wants one of " + all + ", got '" + text + "'";
            },
            ""};
}

// Adds a command with its own help flag and a footer holding one example. The example should begin
// with "vellamoor" and the command's name, which the tests look for in the help text. The App owns
// the returned pointer.
CLI::App* command(CLI::App& app, const char* name, const char* what, const char* example)
{
    CLI::App* sub = app.add_subcommand(name, what);
    sub->set_help_flag("-h,--help", "show this text");
    sub->footer(std::string("example:\n  ") + example);
    return sub;
}

// The commands that take --data share the one dataDir field. They cannot disturb each other, since
// at most one command is accepted in a parse.
void addDataDir(CLI::App* sub, CommandLine& line)
{
    sub->add_option("--data", line.dataDir, "folder for saves and preferences")->type_name("DIR")->check(NON_EMPTY);
}

// The default in the help text is written by hand and has to follow CommandLine::DEFAULT_DT.
void addStep(CLI::App* sub, CommandLine& line)
{
    sub->add_option("--dt", line.dt, "seconds per frame (default 0.02)")
        ->type_name("S")
        ->transform(between(CommandLine::MIN_DT, CommandLine::MAX_DT));
}

/// One value per --click or --event, repeatable, in order.
CLI::Option* addRepeated(CLI::App* sub, const char* name, std::vector<std::string>& values, const char* what)
{
    // A vector option would by default go on swallowing the words after its first value;
    // allow_extra_args(false) holds it to one word for each time it is given. TakeAll has to be
    // set here because the app-wide default, TakeLast, would keep only the last value.
    return sub->add_option(name, values, what)
        ->type_name("NAME")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(NON_EMPTY);
}

// The help shows whatever the two strings hold at this moment, so they must already contain their
// defaults when this is called.
void addObjAndGltf(CLI::App* sub, std::string& obj, std::string& gltf)
{
    sub->add_option("--obj", obj, "OBJ output, with an MTL beside it (default " + obj + ")")->type_name("PATH");
    sub->add_option("--gltf", gltf, "binary glTF output (default " + gltf + ")")->type_name("PATH");
}

// Every command and its options. Adding an option to a command is one line in its block.
/// The menu's --wait values and the option, to tell later which click each one comes before.
struct MenuWaits {
    // Both pointers belong to the App and are compared by identity with the entries of its parse
    // order; they are null until declareCommands sets them.
    CLI::Option* option = nullptr;
    CLI::Option* clicks = nullptr;
    std::vector<float> values;
};

/// One pause per click: the --wait values given since the click before it, added up.
void orderMenuWaits(const CLI::App& menu, const MenuWaits& waits, MenuOptions& options)
{
    // Gives the list the same length as clicks, with 0 for a click that has no wait before it. The
    // clicks must have been parsed by now.
    options.waitsBeforeClicks.assign(options.clicks.size(), 0.0f);
    std::size_t click = 0;
    std::size_t wait = 0;
    float pending = 0.0f;
    // CLI11 stores waits and clicks in separate lists, and only parse_order(), with one entry for
    // each time an option was given, still knows how they were mixed. For "--click A --wait 1
    // --wait 0.5 --click B --click C --wait 2" the pauses become 0 for A, 1.5 for B and 0 for C,
    // and the last 2 stay in pending. The index tests keep both lists from being read past their
    // end.
    for (const CLI::Option* o : menu.parse_order()) {
        if (o == waits.option && wait < waits.values.size()) {
            pending += waits.values[wait++];
        } else if (o == waits.clicks && click < options.clicks.size()) {
            options.waitsBeforeClicks[click++] = pending;
            pending = 0.0f;
        }
    }
    options.seconds += pending; // waits after the last click play on as --seconds does
}

// Binds options to fields of `line`, to `helpTopic` and to `menuWaits` by reference, so these must
// stay in place until the parse is done. A command added here also has to be named in
// commandNames(): parseCommandLine refuses a name that is not listed there before CLI11 gets to
// see it.
void declareCommands(CLI::App& app, CommandLine& line, std::string& helpTopic, MenuWaits& menuWaits)
{
    CLI::App* run = command(app, "run", "step the demo scene headless (the default command)",
                            "vellamoor run --frames 20 --dt 0.05");
    run->add_option("--frames", line.run.frames, "frames to run (default 10)")
        ->type_name("N")
        ->transform(between(0, CommandLine::MAX_FRAMES));
    addStep(run, line);
    addDataDir(run, line);

    PlayOptions& play = line.play;
    CLI::App* p = command(app, "play", "start the game, enter a map through the loading screen, run it",
                          "vellamoor play --seconds 1000 --water 55 --food 7.4 --save demo");
    p->add_option("--map", play.map, "the map to enter (default TestMap); a map of the maps list is downloaded first")
        ->type_name("NAME")
        ->check(NON_EMPTY);
    p->add_option("--load", play.loadName, "start from a saved game (NAME.map in the data folder, or a file)")
        ->type_name("NAME")
        ->check(NON_EMPTY);
    p->add_option("--seconds", play.seconds, "seconds of game time to run after entering (default 5)")
        ->type_name("S")
        ->transform(between(0.0f, CommandLine::MAX_SECONDS));
    p->add_option("--save", play.saveName, "save the game at the end")->type_name("NAME")->check(NON_EMPTY);
    // play.grass is an optional, and the setter runs only when the option is given. So "--grass 0"
    // stores a 0, while leaving the option out leaves the field without a value.
    p->add_option_function<int>(
         "--grass", [&play](const int& grass) { play.grass = grass; },
         "store the grass preference N first (0 off, the default; 1..9 on)")
        ->type_name("N")
        ->transform(between(0, CommandLine::MAX_GRASS));
    p->add_option("--food", play.food, "start with the food bar at N (0 to 100)")
        ->type_name("N")
        ->transform(between(0.0f, 100.0f));
    // The field is below 0 when the option is left out. With the range starting at 0, a given
    // value cannot be mistaken for that.
    p->add_option("--water", play.water, "start with the water bar at N (0 to 100)")
        ->type_name("N")
        ->transform(between(0.0f, 100.0f));
    p->add_flag("--dump-ui", play.bDumpUi, "print every visible UI element (path, rect, text) at the end");
    p->add_flag("--hooks", play.bListHooks, "after entering, print every hook as filled or empty, sorted by name");
    p->add_flag("--demo-items", play.bDemoItems,
                "after entering: open a container, craft a campfire, cook a fish on it, print the storages");
    p->add_flag("--demo-actions", play.bDemoActions,
                "after entering a new game: equip an axe, swing at the rock and the tree, catch the fish, eat, "
                "drink, throw");
    p->add_flag("--demo-trees", play.bDemoTrees,
                "after entering: fell the nearest tree with an axe and count its logs; print the trees");
    // Two validators work in turn. The range comes first and is inclusive, so it lets 0 through;
    // the check after it refuses exactly that. A negative value in the field means no autopilot
    // run, and it cannot be typed in.
    p->add_option("--autopilot", play.autopilotMinutes,
                  "let the autopilot play for MINUTES of game time (instead of --seconds), then save, load the "
                  "save back and compare every block")
        ->type_name("MINUTES")
        ->transform(between(0.0f, CommandLine::MAX_AUTOPILOT_MINUTES))
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                // The text has already passed the range above, so it is a complete, finite number
                // here. Starting from 0 means that a failed read would be refused too.
                float value = 0.0f;
                std::from_chars(text.data(), text.data() + text.size(), value);
                return value > 0.0f ? std::string() : "wants game minutes above 0, got '" + text + "'";
            },
            ""));
    p->add_option("--screenshot", play.screenshotPath, "write the player's view at the end as a PNG picture")
        ->type_name("PATH")
        ->check(NON_EMPTY);
    p->add_option("--maps-host", play.mapsHost,
                  "where the maps list comes from, stored as the MapsHost setting: a host name for https, or an "
                  "address with http:// or https://; without one nothing is fetched")
        ->type_name("HOST")
        ->check(NON_EMPTY);
    addStep(p, line);
    addDataDir(p, line);

    ScriptOptions& script = line.script;
    CLI::App* s = command(
        app, "script",
        "enter a map, run FILE of the script folders on an object ScriptDemo from its function main; raise each "
        "--event, then press each --click button, one a second",
        "vellamoor script demo.svm --event OnCraftedItem --click Close --click btnNext --click DemoButton --seconds 8");
    // A name without dashes makes this a positional argument: the file is given as a bare word
    // after the command.
    s->add_option("FILE", script.file, "a script inside the script folders (content/scripts, map packages)")
        ->required()
        ->check(NON_EMPTY);
    s->add_option("--map", script.map, "the map to enter (default TestMap)")->type_name("NAME")->check(NON_EMPTY);
    s->add_option("--seconds", script.seconds, "seconds of game time in all (default 10)")
        ->type_name("S")
        ->transform(between(0.0f, CommandLine::MAX_SECONDS));
    // Events and clicks go to separate lists, each in its own order. How the two were mixed on the
    // command line is not kept: "--event A --click Close --event B" gives the events A, B and the
    // click Close.
    addRepeated(s, "--event", script.events, "a game event to raise on the event bus (repeatable)");
    addRepeated(s, "--click", script.clicks, "a button to press, by object name (repeatable)");
    s->add_option("--url", script.url, "the address the script's demoUrl static holds")
        ->type_name("URL")
        ->check(NON_EMPTY);
    s->add_flag("--dump-ui", script.bDumpUi, "print every visible UI element at the end");
    addStep(s, line);
    addDataDir(s, line);

    CLI::App* e = command(app, "export", "load a scene and write its meshes (OBJ with MTL, or binary glTF)",
                          "vellamoor export --scene DemoShapes --out shapes.glb");
    e->add_option("--scene", line.exportScene.scene, "the scene to export (vellamoor list scenes)")
        ->type_name("NAME")
        ->required()
        ->check(NON_EMPTY);
    e->add_option("--out", line.exportScene.outPath, "where to write; the extension picks the format")
        ->type_name("FILE.obj|FILE.glb")
        ->required()
        ->check(OBJ_OR_GLB);
    e->add_flag("--lods", line.exportScene.bLods,
                "also the coarser levels of detail, each level of a LOD group beside the first");
    addStep(e, line);
    addDataDir(e, line);

    CLI::App* m = command(app, "menu", "start from the main menu, press buttons in order, print the page shown",
                          "vellamoor menu --click StartGame --click \"Beginner Island\" --click Play --click Create "
                          "--seconds 30 --dump-ui");
    // The option pointers are kept, besides the values, so that orderMenuWaits can recognise
    // clicks and waits in the parse order.
    menuWaits.clicks =
        addRepeated(m, "--click", line.menu.clicks,
                    "a visible button to press, by object name (vellamoor list buttons) or by the text it shows");
    // Set up like addRepeated, but for floats with a range. The range is tested on each value by
    // itself, not on the sum of several waits before one click.
    menuWaits.option =
        m->add_option("--wait", menuWaits.values, "seconds of game time to play before the next --click (repeatable)")
            ->type_name("S")
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->transform(between(0.0f, CommandLine::MAX_SECONDS));
    m->add_option("--seconds", line.menu.seconds, "seconds of game time to run after the clicks (default 0)")
        ->type_name("S")
        ->transform(between(0.0f, CommandLine::MAX_SECONDS));
    m->add_flag("--dump-ui", line.menu.bDumpUi, "print every visible UI element at the end");
    addDataDir(m, line);

    CsgRoomOptions& room = line.csgRoom;
    CLI::App* c =
        command(app, "csg-room", "build the CSG test room (5 x 10, four windows) and write it as OBJ and glTF",
                "vellamoor csg-room --size-x 8 --no-windows --gltf room.glb");
    addObjAndGltf(c, room.objPath, room.gltfPath);
    c->add_option("--size-x", room.sizeX, "room width (1 to 100, default 5)")
        ->type_name("X")
        ->transform(between(CsgRoomOptions::MIN_SIZE, CsgRoomOptions::MAX_SIZE));
    c->add_option("--size-z", room.sizeZ, "room depth (1 to 100, default 10)")
        ->type_name("Z")
        ->transform(between(CsgRoomOptions::MIN_SIZE, CsgRoomOptions::MAX_SIZE));
    // A plain flag would write true into its bool. This one has to clear bWindows, hence the
    // callback.
    c->add_flag_callback(
        "--no-windows", [&room] { room.bWindows = false; }, "leave the windows out");

    TerrainWorldOptions& world = line.terrainWorld;
    CLI::App* t = command(app, "terrain-world",
                          "stream the noise terrain world to its first preparation, print its height map and placed "
                          "objects, write the tiles",
                          "vellamoor terrain-world --preset 8 --seed 2 --out islands.obj");
    t->add_option("--preset", world.preset, "level preset 1 to 11; any other number a procedural island (default 5)")
        ->type_name("N")
        ->transform(wholeNumber());
    t->add_option("--seed", world.seed, "added to the preset's seed (default 0)")
        ->type_name("S")
        ->transform(wholeNumber());
    t->add_option("--out", world.outPath, "where to write (default terrain_world.glb)")
        ->type_name("FILE.obj|FILE.glb")
        ->check(OBJ_OR_GLB);
    t->add_option("--png", world.pngPath, "write the tiles' heights and the placed objects from above as a PNG picture")
        ->type_name("PATH")
        ->check(NON_EMPTY);
    t->add_flag("--lods", world.bLods, "also the coarser levels of detail, each level of a LOD group beside the first");

    CLI::App* v = command(app, "cave", "grow an example cave script into tunnels and write them as OBJ and glTF",
                          "vellamoor cave --example 2 --obj cave2.obj --gltf cave2.glb");
    v->add_option("--example", line.cave.example, "1: a tunnel with one side tunnel; 2: a winding one with two")
        ->type_name("1|2")
        ->transform(between(1, 2));
    addObjAndGltf(v, line.cave.objPath, line.cave.gltfPath);
    v->add_option("--png", line.cave.pngPath, "write the tunnels and the cave's graph from above as a PNG picture")
        ->type_name("PATH")
        ->check(NON_EMPTY);
    v->add_flag("--lods", line.cave.bLods,
                "also the coarser levels of detail, each level of a LOD group beside the first");

    CLI::App* a =
        command(app, "arena", "build a test arena, the test track or a tile board and write it as OBJ and glTF",
                "vellamoor arena --preset jumps --seed 7 --gltf jumps.glb");
    // The preset is kept as text because numbers and names are mixed. A number outside the offered
    // ones, such as 7, fails as an unknown word and not by a range.
    a->add_option("--preset", line.arena.what, "arena 0 to 6, track, board, holes or jumps (default 0)")
        ->type_name("N|track|board|holes|jumps")
        ->check(oneOf(arenaPresets()));
    a->add_option("--seed", line.arena.seed, "seed of the random draws (default 1)")
        ->type_name("S")
        ->transform(wholeNumber());
    addObjAndGltf(a, line.arena.objPath, line.arena.gltfPath);
    a->add_option("--png", line.arena.pngPath, "write a picture of the arena from the south and above as a PNG")
        ->type_name("PATH")
        ->check(NON_EMPTY);
    a->add_flag("--lods", line.arena.bLods,
                "also the coarser levels of detail, each level of a LOD group beside the first");

    CLI::App* h = command(app, "house",
                          "build a generated house, print its rooms, holes, portals and what a camera path sees, "
                          "write it as OBJ and glTF",
                          "vellamoor house --preset two-storey --seed 3 --gltf house.glb");
    h->add_option("--preset", line.house.preset, "default (10 x 10, one room) or two-storey")
        ->type_name("default|two-storey")
        ->check(oneOf({"default", "two-storey"}));
    h->add_option("--seed", line.house.seed, "seed of the furnishing draws (default 1)")
        ->type_name("N")
        ->transform(wholeNumber());
    addObjAndGltf(h, line.house.objPath, line.house.gltfPath);
    h->add_option("--png", line.house.pngPath,
                  "write a plan of every storey from above (rooms, holes, portals, the camera path) as a PNG picture")
        ->type_name("PATH")
        ->check(NON_EMPTY);
    h->add_flag("--lods", line.house.bLods,
                "also the coarser levels of detail, each level of a LOD group beside the first");

    CLI::App* l = command(app, "lod", "bake the levels of detail of a content mesh and write them side by side as glTF",
                          "vellamoor lod --mesh SnowRock --levels 4 --gltf rock_lods.glb");
    l->add_option("--mesh", line.lod.mesh, "a mesh of content/meshes (vellamoor list meshes)")
        ->type_name("NAME")
        ->required()
        ->check(MESH_NAME);
    // The 8 in the help text is written by hand and has to agree with LodOptions::MAX_LEVELS,
    // which sets the real limit.
    l->add_option("--levels", line.lod.levels, "reduced levels after the full one, 1 to 8 (default 3)")
        ->type_name("N")
        ->transform(between(1, LodOptions::MAX_LEVELS));
    l->add_option("--gltf", line.lod.gltfPath, "binary glTF output (default lod.glb)")->type_name("PATH");

    CLI::App* li = command(app, "list",
                           "print the scenes, maps, meshes or menu buttons the other commands take, or where each "
                           "component type is reached",
                           "vellamoor list components");
    li->add_option("WHAT", line.list.what,
                   "scenes (export --scene), maps (play --map), meshes (lod --mesh), "
                   "buttons (menu --click) or components (each registered component type: the scenes and "
                   "templates that place it, the types whose code adds it at run time, editor, offline tool, "
                   "kernel test or tests only)")
        ->required()
        ->check(oneOf({"scenes", "maps", "meshes", "buttons", "components"}));
    addDataDir(li, line);

    // The topic goes to a local string of parseCommandLine and not into CommandLine, since help is
    // answered during parsing. Checking it against commandNames() keeps the later
    // get_subcommand(helpTopic) from being asked for a name it does not have, which would throw.
    CLI::App* help = command(app, "help", "show the help of a command, or this text", "vellamoor help play");
    help->add_option("COMMAND", helpTopic, "the command")->check(oneOf(commandNames()));
}

/// A usage error under `sub` (the command it was found in), as standard error shows it.
std::string usageError(const CLI::App& sub, const std::string& what)
{
    // Only the App itself has no parent, so an error found before any command reads "vellamoor:
    // ..." and one inside play reads "vellamoor play: ...". The hint in the second line uses the
    // same name and so leads to the matching help.
    const std::string name =
        sub.get_parent() != nullptr ? std::string(PROGRAM) + " " + sub.get_name() : std::string(PROGRAM);
    return name + ": " + what + "\nrun '" + name + " --help' for the options\n";
}

/// The command name comes first once the leading --quiet and --verbose are passed; options with no
/// command before them, or nothing at all, belong to "run".
std::vector<std::string> withCommand(std::vector<std::string> args)
{
    std::size_t i = 0;
    while (i < args.size() && (args[i] == "--quiet" || args[i] == "-q" || args[i] == "--verbose" || args[i] == "-v")) {
        ++i;
    }
    // These belong to the whole program. With "run" put before it, --help would show the help of
    // run instead. The size test comes first because i may already be past the last word.
    const bool bOwnOption = i < args.size() && (args[i] == "--help" || args[i] == "-h" || args[i] == "--version");
    if (i == args.size() || (args[i].starts_with("-") && !bOwnOption)) {
        // Inserted after the leading --quiet or --verbose: {"--quiet", "--frames", "3"} becomes
        // {"--quiet", "run", "--frames", "3"}, and an empty list becomes {"run"}. A first word
        // without a dash is left alone, be it a command or not.
        args.insert(args.begin() + static_cast<std::ptrdiff_t>(i), "run");
    }
    return args;
}

/// Why the OBJ and glTF outputs of the chosen command would land on one file; empty when they would not.
std::string outputClash(const CommandLine& line)
{
    // These are the commands declared through addObjAndGltf; another one that uses it needs a
    // branch here. The test runs on the parsed fields and not on the typed words, because a given
    // path can also meet the default of the other output.
    if (line.command == "csg-room") {
        return output_paths::objAndGltfClash(line.csgRoom.objPath, line.csgRoom.gltfPath);
    }
    if (line.command == "cave") {
        return output_paths::objAndGltfClash(line.cave.objPath, line.cave.gltfPath);
    }
    if (line.command == "arena") {
        return output_paths::objAndGltfClash(line.arena.objPath, line.arena.gltfPath);
    }
    if (line.command == "house") {
        return output_paths::objAndGltfClash(line.house.objPath, line.house.gltfPath);
    }
    return {};
}

} // namespace

std::vector<std::string> commandNames()
{
    // Kept by hand in step with declareCommands. This list decides which first words are accepted
    // and which topics "help" takes, so a name in only one of the two places is either refused as
    // unknown or passes the check with no command behind it.
    return {"run",  "play",  "script", "export", "menu", "csg-room", "terrain-world",
            "cave", "arena", "house",  "lod",    "list", "help"};
}

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    // Starts with bRun false and exit code 0, so the help and version paths only need to fill in
    // out before returning.
    ParseResult result;
    CommandLine& line = result.line;
    std::string helpTopic;
    CLI::App app{"The headless game and its tool commands. Log lines go to standard error, results to standard "
                 "output. Exit codes: 0 done, 1 failed, 2 a usage error.",
                 std::string(PROGRAM)};
    app.set_help_flag("-h,--help", "show this text (or a command's, after its name)");
    app.set_version_flag("--version", std::string(PROGRAM) + " " + VELLAMOOR_VERSION, "print the version");
    bool bQuiet = false;
    bool bVerbose = false;
    // --verbose names this option in its excludes(), so giving both is a usage error and not a
    // matter of which came last.
    CLI::Option* quiet = app.add_flag("-q,--quiet", bQuiet, "show only the log's warnings and errors");
    app.add_flag("-v,--verbose", bVerbose, "show every log line, the tool commands' own info lines too")
        ->excludes(quiet);
    // An option given twice takes its last value, as a shell alias followed by an override expects.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // At most one command: in "play house" the second name is taken as an extra word of play and
    // refused.
    app.require_subcommand(0, 1);
    app.fallthrough(); // --quiet and --verbose may follow the command too
    app.footer("'vellamoor COMMAND --help' or 'vellamoor help COMMAND' shows a command's options and an example.");
    MenuWaits menuWaits;
    // A command copies the option defaults and the fallthrough setting from the App when it is
    // added, so both must be set before this call.
    declareCommands(app, line, helpTopic, menuWaits);

    std::vector<std::string> argv = withCommand(args);
    const std::vector<std::string> names = commandNames();
    // Looks for the first word without a dash and expects a command name. This works only after
    // withCommand: in a bare "--frames 3" that word would be the 3, but with "run" in front it is
    // "run".
    if (const auto first =
            std::find_if(argv.begin(), argv.end(), [](const std::string& a) { return !a.starts_with("-"); });
        first != argv.end() && std::find(names.begin(), names.end(), *first) == names.end()) {
        result.exitCode = ParseResult::EXIT_USAGE;
        result.err = usageError(app, "unknown command '" + *first + "'");
        return result;
    }
    std::reverse(argv.begin(), argv.end()); // CLI11 takes the words last first
    try {
        app.parse(argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive as exceptions too. get_subcommands() lists the commands
        // met before the parse stopped, so an error is reported under the command it occurred in,
        // or under the program when there was none yet.
        const std::vector<CLI::App*> subs = app.get_subcommands();
        const CLI::App* chosen = subs.empty() ? &app : subs.front();
        const std::string name = error.get_name();
        if (name == "CallForHelp" || name == "CallForAllHelp") {
            // With a command already parsed, help() gives that command's text, so this one call
            // serves both "--help" and "play --help". The exit code stays 0.
            result.out = app.help();
        } else if (name == "CallForVersion") {
            result.out = std::string(error.what()) + "\n";
        } else {
            result.exitCode = ParseResult::EXIT_USAGE;
            result.err = usageError(*chosen, error.what());
        }
        return result;
    }
    // There is a command whenever this is reached: withCommand adds "run" unless a command,
    // --help, -h or --version comes first, and the last three have ended in the catch above.
    const CLI::App* chosen = app.get_subcommands().front();
    line.command = chosen->get_name();
    // Answered here with bRun still false, so the caller gets text to show and no command to run.
    // Without a topic the formatter is called directly to get the program's own help.
    if (line.command == "help") {
        // app.help() would show the help of the chosen command, "help" itself.
        result.out = helpTopic.empty()
                         ? app.get_formatter()->make_help(&app, std::string(PROGRAM), CLI::AppFormatMode::Normal)
                         : app.get_subcommand(helpTopic)->help(std::string(PROGRAM));
        return result;
    }
    if (const std::string clash = outputClash(line); !clash.empty()) {
        result.exitCode = ParseResult::EXIT_USAGE;
        result.err = usageError(*chosen, clash);
        return result;
    }
    // Has to wait until the parse is over, as it needs the complete lists and the parse order. It
    // reads the order from the chosen command, where --click and --wait were declared.
    if (line.command == "menu") {
        orderMenuWaits(*chosen, menuWaits, line.menu);
    }
    // At most one of the two flags is set at this point, since giving both was refused in the
    // parse.
    line.verbosity = bQuiet ? Verbosity::Quiet : bVerbose ? Verbosity::Verbose : Verbosity::Normal;
    // The only place that sets bRun; all the returns before it leave it false.
    result.bRun = true;
    return result;
}
