// Routes the world's harvesting notices to their texts in the notification log.
#include "gameflow/NotificationsWrapper.h"
#include "world/HarvestObjectBase.h"

namespace {

// Has the signature of the harvest hook, so it takes arguments that most notices ignore: count
// reaches only the hands' successes on rock and metal, and spawned only the three successes on
// trees.
void postNotice(HarvestNotice kind, const PlayerInventory* pi, const engine::GameObject* hit, int count,
                const PickUpItem* spawned)
{
    using N = NotificationsWrapper;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind; until it has a case here, it posts nothing.
    switch (kind) {
    case HarvestNotice::HandsHitRock_Success:
        N::onHandsHitRock_Success(pi, hit, count);
        break;
    case HarvestNotice::HandsHitMetal_Success:
        N::onHandsHitMetal_Success(pi, hit, count);
        break;
    case HarvestNotice::RockHitRock_NoResult:
        N::onRockHitRock_NoResult(pi, hit);
        break;
    case HarvestNotice::RockHitMetal_NoResult:
        N::onRockHitMetal_NoResult(pi, hit);
        break;
    case HarvestNotice::HandsHitRock:
        N::onHandsHitRock(pi, hit);
        break;
    case HarvestNotice::HandsHitMetal:
        N::onHandsHitMetal(pi, hit);
        break;
    case HarvestNotice::AxeHitRock_NoResult:
        N::onAxeHitRock_NoResult(pi, hit);
        break;
    case HarvestNotice::AxeHitMetal_NoResult:
        N::onAxeHitMetal_NoResult(pi, hit);
        break;
    case HarvestNotice::PickHitRock_NoResult:
        N::onPickHitRock_NoResult(pi, hit);
        break;
    case HarvestNotice::PickHitMetal_NoResult:
        N::onPickHitMetal_NoResult(pi, hit);
        break;
    case HarvestNotice::HandsHitTree_Success:
        N::onHandsHitTree_Success(pi, hit, spawned);
        break;
    case HarvestNotice::HandsHitTree:
        N::onHandsHitTree(pi, hit);
        break;
    case HarvestNotice::RockHitTree_Success:
        N::onRockHitTree_Success(pi, hit, spawned);
        break;
    case HarvestNotice::RockHitTree_NoResult:
        N::onRockHitTree_NoResult(pi, hit);
        break;
    case HarvestNotice::AxeHitTree_Success:
        N::onAxeHitTree_Success(pi, hit, spawned);
        break;
    case HarvestNotice::AxeHitTree_NoResult:
        N::onAxeHitTree_NoResult(pi, hit);
        break;
    case HarvestNotice::PickHitTree_NoResult:
        N::onPickHitTree_NoResult(pi, hit);
        break;
    }
}

// The value itself is not used: its initialiser fills the hook during static initialisation,
// without a call from elsewhere. As nothing refers to it, a linker may drop this object from a
// static library, which would leave the hook empty.
const bool bHooked = [] {
    HarvestHooks::notice = &postNotice;
    return true;
}();

} // namespace
