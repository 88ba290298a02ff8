/*
 * Pages the aging chart through a load's stages: the click handlers keep Stage_Now within 0 and
 * Stage_Count - 2, relabel the paging controls and redraw through ShowStage, which refills
 * Series20.
 */
#include "display/paging.h"

#include <cstdint>

#include "chart/chart_view.h"
#include "display/stage_view.h"
#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The index of the last stage; 64 bits, as a header may have left any 32-bit Stage_Count.
std::int64_t LastStage(const Viewer& v) { return std::int64_t{v.Stage_Count} - 2; }

}  // namespace

void ShowStage(Viewer& v) {
  const StageView stage = ViewOfStage(v, v.Stage_Now);
  // The readout belonged to the curve on view before.
  v.Panel_Mark2.visible = false;
  v.Series2_M.Clear();
  v.Series20.Clear();
  v.Work_Value = stage.time;
  // Work_Value holds the time in minutes here; the axis runs in seconds, so 30 minutes end it at
  // 1800.
  v.Chart_Work_0.bottom.SetMaximum(v.Work_Value * 60);
  HomeView(v.Chart_Work_0);
  v.Label_Time.text = "时效时间：" + RealText(v.Work_Value) + "分钟";
  v.Work_Value = stage.speed;
  v.Label_Sv.text = "时效转速：" + RealText(v.Work_Value) + " rpm";
  DrawStageCurve(stage, v.Series20);
  v.Work_Pos = stage.end;
}

void UpdatePagingCaptions(Viewer& v) {
  const std::int64_t s = v.Stage_Now;
  v.Label_n.text = IntText(s + 1);
  v.SpeedButton_Left.text = s == 0 ? "[ <<" : IntText(s) + " <<";
  // Captions count stages from 1: with Stage_Count 4, giving three stages, index 1 reads 2 between
  // "1 <<" and ">> 3", and index 2 ends with ">> ]".
  v.SpeedButton_Reft.text = s == LastStage(v) ? ">> ]" : ">> " + IntText(s + 2);
}

void ShowFirstStage(Viewer& v) {
  v.Stage_Now = 0;
  ShowStage(v);
  v.Label_Time.visible = true;
  v.Label_Sv.visible = true;
  // Below 3 the load has at most one stage, so there is nothing to page.
  if (v.Stage_Count < 3) {
    v.SpeedButton_Left.visible = false;
    v.SpeedButton_Reft.visible = false;
    v.Label_n.visible = false;
    return;
  }
  v.SpeedButton_Left.visible = true;
  v.SpeedButton_Reft.visible = true;
  UpdatePagingCaptions(v);
  v.Label_n.visible = true;
}

void SpeedButton_Left_0Click(Viewer& v) {
  if (v.Stage_Now < 1) return;
  --v.Stage_Now;
  UpdatePagingCaptions(v);
  ShowStage(v);
}

void Label2Click(Viewer& v) {
  if (v.Stage_Now >= LastStage(v)) return;
  ++v.Stage_Now;
  UpdatePagingCaptions(v);
  ShowStage(v);
}

}  // namespace qta
