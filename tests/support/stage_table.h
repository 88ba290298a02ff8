#pragma once

#include <cstdint>
#include <vector>

#include "viewer/viewer.h"

namespace qta::test {

// A stage block as the loader stores it: time in minutes, speed in r/min, then pairs of a time
// value in units of 0.5 s and an acceleration value in hundredths of a G.
using StageBlock = std::vector<double>;

// The stage table as a load leaves it for these blocks, one after the other in Work_Data;
// Stage_Count is one more than the number of stages, as after a load.
inline void SetStageBlocks(Viewer& viewer, const std::vector<StageBlock>& blocks) {
  viewer.Stage_Count = static_cast<std::int32_t>(blocks.size()) + 1;
  std::int32_t pos = 0;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    viewer.Stage_Span[2 * k] = pos;
    for (const double value : blocks[k]) viewer.Work_Data[pos++] = value;
    viewer.Stage_Span[2 * k + 1] = pos;
  }
}

}  // namespace qta::test
