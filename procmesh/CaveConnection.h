// A junction of two tunnels: the rectangular hole left in the parent's ring grid where a side
// tunnel branches off, and the parent's ring points along the hole's four borders, from which a
// separate mesh is stitched to the child's first meshed ring.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <vector>

class CaveGraphTunnel;

/// Frames [frameStart, frameStart + frameCount) by ring points [vertStart, vertEnd), the point
/// range wrapping round when vertEnd < vertStart.
class CaveHole {
public:
    int frameStart = 0;
    int frameCount = 0;
    int vertStart = 0;
    int vertEnd = 0;

    int frameEnd() const { return frameStart + frameCount; }
    void setFrameEnd(int value) { frameCount = value - frameStart; }
    /// frameStart = max(f1, 0), frameCount = f2 - frameStart + 1.
    void setFramesFromTo(int f1, int f2);
    void setVertsFromTo(int v1, int v2);
    /// Keeps the frames below max: frameCount shrinks to max - frameStart - 1 when they reach it,
    /// then frameStart drops to max - 1 when it is max or more.
    void capFrames(int max);
    bool isValid() const { return frameCount != 0; }
    /// Whether (frame, vert) lies in the hole; vertEnd itself counts only in a wrapping range.
    bool contains(int frame, int vert) const;
};

class CaveConnection {
public:
    std::shared_ptr<CaveGraphTunnel> parent; ///< the tunnel with the hole
    std::shared_ptr<CaveGraphTunnel> child;  ///< [opt] the tunnel branching off
    CaveHole hole;
    /// [2][ring point]: the parent's points at the hole's first (0) and end frame (1), filled for
    /// vertStart .. vertEnd walking up modulo the ring size.
    std::array<std::vector<engine::Vector3>, 2> vertical;
    /// [2][frame - frameStart]: the parent's point vertStart (0) and vertEnd (1) of each frame
    /// frameStart .. frameEnd.
    std::array<std::vector<engine::Vector3>, 2> horizontal;
    bool otherSide = false; ///< the hole lies on the +side half of the parent's ring
};
