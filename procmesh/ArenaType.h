// The arena and track kinds of the test-geometry generators, by name. Nothing takes or stores one;
// the test arena's random preset number follows the order of the first seven.
#pragma once

#include <cstdint>

enum class ArenaType : std::int32_t {
    ARENA_ROUND,                          ///< generateArena_round
    ARENA_ROUND_WITH_HOLE,                ///< generateArena_roundWithHole
    ARENA_ROUND_WITH_HOLE_WITH_MARGIN,    ///< generateArena_roundWithHoleWithMargin
    ARENA_ROUND_WITH_ROUND_BAND,          ///< generateArena_roundWithRoundBand
    ARENA_ROUND_WITH_ROUND_BAND_AND_HOLE, ///< generateArena_roundWithRoundBandAndHole
    ARENA_ROUND_WITH_FLAT,                ///< generateArena_roundWithFlat
    ARENA_MULTIRING,                      ///< generateArena_mutiRings
    ARENA_ROUND_FAN2,                     ///< generateArena_fan2 with gaps
    ARENA_RECT,                           ///< generateArena_rect
    ARENA_TRIANGLE,                       ///< generateArena_triangle
    ARENA_ROUND_STAR,                     ///< generateArena_star
    ARENA_ROUND_FAN,                      ///< generateArena_fan
    ARENA_ROUND_FAN2_NOGAPS,              ///< generateArena_fan2 with gapInterval 0
    ARENA_QUADRAHOLES,                    ///< generateArena_quadraholes
    ARENA_QUADRAHOLESANDJUMPS,            ///< generateArena_quadraholesAndJumps
    TRACK_SINGLETRACK,                    ///< the single example track
    TRACK_MULTITRACK,                     ///< the four-lane example track
};
