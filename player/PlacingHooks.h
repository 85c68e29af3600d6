// What placing held objects needs of the world above the player: pegs, ropes and planks, the
// common templates' tints and rope material, traps and torches finished on placing, and the
// building system's callbacks. The world fills these while the program starts; unfilled, each
// safe call does nothing and answers "no", so previews only lose their tint and pegs never connect.
// Ropes are made by Hotbar::connectPegsInternal(pegA, pegB, bShowNotifs) with the pegs' objects,
// which calls setupRopeBetween; a saved rope is remade the same way with bShowNotifs false.
#pragma once

#include "common/Hook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "player/ArmsWorldHooks.h"

#include <memory>

namespace engine {
class Collider;
class Material;
} // namespace engine

struct PlacingHooks {
    // Pegs (the objects passed are the pegs' own objects).
    /// The object carries a peg.
    static inline Hook<bool(const engine::GameObject& go)> isPeg{"PlacingHooks::isPeg"};
    /// The peg may take one more rope now.
    static inline Hook<bool(engine::GameObject& peg)> pegCanConnectRopeNow{"PlacingHooks::pegCanConnectRopeNow"};
    /// Where a rope ties to the peg, in world space.
    static inline Hook<engine::Vector3(const engine::GameObject& peg)> pegConPos{"PlacingHooks::pegConPos"};
    /// A rope already runs between the two pegs.
    static inline Hook<bool(engine::GameObject& a, engine::GameObject& b)> pegHasRopeTo{"PlacingHooks::pegHasRopeTo"};

    // Ropes and planks.
    /// Adds a rope component to ropeObject and ties it between pegs a and b.
    static inline Hook<void(engine::GameObject& ropeObject, engine::GameObject& a, engine::GameObject& b)>
        setupRopeBetween{"PlacingHooks::setupRopeBetween"};
    /// The object of the rope on the collider's object or one of its parents; null when none.
    static inline Hook<engine::GameObject*(const engine::Collider& c)> findRopeInParent{
        "PlacingHooks::findRopeInParent"};
    /// Adds a plank component lying on the two ropes (their objects) to the placed plank.
    static inline Hook<void(engine::GameObject& plank, engine::GameObject& leftRope, engine::GameObject& rightRope)>
        addPlank{"PlacingHooks::addPlank"};

    // Hand visuals.
    /// The visual is a wall torch, which hangs farther out from the wall.
    static inline Hook<bool(const engine::GameObject& visual)> isWallTorch{"PlacingHooks::isWallTorch"};
    /// The object is a loose item lying in the world (a pick-up), which takes no peg.
    static inline Hook<bool(const engine::GameObject& go)> isLooseItem{"PlacingHooks::isLooseItem"};

    // The common templates; skipped when there are none.
    /// The common templates exist, so tints and the rope material are available.
    static inline Hook<bool()> hasCommonPrefabs{"PlacingHooks::hasCommonPrefabs"};
    static inline Hook<void(engine::GameObject& go, const engine::Color& c)> colorizeAllMaterials{
        "PlacingHooks::colorizeAllMaterials"};
    /// The material ropes are drawn with; null when missing.
    static inline Hook<std::shared_ptr<engine::Material>()> ropeMaterial{"PlacingHooks::ropeMaterial"};

    // The building system.
    /// Runs the scripts' callbacks of a build with the placed object.
    static inline Hook<void(engine::GameObject& placed)> callOnPlayerBuild{"PlacingHooks::callOnPlayerBuild"};

    static bool isPegSafe(const engine::GameObject& go) { return isPeg != nullptr && isPeg(go); }
    static bool pegCanConnectRopeNowSafe(engine::GameObject& peg)
    {
        return pegCanConnectRopeNow != nullptr && pegCanConnectRopeNow(peg);
    }
    /// The peg's own position when unfilled.
    static engine::Vector3 pegConPosSafe(const engine::GameObject& peg)
    {
        return pegConPos != nullptr ? pegConPos(peg) : peg.transform().position();
    }
    static bool pegHasRopeToSafe(engine::GameObject& a, engine::GameObject& b)
    {
        return pegHasRopeTo != nullptr && pegHasRopeTo(a, b);
    }
    static void setupRopeBetweenSafe(engine::GameObject& ropeObject, engine::GameObject& a, engine::GameObject& b)
    {
        if (setupRopeBetween != nullptr) {
            setupRopeBetween(ropeObject, a, b);
        }
    }
    static engine::GameObject* findRopeInParentSafe(const engine::Collider& c)
    {
        return findRopeInParent != nullptr ? findRopeInParent(c) : nullptr;
    }
    static void addPlankSafe(engine::GameObject& plank, engine::GameObject& leftRope, engine::GameObject& rightRope)
    {
        if (addPlank != nullptr) {
            addPlank(plank, leftRope, rightRope);
        }
    }
    static bool isWallTorchSafe(const engine::GameObject& visual)
    {
        return isWallTorch != nullptr && isWallTorch(visual);
    }
    static bool isLooseItemSafe(const engine::GameObject& go) { return isLooseItem != nullptr && isLooseItem(go); }
    static bool hasCommonPrefabsSafe() { return hasCommonPrefabs != nullptr && hasCommonPrefabs(); }
    /// Tints go when the common templates exist.
    static void colorizeSafe(engine::GameObject& go, const engine::Color& c)
    {
        if (hasCommonPrefabsSafe() && colorizeAllMaterials != nullptr) {
            colorizeAllMaterials(go, c);
        }
    }
    /// Takes the tint off through the arms' hook, which placing shares.
    static void decolorizeSafe(engine::GameObject& go) { ArmsWorldHooks::decolorizeAllMaterialsSafe(go); }
    static std::shared_ptr<engine::Material> ropeMaterialSafe()
    {
        return hasCommonPrefabsSafe() && ropeMaterial != nullptr ? ropeMaterial() : nullptr;
    }
    static void callOnPlayerBuildSafe(engine::GameObject& placed)
    {
        if (callOnPlayerBuild != nullptr) {
            callOnPlayerBuild(placed);
        }
    }
};
