// A caller-owned buffer as the receiver of a many-hit query. The world offers every candidate hit;
// the buffer keeps one per user and, for ray queries, the nearest ones when they do not all fit,
// sorted nearest first. Nothing is allocated. Traits say how an element of the buffer is made from
// a world hit and which user and distance it has:
//   static T make(const WorldHit&); static const void* user(const T&); static float distance(const T&);
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryResult.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace engine {

template <class T, class Traits>
class SpanHitSink final : public HitSink {
public:
    /// bNearest: a ray query (keep the nearest, sort nearest first); else an overlap (keep the first found).
    SpanHitSink(std::span<T> out, bool bNearest) : out(out), bNearest(bNearest) {}

    void offer(const WorldHit& hit) override
    {
        const std::span<T> kept = out.first(count);
        auto same = std::find_if(kept.begin(), kept.end(), [&](const T& h) { return Traits::user(h) == hit.user; });
        if (same != kept.end()) {
            if (bNearest && hit.distance < Traits::distance(*same)) {
                *same = Traits::make(hit);
            }
            return;
        }
        if (count < out.size()) {
            out[count++] = Traits::make(hit);
            return;
        }
        // A user not kept and no room: the buffer is too small, whatever is kept.
        bOverflow = true;
        if (!bNearest || kept.empty()) {
            return;
        }
        auto farthest = std::max_element(kept.begin(), kept.end(), byDistance);
        if (hit.distance < Traits::distance(*farthest)) {
            *farthest = Traits::make(hit);
        }
    }

    /// Sorts a ray query's hits nearest first (ties in the order found) and reports.
    QueryResult finish()
    {
        if (bNearest) {
            std::stable_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count), byDistance);
        }
        return {bOverflow ? QueryStatus::BufferTooSmall : QueryStatus::Complete, static_cast<int>(count)};
    }

private:
    static bool byDistance(const T& a, const T& b) { return Traits::distance(a) < Traits::distance(b); }

    std::span<T> out;
    std::size_t count = 0;
    bool bNearest = false;
    bool bOverflow = false;
};

/// WorldHit buffers: the hit as it is.
struct WorldHitTraits {
    static WorldHit make(const WorldHit& h) { return h; }
    static const void* user(const WorldHit& h) { return h.user; }
    static float distance(const WorldHit& h) { return h.distance; }
};

} // namespace engine
