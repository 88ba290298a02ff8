#pragma once

#include <cstddef>

#include "chart/series.h"
#include "record/load_note.h"
#include "viewer/viewer.h"

namespace qta {

class RecordText;

// A section of speed and acceleration pairs: the sweep before aging or the re-scan after it.
struct SweepSection {
  const char* start_marker;
  const char* end_marker;
  LoadNote::Kind faulty_line;  // the note of a faulty line
  Series Viewer::*series;
};

inline constexpr SweepSection kSweepBefore{"S1_S", "S1_E", LoadNote::Kind::SweepLine,
                                           &Viewer::Series1};
inline constexpr SweepSection kSweepAfter{"S3_S", "S3_E", LoadNote::Kind::RescanLine,
                                          &Viewer::Series3};

// Searches the section's start marker from line p and its end marker after it, adds its pairs to
// the section's series (x = speed, y = acceleration x 0.01) and notes each faulty pair. Leaves p
// on the end marker line, or on the line after it when the section holds an odd number of lines.
// Throws LoadError when a marker is missing.
void ReadSweepSection(Viewer& viewer, const RecordText& text, std::size_t& p,
                      const SweepSection& section);

}  // namespace qta
