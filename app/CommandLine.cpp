#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

const std::vector<std::string> KNOWN_COMMANDS = {"run", "play", "export", "script"};

bool parseInt(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads the value after option args[i]; false when it is missing.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value)
{
    if (i + 1 >= args.size()) {
        return false;
    }
    value = args[++i];
    return true;
}

bool isKnownCommand(const std::string& word)
{
    for (const std::string& c : KNOWN_COMMANDS) {
        if (c == word) {
            return true;
        }
    }
    return false;
}

// The options that take a plain text value, or null.
std::string* textOption(CommandLine& line, const std::string& option)
{
    if (option == "--scene")
        return &line.scene;
    if (option == "--out")
        return &line.outPath;
    if (option == "--map")
        return &line.map;
    if (option == "--maps-host")
        return &line.mapsHost;
    if (option == "--save")
        return &line.saveName;
    if (option == "--load")
        return &line.loadName;
    if (option == "--screenshot")
        return &line.screenshotPath;
    if (option == "--url")
        return &line.url;
    return nullptr;
}

ParseResult fail(std::string message)
{
    ParseResult r;
    r.status = ParseStatus::Error;
    r.error = std::move(message);
    return r;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    result.status = ParseStatus::Ok;
    CommandLine& line = result.line;
    std::size_t i = 0;
    if (!args.empty() && !args[0].starts_with("-")) {
        if (!isKnownCommand(args[0])) {
            return fail("unknown command '" + args[0] + "'");
        }
        line.command = args[0];
        i = 1;
        if (line.command == "script" && i < args.size() && !args[i].starts_with("-")) {
            line.scriptFile = args[i++];
        }
    }
    for (; i < args.size(); ++i) {
        const std::string& option = args[i];
        std::string value;
        if (option == "--help" || option == "-h") {
            line.bHelp = true;
            result.status = ParseStatus::Help;
        } else if (option == "--frames") {
            if (!takeValue(args, i, value) || !parseInt(value, line.frames) || line.frames < 0 ||
                line.frames > CommandLine::MAX_FRAMES) {
                return fail("--frames needs a whole number from 0 to " + std::to_string(CommandLine::MAX_FRAMES));
            }
        } else if (option == "--dt") {
            if (!takeValue(args, i, value) || !parseFloat(value, line.dt) || !(line.dt >= CommandLine::MIN_DT) ||
                line.dt > CommandLine::MAX_DT) {
                return fail("--dt needs seconds from " + std::to_string(CommandLine::MIN_DT) + " to " +
                            std::to_string(CommandLine::MAX_DT));
            }
        } else if (option == "--data") {
            if (!takeValue(args, i, value) || value.empty()) {
                return fail("--data needs a folder");
            }
            line.dataDir = value;
        } else if (option == "--click" || option == "--event") {
            if (!takeValue(args, i, value) || value.empty()) {
                return fail(option + " needs a name");
            }
            (option == "--click" ? line.clicks : line.events).push_back(value);
        } else if (option == "--dump-ui") {
            line.bDumpUi = true;
        } else if (option == "--hooks") {
            line.bHooks = true;
        } else if (option == "--demo-items") {
            line.bDemoItems = true;
        } else if (option == "--demo-actions") {
            line.bDemoActions = true;
        } else if (option == "--demo-trees") {
            line.bDemoTrees = true;
        } else if (option == "--grass") {
            if (!takeValue(args, i, value) || !parseInt(value, line.grass) || line.grass < 0 ||
                line.grass > CommandLine::MAX_GRASS) {
                return fail("--grass needs a whole number from 0 to " + std::to_string(CommandLine::MAX_GRASS));
            }
        } else if (option == "--seconds") {
            if (!takeValue(args, i, value) || !parseFloat(value, line.seconds) || line.seconds < 0.0f ||
                line.seconds > CommandLine::MAX_SECONDS) {
                return fail("--seconds needs seconds from 0 to " + std::to_string(CommandLine::MAX_SECONDS));
            }
            line.bSecondsGiven = true;
        } else if (option == "--food" || option == "--water") {
            float& bar = option == "--food" ? line.food : line.water;
            if (!takeValue(args, i, value) || !parseFloat(value, bar) || !(bar >= 0.0f) || bar > 100.0f) {
                return fail(option + " needs a bar value from 0 to 100");
            }
        } else if (std::string* text = textOption(line, option)) {
            if (!takeValue(args, i, value) || value.empty()) {
                return fail(option + " needs a value");
            }
            *text = value;
        } else {
            return fail("unknown option '" + option + "'");
        }
    }
    if (result.status == ParseStatus::Ok && line.command == "export" && (line.scene.empty() || line.outPath.empty())) {
        return fail("export needs --scene NAME and --out FILE");
    }
    if (result.status == ParseStatus::Ok && line.command == "script" && line.scriptFile.empty()) {
        return fail("script needs a FILE");
    }
    if (line.command != "script" && (!line.clicks.empty() || !line.events.empty() || !line.url.empty())) {
        return fail("--click, --event and --url belong to script");
    }
    return result;
}

