// Fills the hooks through which the player's arms and placing code reach pots, standing torches,
// pegs, ropes and planks.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "player/ArmsWorldHooks.h"
#include "player/PlacingHooks.h"
#include "world/Peg.h"
#include "world/Plank.h"
#include "world/Pot.h"
#include "world/Rope.h"
#include "world/StandingTorch.h"

namespace {

// Each hook receives plain game objects and looks up the component on every call, so the calling
// code needs no knowledge of Pot or StandingTorch. An object lacking the component gets a neutral
// answer or no action.
void fillArmsHooks()
{
    ArmsWorldHooks::potIsEmpty = [](engine::GameObject& pot) {
        const Pot* p = pot.getComponent<Pot>();
        // An object that is not a pot answers false, the same as a full pot, so callers cannot
        // take it for a place to plant.
        return p != nullptr && p->isEmpty();
    };
    ArmsWorldHooks::potPlantPos = [](engine::GameObject& pot) {
        const Pot* p = pot.getComponent<Pot>();
        // Falls back to the object's own position, so the caller still gets a usable point in the
        // world.
        return p != nullptr ? p->getPlantPos() : pot.transform().position();
    };
    ArmsWorldHooks::potAttachPlant = [](engine::GameObject& pot, engine::GameObject& plant) {
        if (Pot* p = pot.getComponent<Pot>()) {
            p->attachPlant(plant);
        }
    };
    ArmsWorldHooks::placeStandingTorch = [](engine::GameObject& placed, FirstPersonArms& arms) {
        if (StandingTorch* torch = placed.getComponent<StandingTorch>()) {
            torch->onPlacedOnGroundByPlayer(&arms);
        }
    };
}

// Follows the pattern of fillArmsHooks. The query hooks leave the objects unchanged, while
// setupRopeBetween and addPlank may add a component to the object they are given.
void fillPlacingHooks()
{
    PlacingHooks::isPeg = [](const engine::GameObject& go) { return go.getComponent<Peg>() != nullptr; };
    PlacingHooks::pegCanConnectRopeNow = [](engine::GameObject& peg) {
        const Peg* p = peg.getComponent<Peg>();
        return p != nullptr && p->canConnectRopeToItNow();
    };
    PlacingHooks::pegConPos = [](const engine::GameObject& peg) {
        const Peg* p = peg.getComponent<Peg>();
        return p != nullptr ? p->getConPos() : peg.transform().position();
    };
    PlacingHooks::pegHasRopeTo = [](engine::GameObject& a, engine::GameObject& b) {
        const Peg* pa = a.getComponent<Peg>();
        const Peg* pb = b.getComponent<Peg>();
        // The question is put to the first peg alone, so a symmetric answer depends on a rope
        // being known to both of its pegs.
        return pa != nullptr && pb != nullptr && pa->hasRopeTo(*pb);
    };
    PlacingHooks::setupRopeBetween = [](engine::GameObject& ropeObject, engine::GameObject& a, engine::GameObject& b) {
        Peg* pa = a.getComponent<Peg>();
        Peg* pb = b.getComponent<Peg>();
        // Both pegs are checked before a Rope is looked up or added, so a failed call leaves
        // ropeObject unchanged.
        if (pa == nullptr || pb == nullptr) {
            return;
        }
        Rope* rope = ropeObject.getComponent<Rope>();
        // A Rope already on the object is reused; adding another would leave two on the same
        // object.
        if (rope == nullptr) {
            rope = engine::addComponentBy<"PlacingHooks::setupRopeBetween", Rope>(ropeObject);
        }
        rope->setupRopeBetween(*pa, *pb);
    };
    PlacingHooks::findRopeInParent = [](const engine::Collider& c) -> engine::GameObject* {
        // Searches upwards because a rope's colliders can sit on child objects, while the caller
        // wants the object that carries the Rope.
        const Rope* rope = c.gameObject().getComponentInParent<Rope>();
        return rope != nullptr ? &rope->gameObject() : nullptr;
    };
    PlacingHooks::addPlank = [](engine::GameObject& plank, engine::GameObject& leftRope,
                                engine::GameObject& rightRope) {
        Plank* p = plank.getComponent<Plank>();
        if (p == nullptr) {
            p = engine::addComponentBy<"PlacingHooks::addPlank", Plank>(plank);
        }
        // Each side is looked up separately, so an object without a Rope leaves that side empty.
        // The same rope object may be passed for both sides.
        p->leftRope = leftRope.getComponent<Rope>();
        p->rightRope = rightRope.getComponent<Rope>();
    };
    PlacingHooks::isWallTorch = [](const engine::GameObject& visual) {
        // Searches the children, since the Torch need not sit on the root of the visual. Finding
        // one is not enough: its torchType must also be the wall kind.
        const Torch* torch = visual.getComponentInChildren<Torch>(true);
        return torch != nullptr && torch->torchType == TorchType::WallTorch_Fire;
    };
}

// Initialising this constant is what runs the two fill functions, during static initialisation and
// without an explicit call. The value true carries no information.
const bool bHooked = [] {
    fillArmsHooks();
    fillPlacingHooks();
    return true;
}();

} // namespace
