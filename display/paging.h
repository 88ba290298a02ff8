#pragma once

namespace qta {

struct Viewer;

// Shows stage Stage_Now in Chart_Work_0, Label_Time and Label_Sv; the readout of the stage shown
// before (its marker and panel) goes.
void ShowStage(Viewer& viewer);
// Sets the texts of Label_n, SpeedButton_Left and SpeedButton_Reft for the stage on view.
void UpdatePagingCaptions(Viewer& viewer);
// The first display of a load: stage 1 with its labels, and the paging labels for several stages.
void ShowFirstStage(Viewer& viewer);
// Previous stage (click on SpeedButton_Left) and next stage (click on SpeedButton_Reft).
void SpeedButton_Left_0Click(Viewer& viewer);
void Label2Click(Viewer& viewer);

}  // namespace qta
