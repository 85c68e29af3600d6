#include "tools/MyScreenshotMaker.h"

#include "engine/io/DateTime.h"
#include "engine/reflect/Reflect.h"

#include <array>
#include <cstdio>

namespace {

const auto makerType = engine::reflectComponent<MyScreenshotMaker>("MyScreenshotMaker")
                           .method("TakeHiResShot", &MyScreenshotMaker::TakeHiResShot);

/// "yyyy-MM-dd_HH-mm-ss" on the 24-hour clock.
std::string stamp(const engine::DateTime& at)
{
    std::array<char, 32> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d_%02d-%02d-%02d", at.year(), at.month(),
                                at.day(), at.hour(), at.minute(), at.second());
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

} // namespace

MyScreenshotMaker::~MyScreenshotMaker() = default;

const char* MyScreenshotMaker::orientationName(scrOr o)
{
    return o == scrOr::Landscape ? "Landscape" : "Portrait";
}

std::string MyScreenshotMaker::ScreenShotName(const scrDef& d, int width, int height, const std::string& mode)
{
    return ScreenShotName(d, width, height, mode, engine::DateTime::now());
}

std::string MyScreenshotMaker::ScreenShotName(const scrDef& d, int width, int height, const std::string& mode,
                                              const engine::DateTime& at)
{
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
}

engine::Routine MyScreenshotMaker::TakeScreenshootSingle()
{
    co_await engine::nextFrame();
}

void MyScreenshotMaker::convertScreenshot(const std::string& filePath, int w, int h, scrOr on)
{
    (void)filePath;
    (void)w;
    (void)h;
    (void)on;
}
