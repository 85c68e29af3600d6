/*
 * Sets, clips and tests the frame and ring-point ranges of a tunnel hole.
 */
#include "procmesh/CaveConnection.h"

#include <algorithm>

void CaveHole::setFramesFromTo(int f1, int f2)
{
    frameStart = std::max(f1, 0);
    frameCount = f2 - frameStart + 1;
}

void CaveHole::setVertsFromTo(int v1, int v2)
{
    vertStart = v1;
    vertEnd = v2;
}

void CaveHole::capFrames(int max)
{
    // With start 5, count 4 and max 8, the count becomes 2. This needs the old frameStart, so it
    // comes before the start is clipped.
    if (frameStart + frameCount >= max) {
        frameCount = max - frameStart - 1;
    }
    if (frameStart >= max) {
        frameStart = max - 1;
    }
}

bool CaveHole::contains(int frame, int vert) const
{
    if (frameCount <= 0 || frame < frameStart || frame >= frameStart + frameCount) {
        return false;
    }
    if (vertEnd < vertStart) {
        return vert >= vertStart || vert <= vertEnd;
    }
    return vert >= vertStart && vert < vertEnd;
}
