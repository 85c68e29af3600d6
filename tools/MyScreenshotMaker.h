// The screenshot maker's size table and file names, and its captures: the main camera's view drawn
// off-screen and written as PNG under those names.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class DateTime;
}

enum class scrOr : std::int32_t { Portrait = 0, Landscape = 1 };

/// One screenshot size of the store pages.
struct scrDef {
    std::string name;
    int w = 0;                   ///< [Units: pixels]
    int h = 0;                   ///< [Units: pixels]
    scrOr or_ = scrOr::Portrait; ///< `or` itself is a reserved word here

    scrDef() = default;
    scrDef(int wi, int hi, scrOr nor, std::string nname) : name(std::move(nname)), w(wi), h(hi), or_(nor) {}
};

class MyScreenshotMaker : public engine::Component {
public:
    static constexpr const char* FOLDER = "screenshots/";

    ~MyScreenshotMaker() override;

    /// FOLDER + "screen_" + mode + "_" + orientation + "-" + d.name + width + "x" + height + "_" +
    /// local time "yyyy-MM-dd_HH-mm-ss" + ".png", relative to the working directory.
    static std::string ScreenShotName(const scrDef& d, int width, int height, const std::string& mode);
    /// The same at a given local time.
    static std::string ScreenShotName(const scrDef& d, int width, int height, const std::string& mode,
                                      const engine::DateTime& at);
    /// FOLDER + "screen_" + pre + "_" + width + "x" + height + "_" + time + ".png".
    static std::string ScreenShotNameSimple(int width, int height, const std::string& pre);
    static std::string ScreenShotNameSimple(int width, int height, const std::string& pre, const engine::DateTime& at);
    /// "Portrait" or "Landscape".
    static const char* orientationName(scrOr o);

    void TakeHiResShot() { takeHiResShot = true; }
    /// Stepwise: a frame later, one picture per size of the table, named by ScreenShotName with
    /// the active scene's name as the mode.
    engine::Routine TakeScreenshoot();
    /// Stepwise: a frame later, one picture at the screen's size, named by ScreenShotNameSimple
    /// with the active scene's name.
    engine::Routine TakeScreenshootSingle();
    /// Writes the main camera's view, w × h pixels (sides swapped when they disagree with `on`), as
    /// PNG at filePath, making its folder. False, and a logged warning or error, without a main
    /// camera or when it cannot be written.
    bool convertScreenshot(const std::string& filePath, int w, int h, scrOr on);

    const std::array<scrDef, 4>& getTypes() const { return types; }
    bool isHiResShotAsked() const { return takeHiResShot; }

private:
    std::array<scrDef, 4> types{
        scrDef(1242, 2208, scrOr::Portrait, "Phone_"), scrDef(2208, 1242, scrOr::Landscape, "Phone_"),
        scrDef(2048, 2732, scrOr::Portrait, "Tablet_"), scrDef(2732, 2048, scrOr::Landscape, "Tablet_")};
    bool takeHiResShot = false;
};
