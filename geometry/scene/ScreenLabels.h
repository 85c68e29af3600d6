// On-screen text labels of the developer scenes. Headless, a label is a child object named
// "Label" carrying a TextMesh, placed at its screen rectangle's corner, so tests read the text.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class CloneMap;
class Component;
class GameObject;
class TextMesh;
} // namespace engine

class ScreenLabels {
public:
    static constexpr const char* LABEL_NAME = "Label";
    /// The usual label: one line in a rectangle this size, one under the other. [Units: pixels]
    static constexpr float LABEL_WIDTH = 256.0f;
    static constexpr float LABEL_HEIGHT = 24.0f;

    /// The rectangle of line `row` of a plain label column at x 0.
    static engine::Rect rowRect(int row);

    /// Shows label `index` of owner's labels with `text` in `rect`; made under owner's object on
    /// first use, reused afterwards.
    void show(engine::Component& owner, std::size_t index, const engine::Rect& rect, const std::string& text);
    /// The label's text mesh, or null when it was never shown (or was destroyed).
    engine::TextMesh* label(std::size_t index) const;
    /// The texts of every live label, in index order.
    std::vector<std::string> texts() const;
    /// After a copy of the owner's object: the labels become the copied ones.
    void remap(const engine::CloneMap& map);

private:
    std::vector<engine::Ref<engine::GameObject>> objects;
};
