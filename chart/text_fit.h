#pragma once

#include <algorithm>

namespace qta {

// Where a text or a box `length` pixels long starts when centred on `centre` within the room
// from `low` to `high` (both inside): centred where it fits, moved inward where it would reach
// past an end of the room, at `low` where it is longer than the room. Texts placed so stay whole
// at the edges of the plot and of the picture instead of losing their outer glyphs to a clip.
inline int CentredStart(int centre, int length, int low, int high) {
  return std::max(std::min(centre - length / 2, high - length + 1), low);
}

}  // namespace qta
