// Searches of an object's subtree by name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

/// The single-result searches compare names without case (ASCII letters only; other characters
/// must match exactly), the list searches with case. A null parent finds nothing.
class TransformDeepChildExtension {
public:
    /// The direct child found by the engine's child lookup by name (Transform::find); failing that,
    /// the first hit of this search in each child in order. So at every level the direct children are
    /// tried before any grandchild; parent itself is never a candidate. [opt] result
    static engine::Transform* FindDeepChild(engine::Transform* parent, std::string_view aName);
    /// Pre-order from parent itself: the first object whose name, lower-cased, contains aName lower-cased.
    static engine::Transform* FindDeepChildNameContaining(engine::Transform* parent, std::string_view aName);
    /// As FindDeepChildNameContaining, but never an object whose name contains "_LOD" (with case);
    /// the children of such an object are still searched.
    static engine::Transform* FindDeepChildNameContaining_NoLods(engine::Transform* parent, std::string_view aName);
    /// Every object of the subtree in pre-order (parent first) whose name contains aName, with case;
    /// none, not an empty list, when nothing matches.
    static std::optional<std::vector<engine::Transform*>> FindDeepChildrenNameContaining(engine::Transform* parent,
                                                                                         std::string_view aName);
    /// As FindDeepChildrenNameContaining, leaving out objects whose name contains "_LOD".
    static std::optional<std::vector<engine::Transform*>>
    FindDeepChildrenNameContaining_NoLods(engine::Transform* parent, std::string_view aName);

    /// Marks level-of-detail copies, which the _NoLods searches skip.
    static constexpr std::string_view LOD_MARK = "_LOD";
};
