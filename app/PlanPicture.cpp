/*
 * Lays out fills, lines, markers and meshes as scene objects and renders the area they cover to a
 * PNG. Marks enter the scene on the mark layer the moment they are added, and widen the one shared
 * area that later frames the camera. Each of the two writers therefore needs an area first, and
 * refuses when there is none. A writer builds its own camera and hands it to a common last step,
 * which adds a sun if the scene has no light, renders, and removes camera and sun again. The marks
 * stay in the scene afterwards, so a second picture shows them too.
 */
#include "app/PlanPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace {

/// Room left around the area so marks on its edge stay whole. [Units: share of the larger side]
constexpr float MARGIN = 0.04f;
/// The camera looks down from this far above the area's top. [Units: m]
constexpr float CAMERA_LIFT = 50.0f;
/// Leaves white surfaces a little below full white where the sun meets them head on.
constexpr float SUN_INTENSITY = 0.75f;
/// Where the sun added for a picture stands: high in the south-west. [Units: degrees]
constexpr float SUN_PITCH = 55.0f;
constexpr float SUN_YAW = 30.0f;
/// Vertical field of view of the oblique pictures. [Units: degrees]
constexpr float OBLIQUE_FIELD_OF_VIEW = 40.0f;
/// Share of the distance at which the area's bounding sphere just fits the view: grounds are flat,
/// so closer still shows all of them.
constexpr float OBLIQUE_FIT = 0.75f;
const engine::Color BACKGROUND(0.12f, 0.12f, 0.14f, 1.0f);

} // namespace

engine::Color PlanPicture::palette(int index)
{
    static const std::array<engine::Color, 8> colors{
        engine::Color(0.90f, 0.60f, 0.30f, 1.0f), engine::Color(0.35f, 0.65f, 0.90f, 1.0f),
        engine::Color(0.55f, 0.85f, 0.45f, 1.0f), engine::Color(0.85f, 0.45f, 0.75f, 1.0f),
        engine::Color(0.95f, 0.85f, 0.35f, 1.0f), engine::Color(0.45f, 0.85f, 0.80f, 1.0f),
        engine::Color(0.75f, 0.55f, 0.95f, 1.0f), engine::Color(0.95f, 0.45f, 0.45f, 1.0f)};
    const auto n = static_cast<int>(colors.size());
    // The second modulo keeps negative indices in range: -1 % 8 is -1, plus 8 is 7, the last
    // colour; 8 gives 8 % 8 = 0, the first.
    return colors[static_cast<std::size_t>(((index % n) + n) % n)];
}

void PlanPicture::include(const engine::Vector3& point)
{
    include(engine::Bounds(point, engine::Vector3(0.0f, 0.0f, 0.0f)));
}

void PlanPicture::include(const engine::Bounds& box)
{
    // The first box replaces the area instead of joining it. The area starts as a zero box at the
    // origin, and joining that would stretch a picture of x 100 to 110 to x 0 to 110.
    if (bHasArea) {
        area.encapsulate(box);
    } else {
        area = box;
        bHasArea = true;
    }
}

bool PlanPicture::includeRenderers(const engine::GameObject& root)
{
    // Stays false when no renderer is found, and the area is then left as it was.
    bool bAny = false;
    for (const engine::MeshRenderer* renderer : root.getComponentsInChildren<engine::MeshRenderer>()) {
        include(renderer->bounds());
        bAny = true;
    }
    return bAny;
}

engine::GameObject* PlanPicture::markObject(const char* name) const
{
    engine::GameObject* object = engine::GameObject::create(name);
    object->setLayer(MARK_LAYER);
    return object;
}

// Each call makes a new material, so marks of different colours don't change one another; being
// unlit, a mark shows its colour whatever lights the scene has.
std::shared_ptr<engine::Material> PlanPicture::unlit(const engine::Color& color) const
{
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    material->setColor(color);
    return material;
}

