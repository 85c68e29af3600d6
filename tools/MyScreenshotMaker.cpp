/*
 * Captures the main camera's view into PNG files whose names carry the scene, the size and the
 * local time. The two routines wait a frame, build a name and hand it with the size to
 * convertScreenshot, which checks the camera, orientation and folder before drawing. Name building
 * is kept apart from drawing, and the overloads that take a time give the same name for the same
 * arguments.
 */
#include "tools/MyScreenshotMaker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DateTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The constant is not used by name; its initialiser does the registering. The registered string is
// separate from the C++ name, so renaming the method leaves the string as it is.
const auto makerType = engine::reflectComponent<MyScreenshotMaker>("MyScreenshotMaker")
                           .usedBy(engine::TypeUse::Editor)
                           .method("TakeHiResShot", &MyScreenshotMaker::TakeHiResShot);

/// "yyyy-MM-dd_HH-mm-ss" on the 24-hour clock.
std::string stamp(const engine::DateTime& at)
{
    // A four-digit year gives 19 characters and a terminator, within the 32 here. Zero padding
    // makes names that differ only in time sort chronologically, and hyphens stand in for colons,
    // which Windows file names cannot hold.
    std::array<char, 32> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d_%02d-%02d-%02d", at.year(), at.month(),
                                at.day(), at.hour(), at.minute(), at.second());
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

/// The mode part of the names: the scene being played.
std::string sceneMode()
{
    return engine::SceneManager::getActiveScene().name();
}

} // namespace

MyScreenshotMaker::~MyScreenshotMaker() = default;

const char* MyScreenshotMaker::orientationName(scrOr o)
{
    return o == scrOr::Landscape ? "Landscape" : "Portrait";
}

// Reads the clock at each call, so pictures of one batch may carry different seconds.
std::string MyScreenshotMaker::ScreenShotName(const scrDef& d, int width, int height, const std::string& mode)
{
    return ScreenShotName(d, width, height, mode, engine::DateTime::now());
}

std::string MyScreenshotMaker::ScreenShotName(const scrDef& d, int width, int height, const std::string& mode,
                                              const engine::DateTime& at)
{
    // d.name is joined to the width with no separator, so the table's names bring their own
    // underscore: "Phone_" at 1242 x 2208 in portrait gives "Portrait-Phone_1242x2208".
    return std::string(FOLDER) + "screen_" + mode + "_" + orientationName(d.or_) + "-" + d.name +
           std::to_string(width) + "x" + std::to_string(height) + "_" + stamp(at) + ".png";
}

std::string MyScreenshotMaker::ScreenShotNameSimple(int width, int height, const std::string& pre)
{
    return ScreenShotNameSimple(width, height, pre, engine::DateTime::now());
}

std::string MyScreenshotMaker::ScreenShotNameSimple(int width, int height, const std::string& pre,
                                                    const engine::DateTime& at)
{
    return std::string(FOLDER) + "screen_" + pre + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
           stamp(at) + ".png";
}

engine::Routine MyScreenshotMaker::TakeScreenshoot()
{
    co_await engine::nextFrame();
    // Read after the wait, so the name is that of the scene active when the pictures are taken.
    const std::string mode = sceneMode();
    for (const scrDef& d : types) {
        // The result is not checked, so a size that fails does not stop the later ones.
        convertScreenshot(ScreenShotName(d, d.w, d.h, mode), d.w, d.h, d.or_);
    }
}

engine::Routine MyScreenshotMaker::TakeScreenshootSingle()
{
    co_await engine::nextFrame();
    const int w = engine::Camera::screenWidth();
    const int h = engine::Camera::screenHeight();
    // A square screen counts as portrait, which convertScreenshot accepts without swapping.
    convertScreenshot(ScreenShotNameSimple(w, h, sceneMode()), w, h, w > h ? scrOr::Landscape : scrOr::Portrait);
}

bool MyScreenshotMaker::convertScreenshot(const std::string& filePath, int w, int h, scrOr on)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::warning("MyScreenshotMaker: no main camera, no screenshot " + filePath);
        return false;
    }
    // Portrait with 2208 x 1242 becomes 1242 x 2208. Equal sides are left out because swapping
    // them changes nothing. filePath is already built, so a swap does not alter the size written
    // in the name.
    if ((on == scrOr::Landscape) != (w > h) && w != h) {
        std::swap(w, h);
    }
    const std::filesystem::path path(filePath);
    std::error_code error;
    // A bare file name has no folder to make, and error then stays clear. A folder that already
    // exists is not an error either.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (error) {
        engine::Log::error("MyScreenshotMaker: cannot make the folder of " + filePath + ": " + error.message());
        return false;
    }
    if (!engine::OffscreenRenderer::writePng(*camera, w, h, path)) {
        return false;
    }
    engine::Log::info("MyScreenshotMaker: wrote " + filePath);
    return true;
}
