#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

const std::vector<std::string> KNOWN_COMMANDS = {"run", "export"};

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
            if (!takeValue(args, i, value) || !parseFloat(value, line.dt) || line.dt <= 0.0f ||
                line.dt > CommandLine::MAX_DT) {
                return fail("--dt needs seconds above 0 and at most " + std::to_string(CommandLine::MAX_DT));
            }
        } else if (option == "--data") {
            if (!takeValue(args, i, value) || value.empty()) {
                return fail("--data needs a folder");
            }
            line.dataDir = value;
        } else if (option == "--scene" || option == "--out") {
            if (!takeValue(args, i, value) || value.empty()) {
                return fail(option + " needs a value");
            }
            (option == "--scene" ? line.scene : line.outPath) = value;
        } else {
            return fail("unknown option '" + option + "'");
        }
    }
    if (result.status == ParseStatus::Ok && line.command == "export" && (line.scene.empty() || line.outPath.empty())) {
        return fail("export needs --scene NAME and --out FILE");
    }
    return result;
}

std::string usageText()
{
    return "usage: vellamoor [run] [--frames N] [--dt S] [--data DIR] [--help]\n"
           "       vellamoor export --scene NAME --out FILE.obj|FILE.glb\n"
           "  run          step the demo scene headless (the default)\n"
           "  export       load a scene and write its meshes (OBJ with MTL, or binary glTF)\n"
           "  --scene NAME the scene to export (e.g. DemoShapes)\n"
           "  --out FILE   where to write; the extension picks the format\n"
           "  --frames N   frames to run (default 10)\n"
           "  --dt S       seconds per frame (default 0.02)\n"
           "  --data DIR   folder for saves and preferences\n"
           "  --help       show this text\n";
}
