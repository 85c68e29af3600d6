#include "geometry/kernel/BrushSideMerging.h"

#include "geometry/kernel/Brush.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brush_merging {

namespace {

std::span<const engine::Vector2> coordsOf(const BrushSide& s)
{
    return s.externalTexCoords ? std::span<const engine::Vector2>(*s.externalTexCoords)
                               : std::span<const engine::Vector2>();
}

// b folded into a when their windings merge.
bool tryMerge(BrushSide& a, const BrushSide& b)
{
    std::optional<dWinding> w = a.winding->tryToMergeWith(*b.winding, a.plane, coordsOf(a), coordsOf(b));
    if (!w) {
        return false;
    }
    a.winding = std::move(w);
    if (a.savedTexCoordsDef) {
        Brush::calcSideTexCoordsForTexDef(a, *a.savedTexCoordsDef);
    }
    return true;
}

bool mergeFirstPair(BrushSideList& sides)
{
    for (std::size_t i = 0; i < sides.size(); ++i) {
        BrushSide& a = *sides[i];
        if (!a.winding) {
            continue;
        }
        for (std::size_t j = i + 1; j < sides.size(); ++j) {
            const BrushSide& b = *sides[j];
            if (!b.winding || !a.plane.comparePlaneTo(b.plane) || !tryMerge(a, b)) {
                continue;
            }
            sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(j));
            return true;
        }
    }
    return false;
}

bool holdsASideTwice(const BrushSideList& sides)
{
    std::unordered_set<const BrushSide*> seen;
    return std::any_of(sides.begin(), sides.end(),
                       [&seen](const BrushSidePtr& s) { return !seen.insert(s.get()).second; });
}

// For each side, the later sides on its plane (a.comparePlaneTo(b), a earlier), ascending. Planes
// compare equal only within COMPARE_DIST_EPSILON in distance, so a sort by distance bounds the search;
// a side whose distance is not finite compares with every side, as the plain scan does.
std::vector<std::vector<std::size_t>> laterCoplanar(const BrushSideList& sides, const std::vector<bool>& usable)
{
    const std::size_t n = sides.size();
    std::vector<std::vector<std::size_t>> later(n);
    std::vector<std::size_t> order;
    std::vector<std::size_t> odd;
    for (std::size_t i = 0; i < n; ++i) {
        if (usable[i]) {
            (std::isfinite(sides[i]->plane.dist) ? order : odd).push_back(i);
        }
    }
    std::sort(order.begin(), order.end(), [&sides](std::size_t a, std::size_t b) {
        return sides[a]->plane.dist < sides[b]->plane.dist || (sides[a]->plane.dist == sides[b]->plane.dist && a < b);
    });
    const auto consider = [&sides, &later](std::size_t a, std::size_t b) {
        const std::size_t lo = std::min(a, b);
        const std::size_t hi = std::max(a, b);
        if (sides[lo]->plane.comparePlaneTo(sides[hi]->plane)) {
            later[lo].push_back(hi);
        }
    };
    // Beyond the window the distance test fails whatever the rounding of the difference.
    const double window = dPlane::COMPARE_DIST_EPSILON * 2.0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double d = sides[order[k]]->plane.dist;
        for (std::size_t m = k + 1; m < order.size() && sides[order[m]]->plane.dist - d <= window; ++m) {
            consider(order[k], order[m]);
        }
        for (std::size_t o : odd) {
            consider(order[k], o);
        }
    }
    for (std::size_t k = 0; k < odd.size(); ++k) {
        for (std::size_t m = k + 1; m < odd.size(); ++m) {
            consider(odd[k], odd[m]);
        }
    }
    for (std::vector<std::size_t>& list : later) {
        std::sort(list.begin(), list.end());
    }
    return later;
}

} // namespace

std::size_t mergeByRescanning(BrushSideList& sides, std::size_t cap)
{
    std::size_t merges = 0;
    while (merges < cap && mergeFirstPair(sides)) {
        ++merges;
    }
    return merges;
}

std::size_t mergeIndexed(BrushSideList& sides, std::size_t cap)
{
    if (holdsASideTwice(sides)) {
        return mergeByRescanning(sides, cap);
    }
    const std::size_t n = sides.size();
    std::vector<bool> alive(n);
    for (std::size_t i = 0; i < n; ++i) {
        alive[i] = sides[i]->winding.has_value();
    }
    const std::vector<std::vector<std::size_t>> later = laterCoplanar(sides, alive);
    std::vector<std::vector<std::size_t>> earlier(n);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b : later[a]) {
            earlier[b].push_back(a);
        }
    }
    // A failed pair stays failed while neither side changes: the versions it failed at.
    std::vector<unsigned> version(n, 0);
    std::vector<std::vector<std::pair<unsigned, unsigned>>> failedAt(n);
    for (std::size_t a = 0; a < n; ++a) {
        failedAt[a].assign(later[a].size(), {~0u, ~0u});
    }
    const auto attempt = [&](std::size_t a, std::size_t k) {
        const std::size_t b = later[a][k];
        if (!alive[b]) {
            return false;
        }
        const std::pair<unsigned, unsigned> now{version[a], version[b]};
        if (failedAt[a][k] == now) {
            return false;
        }
        if (!tryMerge(*sides[a], *sides[b])) {
            failedAt[a][k] = now;
            return false;
        }
        alive[b] = false;
        ++version[a];
        return true;
    };

    // Every pair whose earlier side lies before `cursor` is known to fail. A merge changes only its
    // earlier side, so the next first pair is either one ending at that side (checked first, from the
    // front) or lies at or after it.
    std::size_t merges = 0;
    std::size_t cursor = 0;
    std::optional<std::size_t> changed;
    while (merges < cap) {
        bool bMerged = false;
        if (changed) {
            for (std::size_t a : earlier[*changed]) {
                if (!alive[a]) {
                    continue;
                }
                const auto& list = later[a];
                const auto k =
                    static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), *changed) - list.begin());
                if (attempt(a, k)) {
                    changed = a;
                    cursor = a;
                    bMerged = true;
                    break;
                }
            }
            if (bMerged) {
                ++merges;
                continue;
            }
            changed.reset();
        }
        for (; cursor < n && !bMerged; ++cursor) {
            if (!alive[cursor]) {
                continue;
            }
            for (std::size_t k = 0; k < later[cursor].size(); ++k) {
                if (attempt(cursor, k)) {
                    changed = cursor;
                    bMerged = true;
                    break;
                }
            }
            if (bMerged) {
                break;
            }
        }
        if (!bMerged) {
            break;
        }
        ++merges;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Sides without a winding never merge and keep their places.
        if (alive[i] || !sides[i]->winding) {
            sides[kept++] = std::move(sides[i]);
        }
    }
    sides.resize(kept);
    return merges;
}

} // namespace brush_merging
