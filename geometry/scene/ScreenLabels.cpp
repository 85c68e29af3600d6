/*
 * Keeps one child text object per label index, created when first shown and only moved and
 * rewritten later. The slot in objects is the label's index, and a slot can be empty, so the
 * readers go through label(), which answers null for it.
 */
#include "geometry/scene/ScreenLabels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

engine::Rect ScreenLabels::rowRect(int row)
{
    return {0.0f, LABEL_HEIGHT * static_cast<float>(row), LABEL_WIDTH, LABEL_HEIGHT};
}

void ScreenLabels::show(engine::Component& owner, std::size_t index, const engine::Rect& rect, const std::string& text)
{
    // The list only grows; showing index 3 first leaves slots 0 to 2 empty.
    if (objects.size() <= index) {
        objects.resize(index + 1);
    }
    engine::GameObject* go = objects[index].get();
    // Also true once a label was destroyed, which makes a new one in the same slot.
    if (go == nullptr) {
        go = engine::GameObject::create(LABEL_NAME, &owner.transform());
        go->addComponent<engine::TextMesh>();
        objects[index] = go;
    }
    // Only the rectangle's corner is used.
    go->transform().setLocalPosition({rect.x, rect.y, 0.0f});
    go->getComponent<engine::TextMesh>()->text = text;
}

engine::TextMesh* ScreenLabels::label(std::size_t index) const
{
    if (index >= objects.size() || objects[index].get() == nullptr) {
        return nullptr;
    }
    return objects[index]->getComponent<engine::TextMesh>();
}

std::vector<std::string> ScreenLabels::texts() const
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (const engine::TextMesh* t = label(i)) {
            out.push_back(t->text);
        }
    }
    return out;
}

void ScreenLabels::remap(const engine::CloneMap& map)
{
    for (engine::Ref<engine::GameObject>& ref : objects) {
        ref = map.map(ref);
    }
}
