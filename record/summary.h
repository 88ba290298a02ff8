#pragma once

#include <cstddef>

#include "viewer/record_summary.h"

namespace qta {

class RecordText;
struct Viewer;

// The last step of the Open command: reads the summary section ("C_S" ... "C_E") searched from
// line p, writes the aging summary into Memo, places the resonance markers, fills the work area,
// sets the caption to the file's path and starts Time_Move. Returns what the section holds.
// Throws LoadError for a missing marker, and LineRangeError for a section of fewer than nine
// lines.
RecordSummary ReadSummary(Viewer& viewer, const RecordText& text, std::size_t p);

// ReadSummary in its two halves: the reading of the section, which asks nothing of the desktop,
// and the completion (work area, caption, timer).
RecordSummary ComposeSummary(Viewer& viewer, const RecordText& text, std::size_t p);
void CompleteSummary(Viewer& viewer);

}  // namespace qta
