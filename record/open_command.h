#pragma once

namespace qta {

struct Viewer;

// The record file filter of the Open dialog.
inline constexpr char kOpenDialogFilter[] = "记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*";

// The Open command: asks for a record file, reads it, fills the curves, the stage table and the
// notes, shows the first stage and composes the summary. Every failure ends with one message box
// and the reset look.
void Button1Click(Viewer& viewer);

}  // namespace qta
