/*
 * Returns the viewer to its empty look: clears the curve and marker series, resets the axes to
 * their load ranges and homes each chart, hides the marker panels, stage labels and notes, and
 * clears the summary, memo and notes counters.
 */
#include "viewer/reset.h"

#include "chart/chart_view.h"
#include "viewer/viewer.h"

namespace qta {

void HomeViews(Viewer& v) {
  // Homes Chart_Scan, Chart_Work_0 and Chart_Check in turn.
  for (Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) HomeView(*chart);
}

void ResetView(Viewer& v) {
  v.Series1.Clear();
  v.Series20.Clear();
  v.Series3.Clear();
  v.Stage_Count = 0;
  // Every minimum goes to 0 before any maximum is set, so no step is refused whatever range the
  // previous file left.
  v.Chart_Scan.bottom.SetMinimum(0);
  v.Chart_Work_0.bottom.SetMinimum(0);
  v.Chart_Check.bottom.SetMinimum(0);
  v.Chart_Scan.bottom.SetMaximum(8000);
  v.Chart_Work_0.bottom.SetMaximum(1500);
  v.Chart_Check.bottom.SetMaximum(8000);
  // Minimums rise to 2000 only once the maximum of 8000 is in place, leaving both speed charts at
  // 2000 to 8000, as the constructor sets them.
  v.Chart_Scan.bottom.SetMinimum(2000);
  v.Chart_Check.bottom.SetMinimum(2000);
  HomeViews(v);
  v.Panel_Mark1.visible = false;
  v.Series1_M.Clear();
  v.Panel_Mark2.visible = false;
  v.Series2_M.Clear();
  v.Panel_Mark3.visible = false;
  v.Series3_M.Clear();
  v.Series1_MK.Clear();
  v.Series3_MK.Clear();
  v.Memo.Clear();
  v.Memo.Append("时效小结：");
  v.Summary = {};
  v.Caption = kViewerTitle;
  v.Memo_Notes.Clear();
  v.Notes_Unlisted = 0;
  v.Lines_Ignored = 0;
  v.Lines_Ignored_First.clear();
  v.Image_Notes.visible = false;
  v.Panel_Notes.visible = false;
  v.Move_Ready = 0;
  v.Time_Move.enabled = false;
  v.Time_Move.interval_ms = 1000;
  v.Label_Sv.visible = false;
  v.Label_Time.visible = false;
  v.Label_n.visible = false;
  v.SpeedButton_Left.visible = false;
  v.SpeedButton_Reft.visible = false;
}

}  // namespace qta
