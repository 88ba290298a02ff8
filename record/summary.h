#pragma once

#include <cstddef>

namespace qta {

class RecordText;
struct Viewer;

// The last step of the Open command: reads the summary section ("C_S" ... "C_E") searched from
// line p, writes the aging summary into Memo, places the resonance markers, fills the work area,
// sets the caption to the file's path and starts Time_Move. Returns true when the Open command
// succeeded; on a missing marker it has shown its message and reset the view, and returns false.
// A section of fewer than nine lines throws std::out_of_range for the Open command's failure path.
bool ReadSummary(Viewer& viewer, const RecordText& text, std::size_t p);

}  // namespace qta