// Uses only x and z of the two corners; their heights are ignored in favour of `y`. Two opposite
// corners are enough to widen the area.
void PlanPicture::fill(const engine::Vector3& low, const engine::Vector3& high, float y, const engine::Color& color)
{
    include(engine::Vector3(low.x, y, low.z));
    include(engine::Vector3(high.x, y, high.z));
    auto quad = std::make_shared<engine::Mesh>("PlanFill");
    quad->setVertices({{low.x, y, low.z}, {low.x, y, high.z}, {high.x, y, high.z}, {high.x, y, low.z}});
    // The corners run clockwise seen from above, so both triangles face up, towards the camera of
    // `write`. Listing them the other way round would turn the faces down.
    quad->setTriangles({0, 1, 2, 0, 2, 3});
    engine::GameObject* object = markObject("PlanFill");
    object->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(quad));
    object->addComponent<engine::MeshRenderer>()->setSharedMaterial(unlit(color));
}

void PlanPicture::line(std::vector<engine::Vector3> points, float width, const engine::Color& color, bool bLoop)
{
    for (const engine::Vector3& p : points) {
        include(p);
    }
    auto* renderer = markObject("PlanLine")->addComponent<engine::LineRenderer>();
    renderer->setPositions(std::move(points));
    renderer->startWidth = width;
    renderer->endWidth = width;
    renderer->startColor = color;
    renderer->endColor = color;
    renderer->loop = bLoop;
}

void PlanPicture::marker(const engine::Vector3& at, float size, const engine::Color& color)
{
    // Half a side each way in x and z, none in height: size 2 at (5, 1, 5) fills x 4 to 6 and z 4
    // to 6 at y = 1.
    const engine::Vector3 half(0.5f * size, 0.0f, 0.5f * size);
    fill(at - half, at + half, at.y, color);
}

void PlanPicture::mesh(std::shared_ptr<engine::Mesh> value)
{
    // The area is widened from the mesh's stored bounds, so they are brought up to date with its
    // vertices first. This changes the caller's mesh, which must not be null.
    value->recalculateBounds();
    include(value->bounds());
    engine::GameObject* object = markObject("PlanMesh");
    object->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(value));
    object->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::make_shared<engine::Material>("Standard"));
}

std::pair<int, int> PlanPicture::pictureSize(const engine::Bounds& area)
{
    // The floor of 1 mm keeps the divisions below from dividing by zero when the area is a point
    // or a straight line.
    const float sx = std::max(area.size().x, 1e-3f);
    const float sz = std::max(area.size().z, 1e-3f);
    if (sx >= sz) {
        // The shorter side keeps the area's proportions: 40 x 30 m gives 1024 * 30 / 40 = 768
        // pixels. A very thin area could round to 0, so at least one pixel is kept.
        return {LONG_SIDE, std::max(1, static_cast<int>(std::lround(static_cast<float>(LONG_SIDE) * sz / sx)))};
    }
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(LONG_SIDE) * sx / sz))), LONG_SIDE};
}

bool PlanPicture::write(const std::string& command, const std::filesystem::path& path, bool bMarksOnly) const
{
    if (!bHasArea) {
        std::cerr << command << ": nothing to draw in the picture " << path.string() << "\n";
        return false;
    }
    engine::Bounds framed = area;
    const float margin = MARGIN * std::max(area.size().x, area.size().z);
    // The margin is doubled because it is needed on both sides. An area of 100 x 50 m has a margin
    // of 4 m, is framed as 108 x 58 m and becomes 1024 x 550 pixels. The height stays as it was.
    framed.expand(engine::Vector3(2.0f * margin, 0.0f, 2.0f * margin));
    const auto [width, height] = pictureSize(framed);

    auto* camera = engine::GameObject::create("PlanCamera")->addComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the height of the view in metres, 29 for a framed depth of 58. The width follows from
    // the picture's proportions, so the pixel size has to come from the same framed box or the
    // edges would not match.
    camera->orthographicSize = 0.5f * framed.size().z;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = BACKGROUND;
    camera->transform().setPosition(engine::Vector3(framed.center.x, framed.max().y + CAMERA_LIFT, framed.center.z));
    camera->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f)); // down, north up
    camera->nearClipPlane = 0.1f;
    // Reaches past the lowest point: with an area 10 m high the camera is 60 m above the bottom
    // and sees 110 m down.
    camera->farClipPlane = framed.size().y + 2.0f * CAMERA_LIFT;
    if (bMarksOnly) {
        camera->cullingMask = 1 << MARK_LAYER;
    }
    return writeWith(*camera, command, path, width, height, "from above");
}

