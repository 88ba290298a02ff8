#include <gtest/gtest.h>

#include <utility>

#include "app/form/layout.h"

namespace qta {
namespace {

// A window created at the designed size (or another): the panes' and then the labels' creation
// rule.
FormGeometry Created(int width = kDesignedClientWidth, int height = kDesignedClientHeight) {
  FormGeometry g;
  g.client_width = width;
  g.client_height = height;
  CreatePanes(g);
  PlaceLabelsAtCreation(g);
  return g;
}

TEST(Layout, CreationRuleOnTheDesignedWindow) {
  const FormGeometry g = Created();
  EXPECT_EQ(g.Panel2, (Box{0, 0, 670, 41}));
  EXPECT_EQ(g.Panel_0, (Box{0, 41, 670, 411}));
  EXPECT_EQ(g.Panel_L, (Box{1, 1, 333, 409}));
  EXPECT_EQ(g.Splitter1, (Box{334, 1, 2, 409}));
  EXPECT_EQ(g.Panel_R, (Box{336, 1, 333, 409}));
  EXPECT_EQ(g.Panel_LTop, (Box{1, 1, 331, 202}));
  EXPECT_EQ(g.Panel_RTop, (Box{1, 1, 331, 202}));
  EXPECT_EQ(g.Splitter3, (Box{1, 203, 331, 2}));
  EXPECT_EQ(g.Panel_RBottom, (Box{1, 205, 331, 203}));
  EXPECT_EQ(g.Chart_Work_0, (Box{1, 1, 329, 200}));
  EXPECT_EQ(g.Memo, (Box{1, 1, 329, 201}));
  EXPECT_EQ(g.Panel_Notes.width, 0);

  EXPECT_EQ(g.labels.SpeedButton_Left, (Place{50, 177}));
  EXPECT_EQ(g.labels.SpeedButton_Reft, (Place{250, 177}));
  EXPECT_EQ(g.labels.Label_Sv, (Place{32, 26}));
  EXPECT_EQ(g.labels.Label_Time, (Place{32, 51}));
  EXPECT_EQ(g.labels.Label_n, (Place{4, 6}));  // keeps its form position
}

TEST(Layout, HalvesAreTruncated) {
  struct Case {
    int client_width;
    int client_height;
    int panel_l_width;
    int panel_ltop_height;
  };
  for (const Case c : {Case{670, 452, 333, 202}, Case{671, 453, 333, 203}, Case{672, 454, 334, 203},
                       Case{673, 455, 334, 204}}) {
    const FormGeometry g = Created(c.client_width, c.client_height);
    EXPECT_EQ(g.Panel_L.width, c.panel_l_width) << c.client_width;
    EXPECT_EQ(g.Panel_LTop.height, c.panel_ltop_height) << c.client_height;
    EXPECT_EQ(g.Panel_RTop.height, c.panel_ltop_height) << c.client_height;
  }
}

TEST(Layout, ResizeRuleMovesTheLabelsAtTheFirstResize) {
  FormGeometry g = Created();
  FormCanResize(g);
  EXPECT_EQ(g.Panel_L.width, 333);
  EXPECT_EQ(g.Panel_RTop.height, 202);
  EXPECT_EQ(g.labels.SpeedButton_Left, (Place{40, 175}));   // 10 left, 2 up
  EXPECT_EQ(g.labels.SpeedButton_Reft, (Place{300, 175}));  // 50 right, 2 up
  EXPECT_EQ(g.labels.Label_Sv, (Place{56, 36}));
  EXPECT_EQ(g.labels.Label_Time, (Place{56, 56}));
  EXPECT_EQ(g.labels.Label_n, (Place{248, 171}));
}

TEST(Layout, ResizeRulePlacesTheLabelsByPanelRTopWidthBeforeDocking) {
  // Panes docked for a window grown to 1280 x 800, Panel_L still at its old width: the rule gives
  // halves of the new size but places the labels by Panel_RTop's entry width of 941.
  FormGeometry g = Created();
  g.client_width = 1280;
  g.client_height = 800;
  DockPanes(g);
  ASSERT_EQ(g.Panel_RTop.width, 941);
  FormCanResize(g);
  EXPECT_EQ(g.Panel_L.width, 638);
  EXPECT_EQ(g.Panel_RTop.height, 376);
  EXPECT_EQ(g.labels.SpeedButton_Left, (Place{345, 349}));
  EXPECT_EQ(g.labels.Label_n, (Place{553, 345}));
}

TEST(Layout, EveryResizeGivesHalvesOfTheSizeTaken) {
  struct Case {
    int width;
    int height;
    int panel_l_width;
    int top_height;  // Panel_LTop and Panel_RTop
    int panel_rtop_width;
    Place speed_left;
  };
  // Maximising, restoring and the steps of a border drag, in this order on one window.
  const Case cases[] = {
      {1280, 800, 638, 376, 636, {193, 349}},
      {670, 452, 333, 202, 331, {40, 175}},
      {700, 500, 348, 226, 346, {48, 199}},
      {701, 501, 348, 227, 347, {48, 200}},
  };
  FormGeometry g = Created();
  for (const Case& c : cases) {
    ResizeTo(g, c.width, c.height);
    EXPECT_EQ(g.Panel_L.width, c.panel_l_width) << c.width;
    EXPECT_EQ(g.Panel_LTop.height, c.top_height) << c.width;
    EXPECT_EQ(g.Panel_RTop.height, c.top_height) << c.width;
    EXPECT_EQ(g.Panel_RTop.width, c.panel_rtop_width) << c.width;
    EXPECT_EQ(g.labels.SpeedButton_Left, c.speed_left) << c.width;
    EXPECT_EQ(g.Panel_R.left + g.Panel_R.width, g.Panel_0.width - 1) << c.width;
  }
}

// The notes panel takes its width from the right column without resizing the panes, and the
// paging labels follow the narrowed chart so that they stay on it.
TEST(Layout, NotesPanelNarrowsTheRightColumnAndKeepsThePagingLabelsOnTheChart) {
  FormGeometry g = Created();
  ResizeTo(g, 1280, 800);
  const FormGeometry before = g;

  ShowNotesPanel(g, true, kNotesWidth);
  EXPECT_EQ(g.Panel_R.width, before.Panel_R.width - kNotesWidth);
  EXPECT_EQ(g.Panel_L, before.Panel_L);
  EXPECT_EQ(g.Panel_RTop.height, before.Panel_RTop.height);
  const int chart_width = g.Chart_Work_0.width;
  EXPECT_LE(g.labels.SpeedButton_Reft.left + 49, chart_width);
  EXPECT_EQ(g.labels.SpeedButton_Left.left, Half(g.Panel_RTop.width) - 125);

  ShowNotesPanel(g, false, kNotesWidth);
  EXPECT_EQ(g.Panel_R, before.Panel_R);
  EXPECT_EQ(g.labels, before.labels);
}

TEST(Layout, SplitterDragStaysUntilTheNextResize) {
  FormGeometry g = Created();
  g.Panel_L.width = 200;
  g.Panel_RTop.height = 100;
  DockKeepingSizes(g);
  EXPECT_EQ(g.Panel_R, (Box{203, 1, 466, 409}));
  EXPECT_EQ(g.Panel_RBottom.height, 305);
  // The paging labels follow the chart's new foot and middle.
  EXPECT_EQ(g.labels.SpeedButton_Left, (Place{Half(464) - 125, 100 - 27}));
  EXPECT_EQ(g.labels.SpeedButton_Reft, (Place{Half(464) + 135, 100 - 27}));
  EXPECT_EQ(g.labels.Label_n, (Place{Half(464) + 83, 100 - 31}));
  ResizeTo(g, 672, 452);
  EXPECT_EQ(g.Panel_L.width, 334);
  EXPECT_EQ(g.Panel_RTop.height, 202);
}

TEST(Layout, NotesPanelDocksRightAndTheRightColumnGivesUpItsWidth) {
  FormGeometry g = Created();
  g.notes_shown = true;
  DockPanes(g);
  EXPECT_EQ(g.Panel_Notes, (Box{429, 1, 240, 409}));
  EXPECT_EQ(g.Panel_R.width, 333 - 240);
  EXPECT_EQ(g.Panel_L.width, 333);
  EXPECT_EQ(g.Panel1, (Box{1, 373, 238, 35}));
  EXPECT_EQ(g.Memo_Notes, (Box{1, 1, 238, 372}));
  g.notes_shown = false;
  DockPanes(g);
  EXPECT_EQ(g.Panel_R.width, 333);
}

// At the least size the window takes, the toolbar holds all its controls up to the evaluation
// button's end and Chart_Work_0 holds its labels: the stage labels above the paging labels, these
// inside the chart.
TEST(Layout, LeastWindowKeepsEveryControlInView) {
  FormGeometry g = Created(kStartClientWidth, kStartClientHeight);
  ResizeTo(g, kMinClientWidth, kMinClientHeight);
  EXPECT_LE(636 + 80, g.Panel2.width - kPanelBorder);
  const StageLabelPlaces& l = g.labels;
  EXPECT_GE(l.SpeedButton_Left.left, 0);
  EXPECT_LE(l.SpeedButton_Reft.left + kPagingLabelWidth, g.Chart_Work_0.width);
  EXPECT_LE(l.Label_Time.top + 17, l.Label_n.top);
  EXPECT_LE(l.Label_n.top + 24, g.Chart_Work_0.height);
  EXPECT_LE(l.SpeedButton_Reft.top + 16, g.Chart_Work_0.height);
}

// The stage labels keep the resize rule's places while Label_Time ends above the highest grid
// line; else they move up, one above the other, as far as the band above it holds them; only a
// band too low for that sets them side by side in its middle, or at its top where the band is
// shorter than a label. So at every size of the usual screens they stand as the rule sets them.
TEST(Layout, StageLabelsKeepOffTheGrid) {
  struct Case {
    GridFreeBand band;
    Place label_sv;
    Place label_time;
  };
  const Case cases[] = {
      {{18, 90}, {56, 36}, {56, 56}},        // Label_Time ends 17 above the line
      {{18, 75}, {56, 36}, {56, 56}},        // 2 above it
      {{18, 74}, {56, 35}, {56, 55}},        // 1 above it: both up by one
      {{18, 57}, {56, 18}, {56, 38}},        // up to the band's top
      {{18, 56}, {56, 28}, {56 + 161, 28}},  // a pixel too low for both: side by side
      {{8, 27}, {56, 9}, {56 + 161, 9}},     // the least window's band
      {{8, 20}, {56, 8}, {56 + 161, 8}},     // a band shorter than a label
  };
  for (const Case& c : cases) {
    StageLabelPlaces labels;
    labels.Label_Sv = {56, 36};
    labels.Label_Time = {56, 56};
    const StageLabelPlaces before = labels;
    KeepStageLabelsOffTheGrid(labels, c.band, 161, 17);
    EXPECT_EQ(labels.Label_Sv, c.label_sv) << c.band.bottom;
    EXPECT_EQ(labels.Label_Time, c.label_time) << c.band.bottom;
    EXPECT_EQ(labels.SpeedButton_Left, before.SpeedButton_Left);
    EXPECT_EQ(labels.Label_n, before.Label_n);
  }
}

// The stage number keeps 14 pixels after the bottom title's end; where the rule leaves more, it
// stays.
TEST(Layout, StageNumberKeepsOffTheTitle) {
  for (const auto& [title_end, left] :
       {std::pair{230, 250}, std::pair{236, 251}, std::pair{300, 315}}) {
    StageLabelPlaces labels;
    labels.Label_n = {250, 300};
    labels.SpeedButton_Reft = {400, 298};
    const StageLabelPlaces before = labels;
    KeepStageNumberOffTheTitle(labels, title_end);
    EXPECT_EQ(labels.Label_n, (Place{left, 300})) << title_end;
    EXPECT_EQ(labels.SpeedButton_Reft, before.SpeedButton_Reft);
  }
  // A chart too narrow for both: the paging label keeps its place.
  StageLabelPlaces labels;
  labels.Label_n = {250, 300};
  labels.SpeedButton_Reft = {270, 298};
  KeepStageNumberOffTheTitle(labels, 256);
  EXPECT_EQ(labels.Label_n.left, 270 - 12 - 4);
}

// Where the chart is too narrow for the resize rule's places, SpeedButton_Reft moves left until it
// ends at the chart's edge; on a wide chart the paging labels stay as placed.
TEST(Layout, PagingLabelsStayOnANarrowChart) {
  FormGeometry g = Created();
  ResizeTo(g, 670, 452);  // Chart_Work_0 329 wide; the rule puts SpeedButton_Reft at 300
  EXPECT_EQ(g.labels.SpeedButton_Reft.left, 329 - kPagingLabelWidth);
  EXPECT_EQ(g.labels.Label_n.left, 248);
  EXPECT_EQ(g.labels.SpeedButton_Left.left, 40);

  ResizeTo(g, 1280, 800);
  EXPECT_EQ(g.labels.SpeedButton_Reft.left, Half(g.Panel_RTop.width) + 135);

  g.Panel_L.width = g.Panel_0.width - 200;  // a splitter drag leaves the right column 200 wide
  DockKeepingSizes(g);
  EXPECT_EQ(g.labels.SpeedButton_Left.left, 0);
  EXPECT_EQ(g.labels.SpeedButton_Reft.left + kPagingLabelWidth, g.Chart_Work_0.width);
}

TEST(Layout, TinyWindowGivesNoNegativeSize) {
  FormGeometry g = Created();
  g.notes_shown = true;
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{3, 20}, std::pair{9, 45}}) {
    ResizeTo(g, width, height);
    for (const Box* box : {&g.Panel_0, &g.Panel_L, &g.Splitter1, &g.Panel_Notes, &g.Panel_R,
                           &g.Panel_LTop, &g.Panel_LBottom, &g.Panel_RTop, &g.Panel_RBottom,
                           &g.Chart_Work_0, &g.Memo, &g.Memo_Notes, &g.Panel1}) {
      EXPECT_GE(box->width, 0) << width;
      EXPECT_GE(box->height, 0) << height;
    }
  }
}

}  // namespace
}  // namespace qta
