#pragma once

#include "record/summary.h"

namespace qta {

class LoadProgress;
struct Viewer;

// The Open command's reading of the record named by File_Name into a viewer it has just reset:
// the header's sweep range, the sweep, the stages, the first stage on view, the re-scan, the
// summary's texts and markers, and the notes of faulty lines; returns what the summary section
// holds. It asks nothing of the desktop, so
// that it can run on a viewer of its own on another thread. Throws what the steps throw: LoadError,
// LineRangeError, RecordReadError, ConversionError, and LoadCancelled at a checkpoint of
// `progress` once the load has been cancelled.
RecordSummary ReadRecord(Viewer& viewer, LoadProgress& progress);

}  // namespace qta