bool PlanPicture::writeOblique(const std::string& command, const std::filesystem::path& path, float pitch) const
{
    if (!bHasArea) {
        std::cerr << command << ": nothing to draw in the picture " << path.string() << "\n";
        return false;
    }
    const int width = LONG_SIDE;
    const int height = LONG_SIDE * 3 / 4;
    auto* camera = engine::GameObject::create("PlanCamera")->addComponent<engine::Camera>();
    camera->fieldOfView = OBLIQUE_FIELD_OF_VIEW;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = BACKGROUND;
    // Half the box's diagonal, the radius of the sphere around it; the floor keeps the distance
    // above zero when the area is a single point.
    const float radius = std::max(area.extents.magnitude(), 1e-3f);
    // A sphere of radius r just fits at r / sin(half the field of view). For r = 10 that is 10 /
    // sin(20°) = 29.2 m, and the fit share brings the camera in to 21.9 m.
    const float distance = OBLIQUE_FIT * radius / std::sin(0.5f * OBLIQUE_FIELD_OF_VIEW * engine::Mathf::Deg2Rad);
    const engine::Quaternion look = engine::Quaternion::euler(pitch, 0.0f, 0.0f);
    camera->transform().setRotation(look);
    // Steps back from the centre against the view direction. With no yaw that direction has no x
    // part, so a pitch between 0 and 90 puts the camera south of the centre and above it.
    camera->transform().setPosition(area.center - (look * engine::Vector3(0.0f, 0.0f, 1.0f)) * distance);
    // For r = 10 the planes lie at 1.9 and 41.9 m, around a sphere that spans 11.9 to 31.9 m. The
    // floor only matters for tiny areas, where the near plane would come too close to zero.
    camera->nearClipPlane = std::max(0.01f, distance - 2.0f * radius);
    camera->farClipPlane = distance + 2.0f * radius;
    return writeWith(*camera, command, path, width, height, "from the south");
}

bool PlanPicture::writeWith(engine::Camera& camera, const std::string& command, const std::filesystem::path& path,
                            int width, int height, const char* how) const
{
    // Remembers whether the sun was added here, so that a light of the scene is never destroyed.
    engine::GameObject* sun = nullptr;
    if (engine::GameObject::findObjectOfType<engine::Light>() == nullptr) {
        sun = engine::GameObject::create("PlanSun");
        auto* light = sun->addComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->intensity = SUN_INTENSITY;
        light->transform().setRotation(engine::Quaternion::euler(SUN_PITCH, SUN_YAW, 0.0f));
    }
    const bool bWritten = engine::OffscreenRenderer::writePng(camera, width, height, path);
    // Camera and sun go before the result is looked at, so a failed write leaves neither behind.
    // The caller must not use its camera after this call.
    engine::Object::destroy(&camera.gameObject());
    if (sun != nullptr) {
        engine::Object::destroy(sun);
    }
    if (!bWritten) {
        std::cerr << command << ": could not write the picture " << path.string() << "\n";
        return false;
    }
    std::cout << command << ": wrote " << path.string() << " (" << width << " x " << height << " pixels, " << how
              << ")\n";
    return true;
}
