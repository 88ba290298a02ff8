#pragma once

#include <optional>
#include <string>

#include "record/load_outcome.h"
#include "record/prepared_load.h"

namespace qta {

struct Viewer;

// The record file filter of the Open dialog.
inline constexpr char kOpenDialogFilter[] = "记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*";

// The Open command without its dialog, for a record named by path (the command line, a drop on
// the window, qta-cli): resets the view, reads the record, fills the curves, the stage table and
// the notes, shows the first stage and composes the summary. A failure returns to the reset look
// and is told in one message box.
LoadOutcome OpenRecordFile(Viewer& viewer, const std::string& path);

// The Open command: the reset look, then the dialog; a chosen file is loaded as OpenRecordFile
// loads it. Nothing when the dialog was cancelled.
std::optional<LoadOutcome> Button1Click(Viewer& viewer);

// The two commands above in their three steps, for a window that reads the record on another
// thread while it keeps painting. The first step, on the viewer's thread, resets the view, shows
// the dialog (Button1) and names the file: nothing when the dialog was cancelled. The reading
// (PreparedLoad::Read) runs on any thread. The last step, on the viewer's thread, puts the record
// on view, or tells the failure in its message box and resets the view. A prepared load dropped
// instead (the operator cancelled it) leaves the view reset, as a cancelled dialog does.
std::optional<PreparedLoad> BeginButton1Click(Viewer& viewer);
PreparedLoad BeginOpenRecordFile(Viewer& viewer, const std::string& path);
LoadOutcome FinishLoad(Viewer& viewer, PreparedLoad load);

}  // namespace qta
