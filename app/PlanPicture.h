// A picture from straight above of what a command built: flat fills, lines and markers laid out
// in the x-z plane (north, +z, up; east, +x, right), drawn over the scene's own meshes or alone,
// and written as PNG by the off-screen renderer.
#pragma once

#include "engine/math/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
} // namespace engine

class PlanPicture {
public:
    /// The layer of the marks, so a picture of marks only leaves the scene's meshes out.
    static constexpr int MARK_LAYER = 31;
    /// Pixels along the longer side of the picture.
    static constexpr int LONG_SIDE = 1024;

    /// A colour of a fixed palette that tells neighbours apart (index taken modulo its size).
    static engine::Color palette(int index);

    /// A flat rectangle over x and z from `low` to `high`, at the height `y` (higher covers lower).
    void fill(const engine::Vector3& low, const engine::Vector3& high, float y, const engine::Color& color);
    /// A polyline of constant width through `points` (their heights order it among the marks).
    void line(std::vector<engine::Vector3> points, float width, const engine::Color& color, bool bLoop = false);
    /// A square of side `size` centred on `at`.
    void marker(const engine::Vector3& at, float size, const engine::Color& color);
    /// A mesh of the caller's (world space), drawn lit with its vertex colours.
    void mesh(std::shared_ptr<engine::Mesh> value);

    /// Widens the pictured area to hold `box` (marks widen it themselves).
    void include(const engine::Bounds& box);
    /// Widens it to hold every mesh renderer under `root` (root included); false when there is none.
    bool includeRenderers(const engine::GameObject& root);
    /// The pictured area so far; a zero box before anything widened it.
    const engine::Bounds& extent() const { return area; }

    /// Draws the pictured area from above and writes it to `path`, LONG_SIDE pixels along the
    /// longer side. With `bMarksOnly` only the marks are drawn, otherwise the scene's meshes too;
    /// lit meshes are lit by the scene's lights, else by a sun added for the picture. False, with an error on stderr naming
    /// `command`, when nothing was marked or it cannot be written.
    bool write(const std::string& command, const std::filesystem::path& path, bool bMarksOnly) const;

    /// The scene's meshes seen from the south, looking down at `pitch` degrees onto the middle of
    /// the pictured area, far enough back that all of it shows; LONG_SIDE x 3/4 of it pixels.
    bool writeOblique(const std::string& command, const std::filesystem::path& path, float pitch) const;

    /// Width and height of the picture of `area`.
    static std::pair<int, int> pictureSize(const engine::Bounds& area);

private:
    void include(const engine::Vector3& point);
    /// Writes what `camera` sees, reports it and removes the camera (and the sun it may add).
    bool writeWith(engine::Camera& camera, const std::string& command, const std::filesystem::path& path, int width,
                   int height, const char* how) const;
    engine::GameObject* markObject(const char* name) const;
    std::shared_ptr<engine::Material> unlit(const engine::Color& color) const;

    engine::Bounds area;
    bool bHasArea = false;
};
