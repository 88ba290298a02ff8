#include "app/form/layout.h"

#include <algorithm>

namespace qta {
namespace {

// The area inside a panel's border, in the panel's own coordinates.
Box Inside(const Box& panel) {
  return {kPanelBorder, kPanelBorder, std::max(0, panel.width - 2 * kPanelBorder),
          std::max(0, panel.height - 2 * kPanelBorder)};
}

// A column of a top pane (keeping its height), a splitter below it and a bottom pane filling the
// rest, all inside `column`.
void DockColumn(const Box& column, Box& top, Box& splitter, Box& bottom) {
  const Box in = Inside(column);
  top = {in.left, in.top, in.width, std::clamp(top.height, 0, in.height)};
  splitter = {in.left, top.top + top.height, in.width,
              std::min(kSplitterSize, in.height - top.height)};
  bottom = {in.left, splitter.top + splitter.height, in.width,
            in.height - top.height - splitter.height};
}

}  // namespace

void DockPanes(FormGeometry& g) {
  const int width = std::max(0, g.client_width);
  const int height = std::max(0, g.client_height);
  g.Panel2 = {0, 0, width, std::min(kToolbarHeight, height)};
  g.Panel_0 = {0, g.Panel2.height, width, height - g.Panel2.height};

  const Box in = Inside(g.Panel_0);
  int free_width = in.width;
  g.Panel_L = {in.left, in.top, std::clamp(g.Panel_L.width, 0, free_width), in.height};
  free_width -= g.Panel_L.width;
  g.Splitter1 = {g.Panel_L.left + g.Panel_L.width, in.top, std::min(kSplitterSize, free_width),
                 in.height};
  free_width -= g.Splitter1.width;
  const int notes_width = g.notes_shown ? std::min(g.notes_width, free_width) : 0;
  g.Panel_Notes = {in.left + in.width - notes_width, in.top, notes_width, in.height};
  free_width -= notes_width;
  g.Panel_R = {g.Splitter1.left + g.Splitter1.width, in.top, free_width, in.height};

  DockColumn(g.Panel_L, g.Panel_LTop, g.Splitter2, g.Panel_LBottom);
  DockColumn(g.Panel_R, g.Panel_RTop, g.Splitter3, g.Panel_RBottom);
  g.Chart_Scan = Inside(g.Panel_LTop);
  g.Chart_Check = Inside(g.Panel_LBottom);
  g.Chart_Work_0 = Inside(g.Panel_RTop);
  g.Memo = Inside(g.Panel_RBottom);

  const Box notes = Inside(g.Panel_Notes);
  const int bar_height = std::min(kNotesBarHeight, notes.height);
  g.Panel1 = {notes.left, notes.top + notes.height - bar_height, notes.width, bar_height};
  g.Memo_Notes = {notes.left, notes.top, notes.width, notes.height - bar_height};
}

void CreatePanes(FormGeometry& g) {
  DockPanes(g);  // Panel_0 fills the window below the toolbar
  g.Panel_L.width = Half(g.Panel_0.width) - 2;
  DockPanes(g);  // Panel_R fills the rest of Panel_0
  g.Panel_LTop.height = Half(g.Panel_L.height) - 2;
  DockPanes(g);  // Panel_LBottom fills the rest of the left column
  g.Panel_RTop.height = Half(g.Panel_R.height) - 2;
  DockPanes(g);  // Panel_RBottom and Memo fill the rest of the right column
}

void PlaceLabelsAtCreation(FormGeometry& g) {
  DockPanes(g);  // Chart_Work_0 fills Panel_RTop
  StageLabelPlaces& l = g.labels;
  l.SpeedButton_Left.top = g.Panel_RTop.height - 25;
  l.SpeedButton_Reft.top = l.SpeedButton_Left.top;
  l.SpeedButton_Left.left = Half(g.Panel_RTop.width) - 115;
  l.SpeedButton_Reft.left = Half(g.Panel_RTop.width) + 85;
  l.Label_Sv.top = g.Panel_RTop.top + 25;
  l.Label_Time.top = l.Label_Sv.top + 25;
}

void ResizePanes(FormGeometry& g) {
  g.Panel_L.width = Half(g.Panel_0.width) - 2;
  g.Panel_LTop.height = Half(g.Panel_L.height) - 2;
  g.Panel_RTop.height = Half(g.Panel_R.height) - 2;
}

void PlaceLabelsOnResize(FormGeometry& g) {
  StageLabelPlaces& l = g.labels;
  l.SpeedButton_Left.top = g.Panel_RTop.height - 27;
  l.SpeedButton_Reft.top = l.SpeedButton_Left.top;
  l.SpeedButton_Left.left = Half(g.Panel_RTop.width) - 125;
  l.SpeedButton_Reft.left = Half(g.Panel_RTop.width) + 135;
  l.Label_Sv.top = g.Chart_Work_0.top + 35;
  l.Label_Time.top = l.Label_Sv.top + 20;
  l.Label_Sv.left = g.Chart_Work_0.left + 55;
  l.Label_Time.left = l.Label_Sv.left;
  l.Label_n.top = g.Panel_RTop.height - 31;
  l.Label_n.left = Half(g.Panel_RTop.width) + 83;
}

void FormCanResize(FormGeometry& g) {
  ResizePanes(g);
  PlaceLabelsOnResize(g);
}

void ShowNotesPanel(FormGeometry& g, bool shown, int width) {
  g.notes_shown = shown;
  g.notes_width = width;
  DockKeepingSizes(g);
}

void KeepPagingLabelsOnChart(FormGeometry& g) {
  StageLabelPlaces& l = g.labels;
  l.SpeedButton_Reft.left =
      std::min(l.SpeedButton_Reft.left, g.Chart_Work_0.width - kPagingLabelWidth);
  l.SpeedButton_Left.left = std::max(0, l.SpeedButton_Left.left);
}

void KeepStageLabelsOffTheGrid(StageLabelPlaces& l, GridFreeBand band, int label_width,
                               int label_height) {
  // A label's text may reach its box's foot: the box keeps a gap above the grid line.
  constexpr int kGap = 2;
  const int rise = l.Label_Time.top + label_height + kGap - band.bottom;
  if (rise <= 0) return;
  // One above the other as placed, moved up as far as the band asks, while the band holds them.
  if (l.Label_Sv.top - rise >= band.top) {
    l.Label_Sv.top -= rise;
    l.Label_Time.top -= rise;
    return;
  }
  const int top = band.top + std::max(0, Half(band.bottom - band.top - label_height));
  l.Label_Sv.top = top;
  l.Label_Time = {l.Label_Sv.left + label_width, top};
}

void KeepStageNumberOffTheTitle(StageLabelPlaces& l, int title_end) {
  constexpr int kGap = 14;  // a character's width: the title's closing "）" leaves its ink left
  constexpr int kNumberWidth = 12;  // Label_n's designed width, one digit
  constexpr int kBeforeNext = 4;
  l.Label_n.left = std::max(l.Label_n.left, title_end + 1 + kGap);
  // SpeedButton_Reft, which is clicked, keeps its place before the number does.
  l.Label_n.left = std::min(l.Label_n.left, l.SpeedButton_Reft.left - kNumberWidth - kBeforeNext);
}

void DockKeepingSizes(FormGeometry& g) {
  DockPanes(g);
  PlaceLabelsOnResize(g);
  KeepPagingLabelsOnChart(g);
}

void ResizeTo(FormGeometry& g, int width, int height) {
  g.client_width = width;
  g.client_height = height;
  DockPanes(g);
  ResizePanes(g);
  DockPanes(g);
  PlaceLabelsOnResize(g);
  KeepPagingLabelsOnChart(g);
}

}  // namespace qta
