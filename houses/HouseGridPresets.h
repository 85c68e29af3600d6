// Ready-made house grids written as rows of characters, for demos, benchmarks and tests.
//   # Wall  . Empty  _ Outside  D Door  W Window  S StairsUp  L LowWall  H HighWall  n EmptyNoCeiling
// One block of rows per storey; row index is grid y, column grid x. Any other character is Wall.
#pragma once

#include "houses/HGridData.h"

#include <memory>
#include <string>
#include <vector>

/// Null, with a logged error, for no storeys or rows of unequal length.
std::shared_ptr<HGridData> houseGridFromRows(const std::vector<std::vector<std::string>>& storeys);
/// Two storeys and a roof storey on a 12 x 9 grid: an entrance door, windows on both storeys,
/// stairs in the ground floor room and two rooms joined by a door upstairs.
std::shared_ptr<HGridData> houseGridPresetTwoStorey();
/// A walled grid of w x h cells on every one of floors storeys, split into rooms of about 8 cells
/// with a door in every inner wall and windows in the outer wall (benchmark grids).
std::shared_ptr<HGridData> houseGridPresetBlocks(int w, int h, int floors);
