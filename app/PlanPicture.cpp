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
#include <iostream>

namespace {

/// Room left around the area so marks on its edge stay whole. [Units: share of the larger side]
constexpr float MARGIN = 0.04f;
/// The camera looks down from this far above the area's top. [Units: m]
constexpr float CAMERA_LIFT = 50.0f;
/// Leaves white surfaces a little below full white where the sun meets them head on.
constexpr float SUN_INTENSITY = 0.75f;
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
    return colors[static_cast<std::size_t>(((index % n) + n) % n)];
}

void PlanPicture::include(const engine::Vector3& point)
{
    include(engine::Bounds(point, engine::Vector3(0.0f, 0.0f, 0.0f)));
}

void PlanPicture::include(const engine::Bounds& box)
{
    if (bHasArea) {
        area.encapsulate(box);
    } else {
        area = box;
        bHasArea = true;
    }
}

bool PlanPicture::includeRenderers(const engine::GameObject& root)
{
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

std::shared_ptr<engine::Material> PlanPicture::unlit(const engine::Color& color) const
{
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    material->setColor(color);
    return material;
}

void PlanPicture::fill(const engine::Vector3& low, const engine::Vector3& high, float y, const engine::Color& color)
{
    include(engine::Vector3(low.x, y, low.z));
    include(engine::Vector3(high.x, y, high.z));
    auto quad = std::make_shared<engine::Mesh>("PlanFill");
    quad->setVertices({{low.x, y, low.z}, {low.x, y, high.z}, {high.x, y, high.z}, {high.x, y, low.z}});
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
    const engine::Vector3 half(0.5f * size, 0.0f, 0.5f * size);
    fill(at - half, at + half, at.y, color);
}

void PlanPicture::mesh(std::shared_ptr<engine::Mesh> value)
{
    value->recalculateBounds();
    include(value->bounds());
    engine::GameObject* object = markObject("PlanMesh");
    object->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(value));
    object->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::make_shared<engine::Material>("Standard"));
}

std::pair<int, int> PlanPicture::pictureSize(const engine::Bounds& area)
{
    const float sx = std::max(area.size().x, 1e-3f);
    const float sz = std::max(area.size().z, 1e-3f);
    if (sx >= sz) {
        return {LONG_SIDE, std::max(1, static_cast<int>(static_cast<float>(LONG_SIDE) * sz / sx + 0.5f))};
    }
    return {std::max(1, static_cast<int>(static_cast<float>(LONG_SIDE) * sx / sz + 0.5f)), LONG_SIDE};
}

bool PlanPicture::write(const std::string& command, const std::filesystem::path& path, bool bMarksOnly) const
{
    if (!bHasArea) {
        std::cerr << command << ": nothing to draw in the picture " << path.string() << "\n";
        return false;
    }
    engine::Bounds framed = area;
    const float margin = MARGIN * std::max(area.size().x, area.size().z);
    framed.expand(engine::Vector3(2.0f * margin, 0.0f, 2.0f * margin));
    const auto [width, height] = pictureSize(framed);

    auto* camera = engine::GameObject::create("PlanCamera")->addComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 0.5f * framed.size().z;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = BACKGROUND;
    camera->transform().setPosition(engine::Vector3(framed.center.x, framed.max().y + CAMERA_LIFT, framed.center.z));
    camera->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f)); // down, north up
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = framed.size().y + 2.0f * CAMERA_LIFT;
    if (bMarksOnly) {
        camera->cullingMask = 1 << MARK_LAYER;
    }
    if (engine::GameObject::findObjectOfType<engine::Light>() == nullptr) {
        auto* sun = engine::GameObject::create("PlanSun")->addComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        sun->intensity = SUN_INTENSITY;
        sun->transform().setRotation(engine::Quaternion::euler(60.0f, 30.0f, 0.0f));
    }
    const bool bWritten = engine::OffscreenRenderer::writePng(*camera, width, height, path);
    engine::Object::destroy(&camera->gameObject());
    if (!bWritten) {
        std::cerr << command << ": could not write the picture " << path.string() << "\n";
        return false;
    }
    std::cout << command << ": wrote " << path.string() << " (" << width << " x " << height << " pixels, from above)\n";
    return true;
}
