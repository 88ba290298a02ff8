/*
 * Drives the viewer's stage paging. After SetStageBlocks and ShowFirstStage, Label2Click moves one
 * stage on and SpeedButton_Left_0Click one stage back. Each move refreshes the paging texts, the
 * time and speed labels, the chart's axis and the Series20 curve. At either end, with one stage,
 * or with Stage_Count near INT_MIN, the clicks leave the checked texts and fields as they were.
 * ViewOfStage is checked separately against spans reaching outside Work_Data.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "display/paging.h"
#include "display/stage_view.h"
#include "tests/support/fake_shell.h"
#include "tests/support/stage_table.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// shell is declared before viewer, so it is constructed first; viewer's initializer takes it.
class Paging : public ::testing::Test {
 protected:
  std::vector<std::string> PagingTexts() const {
    return {viewer.SpeedButton_Left.text, viewer.Label_n.text, viewer.SpeedButton_Reft.text};
  }

  // The points are copied as {x, y} pairs so that a whole curve compares in one EXPECT_EQ. An
  // empty series gives an empty list.
  std::vector<std::vector<double>> Curve() const {
    std::vector<std::vector<double>> points;
    for (int i = 0; i < viewer.Series20.Count(); ++i) {
      points.push_back({viewer.Series20.X(i), viewer.Series20.Y(i)});
    }
    return points;
  }

  test::FakeShell shell;
  Viewer viewer{shell};
};

// Judging by the expected texts, each block starts with minutes and rpm, and the stages have
// three, one and no curve points.
const std::vector<test::StageBlock> kThreeStages{
    {20, 3000, 0, 150, 2, 152, 4, 149}, {10, 3200, 240, 135}, {2.5, 3100}};

TEST_F(Paging, EachStageShowsAtHome) {
  test::SetStageBlocks(viewer, kThreeStages);
  ShowFirstStage(viewer);
  // Zooming before each click shows that paging itself undoes the zoom. The back click runs after
  // the forward click has reached stage two, so it really pages.
  for (void (*page)(Viewer&) : {Label2Click, SpeedButton_Left_0Click}) {
    ZoomAboutCurves(viewer.Chart_Work_0, 0.5);
    page(viewer);
    EXPECT_FALSE(IsZoomed(viewer.Chart_Work_0));
  }
}

TEST_F(Paging, ThreeStagesTextsCurvesAndGuards) {
  test::SetStageBlocks(viewer, kThreeStages);
  ShowFirstStage(viewer);

  struct Step {
    void (*click)(Viewer&);
    std::vector<std::string> paging;
    const char* time;
    const char* speed;
    double axis_max;
    std::vector<std::vector<double>> curve;
  };
  const std::vector<double> p0{0, 1.5}, p1{1, 1.52}, p2{2, 1.49}, p3{120, 1.35};
  // The steps go forward to the third stage, click forward once more at the end with no effect,
  // come back to the first stage, and click back once more with no effect. axis_max is the minutes
  // times 60: 20 → 1200, 10 → 600, 2.5 → 150.
  const std::vector<Step> steps{
      {nullptr,
       {"[ <<", "1", ">> 2"},
       "时效时间：20分钟",
       "时效转速：3000 rpm",
       1200,
       {p0, p1, p2}},
      {Label2Click, {"1 <<", "2", ">> 3"}, "时效时间：10分钟", "时效转速：3200 rpm", 600, {p3}},
      {Label2Click, {"2 <<", "3", ">> ]"}, "时效时间：2.5分钟", "时效转速：3100 rpm", 150, {}},
      {Label2Click, {"2 <<", "3", ">> ]"}, "时效时间：2.5分钟", "时效转速：3100 rpm", 150, {}},
      {SpeedButton_Left_0Click,
       {"1 <<", "2", ">> 3"},
       "时效时间：10分钟",
       "时效转速：3200 rpm",
       600,
       {p3}},
      {SpeedButton_Left_0Click,
       {"[ <<", "1", ">> 2"},
       "时效时间：20分钟",
       "时效转速：3000 rpm",
       1200,
       {p0, p1, p2}},
      {SpeedButton_Left_0Click,
       {"[ <<", "1", ">> 2"},
       "时效时间：20分钟",
       "时效转速：3000 rpm",
       1200,
       {p0, p1, p2}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.click) step.click(viewer);
    EXPECT_EQ(PagingTexts(), step.paging) << "step " << i;
    EXPECT_EQ(viewer.Label_Time.text, step.time) << "step " << i;
    EXPECT_EQ(viewer.Label_Sv.text, step.speed) << "step " << i;
    EXPECT_EQ(viewer.Chart_Work_0.bottom.Maximum(), step.axis_max) << "step " << i;
    EXPECT_EQ(Curve(), step.curve) << "step " << i;
  }
  EXPECT_TRUE(viewer.Label_n.visible && viewer.SpeedButton_Left.visible &&
              viewer.SpeedButton_Reft.visible && viewer.Label_Time.visible &&
              viewer.Label_Sv.visible);
}

TEST_F(Paging, ShowStageLeavesWorkPosAfterTheLastPairAndWorkValueOnTheSpeed) {
  test::SetStageBlocks(viewer, kThreeStages);
  // Stage_Now counts from zero, so 1 shows the second stage, whose speed is 3200.
  viewer.Stage_Now = 1;
  ShowStage(viewer);
  EXPECT_EQ(viewer.Work_Pos, 12);
  EXPECT_EQ(viewer.Work_Value, 3200);
  EXPECT_EQ(viewer.Series20.PointColor(0), clWindowText);
}

// The readout belongs to the stage it was read on: paging either way takes its panel and marker
// away (stage 2 must not show stage 1's values over its own curve).
TEST_F(Paging, PagingClearsTheStagesReadout) {
  test::SetStageBlocks(viewer, kThreeStages);
  ShowFirstStage(viewer);
  for (void (*click)(Viewer&) : {Label2Click, SpeedButton_Left_0Click}) {
    // The readout is set up again before each click, so both directions start from the same state.
    viewer.Panel_Mark2.visible = true;
    viewer.Panel_Mark2.x_text.text = "1";
    viewer.Series2_M.Add(1, 2, {}, clYellow);
    viewer.Panel_Mark1.visible = true;  // another chart's readout stays
    click(viewer);
    EXPECT_FALSE(viewer.Panel_Mark2.visible);
    EXPECT_EQ(viewer.Series2_M.Count(), 0);
    EXPECT_TRUE(viewer.Panel_Mark1.visible);
  }
}

// A guarded click changes nothing: no text, no curve, no state.
TEST_F(Paging, GuardedClicksChangeNothing) {
  test::SetStageBlocks(viewer, kThreeStages);
  ShowFirstStage(viewer);
  viewer.Label_n.text = "marked";
  // These values are ones no paging would produce, so any change made by a guarded click shows.
  viewer.Work_Pos = -7;
  SpeedButton_Left_0Click(viewer);
  EXPECT_EQ(viewer.Label_n.text, "marked");
  EXPECT_EQ(viewer.Work_Pos, -7);
  EXPECT_EQ(viewer.Stage_Now, 0);

  // Stage 2 is the last of three, so the forward click is guarded here.
  viewer.Stage_Now = 2;
  Label2Click(viewer);
  EXPECT_EQ(viewer.Label_n.text, "marked");
  EXPECT_EQ(viewer.Work_Pos, -7);
  EXPECT_EQ(viewer.Stage_Now, 2);
}

TEST_F(Paging, OneStageHidesThePagingLabelsAndRejectsClicks) {
  test::SetStageBlocks(viewer, {{15, 3200, 0, 150}});
  ShowFirstStage(viewer);
  EXPECT_TRUE(viewer.Label_Time.visible && viewer.Label_Sv.visible);
  EXPECT_FALSE(viewer.Label_n.visible || viewer.SpeedButton_Left.visible ||
               viewer.SpeedButton_Reft.visible);
  Label2Click(viewer);
  SpeedButton_Left_0Click(viewer);
  EXPECT_EQ(viewer.Stage_Now, 0);
  EXPECT_EQ(viewer.Label_Time.text, "时效时间：15分钟");
}

// A header's lowest stage count leaves Stage_Count near the 32-bit minimum; the guard must not
// overflow.
TEST_F(Paging, LowestStageCountKeepsStageOne) {
  viewer.Stage_Count = INT_MIN + 1;
  ShowFirstStage(viewer);
  Label2Click(viewer);
  EXPECT_EQ(viewer.Stage_Now, 0);
  EXPECT_FALSE(viewer.Label_n.visible);
}

// Stage views never read outside Work_Data, whatever the stage table holds.
TEST_F(Paging, StageViewStaysInsideTheStore) {
  viewer.Work_Data[kWorkCapacity - 4] = 10;
  viewer.Work_Data[kWorkCapacity - 3] = 3000;
  // Stage_Span holds a start and an end for each stage. Stage 0 runs from four slots before the
  // end of Work_Data to INT_MAX, stage 2 runs from 100 back to 2, and the five pairs end the
  // table.
  viewer.Stage_Span = {kWorkCapacity - 4, INT_MAX, -5, 3, 100, 2, 0, 0, 0, 0};
  const StageView clipped = ViewOfStage(viewer, 0);
  EXPECT_EQ(clipped.time, 10);
  EXPECT_EQ(clipped.points.size(), 1u);
  // The end is clipped to kWorkCapacity. After the time and speed, one pair is left, which gives
  // one point.
  EXPECT_EQ(clipped.end, kWorkCapacity);
  EXPECT_EQ(ViewOfStage(viewer, 2).points.size(), 0u);  // end before start: empty
  EXPECT_EQ(ViewOfStage(viewer, 2).time, 0);
  EXPECT_EQ(ViewOfStage(viewer, 5).time, 0);  // beyond the stage table
}

}  // namespace
}  // namespace qta
