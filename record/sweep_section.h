#pragma once

#include <cstddef>

#include "chart/series.h"
#include "viewer/viewer.h"

namespace qta {

class RecordText;

// A section of speed and acceleration pairs: the sweep before aging or the re-scan after it.
struct SweepSection {
  const char* start_marker;
  const char* end_marker;
  const char* note_name;  // names the section in the note of a faulty line
  Series Viewer::*series;
};

inline constexpr SweepSection kSweepBefore{"S1_S", "S1_E", "扫频数据", &Viewer::Series1};
inline constexpr SweepSection kSweepAfter{"S3_S", "S3_E", "复扫数据", &Viewer::Series3};

// Searches the section's start marker from line p and its end marker after it, adds its pairs to
// the section's series (x = speed, y = acceleration x 0.01) and notes each faulty pair. Leaves p
// on the end marker line, or on the line after it when the section holds an odd number of lines.
// Throws LoadMessage when a marker is missing.
void ReadSweepSection(Viewer& viewer, const RecordText& text, std::size_t& p,
                      const SweepSection& section);

}  // namespace qta
