#pragma once

#include <algorithm>

namespace qta {

// Layout of the main window: the toolbar, the four panes with their splitters and the error-notes
// panel, docked and filled inside each other, and the two rules that size the panes and place the
// stage labels over Chart_Work_0. Pure integer arithmetic on control geometries, in pixels.

// A control's place inside its parent and its size.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Box&, const Box&) = default;
};

// A control's place inside its parent.
struct Place {
  int left = 0;
  int top = 0;
  friend constexpr bool operator==(const Place&, const Place&) = default;
};

inline constexpr int kToolbarHeight = 41;  // Panel2
inline constexpr int kPanelBorder = 1;     // the raised border of every panel
inline constexpr int kSplitterSize = 2;
inline constexpr int kNotesWidth = 240;     // Panel_Notes once shown
inline constexpr int kNotesBarHeight = 35;  // Panel1 at the bottom of Panel_Notes

// The designed client size: the designed outer size of 686 x 486 less a standard frame (8 pixels
// at the sides and the bottom, a caption of 26).
inline constexpr int kDesignedClientWidth = 670;
inline constexpr int kDesignedClientHeight = 452;

// The toolbar's width: up to the end of its last control, the evaluation button after the notes
// indicator (636 + 80), and the margin of 8 its first control keeps at the left.
inline constexpr int kToolbarWidth = 636 + 80 + 8;

// The window's client size at start: the designed size, widened to the whole toolbar.
inline constexpr int kStartClientWidth = std::max(kDesignedClientWidth, kToolbarWidth);
inline constexpr int kStartClientHeight = kDesignedClientHeight;

// The smallest client size the window takes: the start width, which holds the whole toolbar; the
// height leaves Chart_Work_0 room for a line of the stage labels above the highest grid line
// of its plot (see KeepStageLabelsOffTheGrid), above the paging labels at its foot.
inline constexpr int kMinClientWidth = kStartClientWidth;
inline constexpr int kMinClientHeight = 360;

inline constexpr int kPagingLabelWidth = 49;  // SpeedButton_Left and SpeedButton_Reft

// Positions of the five labels over Chart_Work_0, in its client coordinates.
struct StageLabelPlaces {
  Place Label_Sv{32, 16};
  Place Label_Time{32, 32};
  Place Label_n{4, 6};
  Place SpeedButton_Left{112, 40};
  Place SpeedButton_Reft{104, 64};
  friend constexpr bool operator==(const StageLabelPlaces&, const StageLabelPlaces&) = default;
};

// Every pane of the window, each box inside its parent. What the layout keeps between passes
// are the window's client size, W(Panel_L), H(Panel_LTop), H(Panel_RTop) and whether the notes
// panel is shown; DockPanes derives every other box from them.
struct FormGeometry {
  int client_width = kStartClientWidth;
  int client_height = kStartClientHeight;
  bool notes_shown = false;
  int notes_width = kNotesWidth;

  Box Panel2;                                    // window
  Box Panel_0;                                   // window
  Box Panel_L, Splitter1, Panel_Notes, Panel_R;  // Panel_0
  Box Panel_LTop, Splitter2, Panel_LBottom;      // Panel_L
  Box Panel_RTop, Splitter3, Panel_RBottom;      // Panel_R
  Box Chart_Scan;                                // Panel_LTop
  Box Chart_Check;                               // Panel_LBottom
  Box Chart_Work_0;                              // Panel_RTop
  Box Memo;                                      // Panel_RBottom
  Box Memo_Notes, Panel1;                        // Panel_Notes

  StageLabelPlaces labels;
};

// Half of n: the integer quotient n / 2, truncated towards zero.
constexpr int Half(int n) { return n / 2; }

// Docks and fills every pane for the client size, the kept pane sizes and the notes panel:
// the toolbar on top, Panel_0 filling the rest; in it Panel_L and Splitter1 on the left, the
// notes panel on the right while shown, Panel_R filling; in each column its top pane and
// splitter on top and its bottom pane filling; every chart and memo filling its panel. A size
// that does not fit becomes 0.
void DockPanes(FormGeometry& g);

// The creation rule (FormCreate's layout), on a geometry docked for its client size. The panes'
// part gives the left column half of Panel_0's width and each column's top pane half of its
// column's height, docking after each size so that the next half is taken of the size docked;
// it runs before the program directory is stored and the view reset. The labels' part, after
// them, places the labels over Chart_Work_0 by Panel_RTop's size.
void CreatePanes(FormGeometry& g);
void PlaceLabelsAtCreation(FormGeometry& g);

// The resize rule (FormCanResize) on the sizes the controls have when it runs, without docking
// in between: the panes get their halves, then the labels are placed by Panel_RTop's new height
// and the width Panel_RTop had when the rule began.
void FormCanResize(FormGeometry& g);
// Halves of Panel_0's width for the left column and of each column's height for its top pane.
void ResizePanes(FormGeometry& g);
// The paging labels (Label_n and its two arrows) placed by Panel_RTop's size, Label_Sv and
// Label_Time by Chart_Work_0's place.
void PlaceLabelsOnResize(FormGeometry& g);

// The notes panel shown or hidden at its width: the panes dock again with their sizes kept, and
// the labels over Chart_Work_0 are placed for its new width as after a resize, so that the paging
// labels stay on the narrowed chart.
void ShowNotesPanel(FormGeometry& g, bool shown, int width);

// The paging labels kept on Chart_Work_0: SpeedButton_Reft moves left to end at the chart's right
// edge where the resize rule put it past it (on a chart narrower than about 370 pixels, ">> 2"
// would be cut off), and SpeedButton_Left stops at the left edge.
void KeepPagingLabelsOnChart(FormGeometry& g);

// The band at the top of Chart_Work_0's plot that no grid line crosses, in the chart's pixels:
// from the plot's top edge down to its highest grid line.
struct GridFreeBand {
  int top = 0;
  int bottom = 0;
};

// The stage labels (Label_Sv above Label_Time, each `label_height` high) kept off the grid of
// Chart_Work_0: where the resize rule's places put Label_Time less than 2 pixels above the highest
// grid line (a chart less than about 400 pixels high), both move up as far as needed, one above the
// other as before, within the grid-free band; only a band too low for that (a chart of the
// smallest windows) sets them side by side on one line in its middle, Label_Time after Label_Sv's
// `label_width`.
void KeepStageLabelsOffTheGrid(StageLabelPlaces& labels, GridFreeBand band, int label_width,
                               int label_height);

// The stage number (Label_n) kept clear of the bottom axis's title of Chart_Work_0, whose ink ends
// at column `title_end`: where the resize rule puts it closer than 14 pixels after that end (the
// title is centred under the plot, which stands right of the chart's middle), it moves right, as
// far as it stays 4 pixels before SpeedButton_Reft (on the narrowest charts).
void KeepStageNumberOffTheTitle(StageLabelPlaces& labels, int title_end);

// The panes dock again with the sizes they keep (a splitter drag has just set W(Panel_L),
// H(Panel_LTop) or H(Panel_RTop)), and the labels over Chart_Work_0 are placed for its new size
// as after a resize, so that the paging labels stay on the chart.
void DockKeepingSizes(FormGeometry& g);

// The window has taken the client size (width, height): the docked panes follow it, then the
// resize rule sizes the panes as halves of that size and, once the right column has followed the
// new left column, places the labels for the panes as they now stand, the paging labels kept on
// the chart.
void ResizeTo(FormGeometry& g, int width, int height);

}  // namespace qta
