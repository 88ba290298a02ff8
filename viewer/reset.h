#pragma once

namespace qta {

struct Viewer;

// Returns the window to its empty look. It keeps File_Name, App_Dir, Stage_Now, Stage_Span,
// Work_Data, Work_Pos and Work_Value, which the next load overwrites.
void ResetView(Viewer& viewer);

// Every chart's view back home (a load, a reset).
void HomeViews(Viewer& viewer);

}  // namespace qta
