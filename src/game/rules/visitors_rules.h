// The rules of the visitors: which row of the visitor table comes at her level.
#pragma once

#include <cstdint>

namespace rules {

// The row a visitor comes from, with one draw: ten rows a level, rows 0 to 10 at level 1, row
// 51 from level 6 on. Kept: the draw is made all the same from level 6 on, and the row keeps its
// low eight bits, so level 0 brings rows 247 to 255 or row 0.
std::uint8_t VisitorRow(std::uint8_t level);

}  // namespace rules
