/*
 * Builds small named trees and checks which object each search returns, in what order and with
 * what regard to case. The fixture's root and child helpers create the objects, and only the roots
 * are recorded for TearDown. The single searches are compared by pointer, the list searches mostly
 * by their names in order.
 */
#include "common/TransformDeepChildExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using engine::GameObject;
using engine::Transform;
using Deep = TransformDeepChildExtension;
using ::testing::ElementsAre;

namespace {

// A small scene tree built by name; destroyed with the fixture.
class DeepChildTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (GameObject* root : roots)
            engine::Object::destroyImmediate(root);
    }
    Transform* root(const char* name)
    {
        roots.push_back(GameObject::create(name));
        return &roots.back()->transform();
    }
    static Transform* child(Transform* parent, const char* name)
    {
        return &GameObject::create(name, parent)->transform();
    }
    // value_or turns a missing result into an empty list, so a search without hits reads as no
    // names. The temporary vector is itself the loop's range and therefore lives until the loop
    // ends.
    static std::vector<std::string> names(const std::optional<std::vector<Transform*>>& found)
    {
        std::vector<std::string> out;
        for (Transform* t : found.value_or(std::vector<Transform*>{}))
            out.push_back(t->gameObject().name());
        return out;
    }

private:
    std::vector<GameObject*> roots;
};

} // namespace

TEST_F(DeepChildTest, FindDeepChildTriesDirectChildrenBeforeGrandchildren)
{
    // The root B holds A and another B, and A holds a B of its own with C and D below it. As A
    // comes first, a plain depth-first walk would meet nestedB before directB.
    Transform* parent = root("B");
    Transform* a = child(parent, "A");
    Transform* nestedB = child(a, "B");
    Transform* directB = child(parent, "B");
    Transform* deep = child(child(nestedB, "C"), "D");

    EXPECT_EQ(Deep::FindDeepChild(parent, "B"), directB);
    EXPECT_EQ(Deep::FindDeepChild(a, "B"), nestedB);
    EXPECT_EQ(Deep::FindDeepChild(parent, "D"), deep);
    EXPECT_EQ(Deep::FindDeepChild(deep, "D"), nullptr); // never itself
    // The exact search minds case, unlike the single searches for a part of a name.
    EXPECT_EQ(Deep::FindDeepChild(parent, "b"), nullptr);
    EXPECT_EQ(Deep::FindDeepChild(nullptr, "B"), nullptr);
}

TEST_F(DeepChildTest, SingleSearchIgnoresCaseListSearchDoesNot)
{
    Transform* forest = root("Forest");
    Transform* palm = child(forest, "PalmTREE_01");
    child(forest, "tree_02");

    // Forest does not contain the needle, so the first hit is PalmTREE_01, which was added before
    // tree_02.
    EXPECT_EQ(Deep::FindDeepChildNameContaining(forest, "tree"), palm);
    EXPECT_EQ(Deep::FindDeepChildNameContaining(forest, "FOREST"), forest); // starts with parent itself
    // With case, TREE is no match for tree, which leaves one name.
    EXPECT_THAT(names(Deep::FindDeepChildrenNameContaining(forest, "tree")), ElementsAre("tree_02"));
    EXPECT_EQ(Deep::FindDeepChildrenNameContaining(forest, "pine"), std::nullopt);
    EXPECT_EQ(Deep::FindDeepChildNameContaining(forest, "pine"), nullptr);
}

TEST_F(DeepChildTest, NoLodSearchesSkipLodObjectsButNotTheirChildren)
{
    Transform* rocks = root("Rocks");
    Transform* lod = child(rocks, "Rock_LOD1");
    Transform* collider = child(lod, "RockCollider");
    Transform* lowerLod = child(rocks, "rock_lod2"); // "_LOD" is matched with case

    EXPECT_EQ(Deep::FindDeepChildNameContaining(rocks, "rock"), rocks);
    EXPECT_EQ(Deep::FindDeepChildNameContaining(lod, "rock"), lod);
    // Rock_LOD1 matches but is skipped, and its child RockCollider is the next hit.
    EXPECT_EQ(Deep::FindDeepChildNameContaining_NoLods(lod, "rock"), collider);
    // Only the skipped object has LOD in its name here, so nothing remains.
    EXPECT_EQ(Deep::FindDeepChildNameContaining_NoLods(lod, "LOD"), nullptr);
    // Rock_LOD1 ends in 1 and does not match, while rock_lod2 matches and does not count as a
    // level-of-detail copy.
    EXPECT_EQ(Deep::FindDeepChildNameContaining_NoLods(rocks, "lod2"), lowerLod);

    // rock_lod2 is absent because its small r does not match Rock.
    EXPECT_THAT(names(Deep::FindDeepChildrenNameContaining(rocks, "Rock")),
                ElementsAre("Rocks", "Rock_LOD1", "RockCollider"));
    EXPECT_THAT(names(Deep::FindDeepChildrenNameContaining_NoLods(rocks, "Rock")),
                ElementsAre("Rocks", "RockCollider"));
    EXPECT_EQ(Deep::FindDeepChildrenNameContaining_NoLods(lod, "LOD1"), std::nullopt);
}
