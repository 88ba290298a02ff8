#pragma once

#include <optional>
#include <string>

#include "record/load_failure.h"
#include "record/summary.h"

namespace qta {

struct Viewer;

// The record file filter of the Open dialog.
inline constexpr char kOpenDialogFilter[] = "记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*";

// How a load ended: with the record on view and what its summary section holds, or with the
// failure the operator was told of.
struct LoadOutcome {
  std::optional<LoadFailure> failure;
  RecordSummary summary;

  bool Loaded() const { return !failure; }
};

// The Open command without its dialog, for a record named by path (the command line, a drop on
// the window, qta-cli): resets the view, reads the record, fills the curves, the stage table and
// the notes, shows the first stage and composes the summary. A failure returns to the reset look
// and is told in one message box.
LoadOutcome OpenRecordFile(Viewer& viewer, const std::string& path);

// The Open command: the reset look, then the dialog; a chosen file is loaded as OpenRecordFile
// loads it. Nothing when the dialog was cancelled.
std::optional<LoadOutcome> Button1Click(Viewer& viewer);

}  // namespace qta