std::string usageText()
{
    return "usage: vellamoor [run] [--frames N] [--dt S] [--data DIR] [--help]\n"
           "       vellamoor play [--map NAME | --load NAME] [--seconds S] [--save NAME] [--grass N] [--food N]\n"
           "                     [--water N] [--dump-ui] [--hooks] [--demo-items] [--demo-actions] [--demo-trees]\n"
           "                     [--maps-host HOST] [--screenshot PATH] [--dt S] [--data DIR]\n"
           "       vellamoor export --scene NAME --out FILE.obj|FILE.glb\n"
           "       vellamoor script FILE [--map NAME] [--seconds S] [--event NAME]... [--click NAME]... [--url URL]\n"
           "                     [--dump-ui] [--dt S] [--data DIR]\n"
           "       vellamoor csg-room [--obj PATH] [--gltf PATH] [--size-x X] [--size-z Z] [--no-windows]\n"
           "       vellamoor terrain-world [--preset N] [--seed S] [--out FILE.obj|FILE.glb] [--png PATH]\n"
           "       vellamoor cave [--example 1|2] [--obj PATH] [--gltf PATH] [--png PATH]\n"
           "       vellamoor arena [--preset N|track|board|holes|jumps] [--seed S] [--obj PATH] [--gltf PATH]\n"
           "                       [--png PATH]\n"
           "       vellamoor house [--preset default|two-storey] [--seed N] [--obj PATH] [--gltf PATH] [--png PATH]\n"
           "       vellamoor lod --mesh NAME [--levels N] [--gltf PATH]\n"
           "  run          step the demo scene headless (the default)\n"
           "  play         start the game, enter a map through the loading screen, run it\n"
           "  --map NAME   the map to enter (default TestMap); a map of the maps list is downloaded first\n"
           "  --maps-host HOST  where the maps list comes from (stored as the MapsHost setting): a host\n"
           "               name for https, or an address with http:// or https://\n"
           "  --load NAME  start from a saved game (NAME.map in the data folder, or a file)\n"
           "  --seconds S  seconds of game time to run after entering (default 5)\n"
           "  --save NAME  save the game at the end\n"
           "  --screenshot PATH  write the player's view at the end as a PNG picture\n"
           "  --png PATH   (house, cave, terrain-world, arena) write a picture from above of what was built\n"
           "  --grass N    store the grass preference N first (0 off, the default without one; 1..9 on)\n"
           "  --food N     start with the food bar at N (0 to 100)\n"
           "  --water N    start with the water bar at N (0 to 100)\n"
           "  --dump-ui    print every visible UI element (path, rect, text) at the end\n"
           "  --hooks      after entering, print every hook with \"filled\" or \"empty\", sorted by name\n"
           "  --demo-actions after entering a new game: equip an axe, swing at the map's rock and tree,\n"
           "               catch its fish bare-handed, eat and drink, printing what happened\n"
           "  --demo-items after entering: open a container, craft a campfire, cook a fish on it, and\n"
           "               print the storages (a loaded game only prints its storages)\n"
           "  --demo-trees after entering: fell the tree nearest the player with an axe and count its\n"
           "               logs; the trees are printed after entering and before saving\n"
           "  script       enter a map (default TestMap), run FILE of the script folders (content/scripts) on\n"
           "               an object ScriptDemo from its function main, raise each --event on the game's\n"
           "               event bus, then press each --click button, one a second, run S seconds of game\n"
           "               time in all (default 10) and print the log, notifications and the centre text\n"
           "  --event NAME a game event to raise (script); --click NAME a button to press (script)\n"
           "  --url URL    the address the script's demoUrl static holds (script)\n"
           "  export       load a scene and write its meshes (OBJ with MTL, or binary glTF)\n"
           "  --scene NAME the scene to export (e.g. DemoShapes, BrushRoom)\n"
           "  --out FILE   where to write; the extension picks the format\n"
           "  csg-room     build the CSG test room (5 x 10, four windows) and write it as OBJ and glTF\n"
           "  terrain-world  stream the noise terrain world to its first preparation, print its height map\n"
           "               and placed objects, write the tiles (default terrain_world.glb)\n"
           "  cave         grow an example cave script into tunnels and write them as OBJ and glTF\n"
           "  arena        build a test arena, the test track, a tile board or a board with holes (and\n"
           "               jumps) and write it as OBJ and glTF (defaults arena.obj, arena.glb)\n"
           "  house        build a generated house (default 10 x 10 or two-storey), print its rooms, holes\n"
           "               and portals, write it as OBJ and glTF (defaults house.obj, house.glb)\n"
           "  lod          bake the levels of detail of a content mesh and write them side by side as glTF\n"
           "               (default lod.glb)\n"
           "  --frames N   frames to run (default 10)\n"
           "  --dt S       seconds per frame (default 0.02)\n"
           "  --data DIR   folder for saves and preferences\n"
           "  --help       show this text\n";
}
