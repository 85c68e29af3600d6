/*
 * Finds objects in a transform's subtree by name, walking it recursively. The exact search asks
 * the engine's lookup at each level before it descends. The four substring searches share two
 * walkers, one that returns at the first hit and one that gathers all hits. Null parents are
 * handled before a walker starts, so the walkers themselves expect a valid transform.
 */
#include "common/TransformDeepChildExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>

namespace {

// Changes only the bytes of A to Z, whatever the locale. Bytes of multi-byte UTF-8 characters lie
// outside that range and pass through unchanged.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const std::string& nameOf(engine::Transform* t)
{
    return t->gameObject().name();
}

// Looks at the name as written, not lower-cased, so Rock_LOD1 counts and rock_lod2 does not.
bool isLod(engine::Transform* t)
{
    return nameOf(t).find(TransformDeepChildExtension::LOD_MARK) != std::string::npos;
}

// Pre-order; lowerNeedle is already lower-cased.
engine::Transform* firstContaining(engine::Transform* t, const std::string& lowerNeedle, bool bSkipLods)
{
    // A skipped level-of-detail object does not end the walk; control goes on to its children.
    if (lowerAscii(nameOf(t)).find(lowerNeedle) != std::string::npos && !(bSkipLods && isLod(t)))
        return t;
    for (int i = 0; i < t->childCount(); ++i) {
        if (engine::Transform* hit = firstContaining(t->getChild(i), lowerNeedle, bSkipLods))
            return hit;
    }
    return nullptr;
}

void allContaining(engine::Transform* t, std::string_view needle, bool bSkipLods, std::vector<engine::Transform*>& out)
{
    // The object is added before its children are visited, which gives the list its parent-first
    // order.
    if (nameOf(t).find(needle) != std::string::npos && !(bSkipLods && isLod(t)))
        out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i)
        allContaining(t->getChild(i), needle, bSkipLods, out);
}

std::optional<std::vector<engine::Transform*>> collect(engine::Transform* parent, std::string_view needle,
                                                       bool bSkipLods)
{
    if (parent == nullptr)
        return std::nullopt;
    std::vector<engine::Transform*> found;
    allContaining(parent, needle, bSkipLods, found);
    if (found.empty())
        return std::nullopt;
    return found;
}

} // namespace

engine::Transform* TransformDeepChildExtension::FindDeepChild(engine::Transform* parent, std::string_view aName)
{
    if (parent == nullptr)
        return nullptr;
    // Only the direct children take precedence; below them the search goes branch by branch. With
    // children A and C, a match at A/x/N is returned before a shallower one at C/N.
    if (engine::Transform* direct = parent->find(std::string(aName)))
        return direct;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (engine::Transform* hit = FindDeepChild(parent->getChild(i), aName))
            return hit;
    }
    return nullptr;
}

engine::Transform* TransformDeepChildExtension::FindDeepChildNameContaining(engine::Transform* parent,
                                                                            std::string_view aName)
{
    // The needle is lower-cased once here, not again for each object visited.
    return parent == nullptr ? nullptr : firstContaining(parent, lowerAscii(aName), false);
}

engine::Transform* TransformDeepChildExtension::FindDeepChildNameContaining_NoLods(engine::Transform* parent,
                                                                                   std::string_view aName)
{
    return parent == nullptr ? nullptr : firstContaining(parent, lowerAscii(aName), true);
}

std::optional<std::vector<engine::Transform*>>
TransformDeepChildExtension::FindDeepChildrenNameContaining(engine::Transform* parent, std::string_view aName)
{
    return collect(parent, aName, false);
}

std::optional<std::vector<engine::Transform*>>
TransformDeepChildExtension::FindDeepChildrenNameContaining_NoLods(engine::Transform* parent, std::string_view aName)
{
    return collect(parent, aName, true);
}
