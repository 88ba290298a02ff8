#include "display/readout.h"

#include <algorithm>

#include "chart/chart_geometry.h"
#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr int kTextMargin = 2;  // between the panel's left and right edges and its texts

// What one chart's readout works on.
struct ReadoutParts {
  Chart& chart;
  Series& curve;
  Series& marker;
  MarkerPanel& panel;
  int more_than;  // the readout runs when the curve holds more points than this
};

void Readout(const Viewer& viewer, const ReadoutParts& parts, const ChartLayout& layout, int mx,
             int my) {
  if (parts.curve.Count() <= parts.more_than || viewer.Move_Ready != 1) return;
  const int index = HitTest(parts.chart, layout, parts.curve, mx, my);
  if (index == -1) {
    parts.curve.cursor = Cursor::Arrow;
    parts.panel.visible = false;
    parts.marker.Clear();
    return;
  }
  parts.curve.cursor = Cursor::Hand;
  const double x = parts.curve.X(index);
  const double y = parts.curve.Y(index);
  parts.panel.y_text.text = RealText(y);
  parts.panel.x_text.text = RealText(x);
  parts.marker.Clear();
  // Half a G above the point at home; on a zoomed view as many pixels above it as at home.
  parts.marker.Add(x, y + 0.5 * parts.chart.left.ViewShare(), {}, clYellow);
  SizeToTexts(parts.panel, viewer.shell);
  parts.panel.visible = true;
  PlaceReadoutPanel(parts.panel, layout.x_map(x), layout.y_map(y), layout.plot);
}

// One layout serves the whole move: the hit test, the panel's place and the cursor.
void MouseMove(const Viewer& viewer, const ReadoutParts& parts, int x, int y) {
  const ChartLayout& layout = LayOut(parts.chart);
  Readout(viewer, parts, layout, x, y);
  parts.chart.cursor = CursorUnderMouse(parts.chart, layout, x, y);
}

}  // namespace

void SizeToTexts(MarkerPanel& panel, const Shell& shell) {
  const TextExtent x = shell.MeasureText(panel.x_text.text, panel.x_text.font);
  const TextExtent y = shell.MeasureText(panel.y_text.text, panel.y_text.font);
  panel.x_text.left = panel.y_text.left = kTextMargin;
  panel.x_text.top = 0;
  panel.x_text.width = x.width;
  panel.x_text.height = x.height;
  panel.y_text.top = x.height;
  panel.y_text.width = y.width;
  panel.y_text.height = y.height;
  panel.width = std::max(x.width, y.width) + 2 * kTextMargin;
  panel.height = x.height + y.height;
}

void PlaceReadoutPanel(MarkerPanel& panel, int px, int py, const PixelRect& plot) {
  int top = py - kReadoutPanelLift - panel.height;
  if (top < plot.top) top = py + kReadoutPanelLift;
  // Within the plot, from its bottom right so that a plot too small for the panel shows its top
  // left, where the texts begin.
  panel.left = std::max(plot.left, std::min(px - panel.width / 2, plot.right + 1 - panel.width));
  panel.top = std::max(plot.top, std::min(top, plot.bottom + 1 - panel.height));
}

void Time_MoveTimer(Viewer& viewer) {
  viewer.Time_Move.enabled = false;
  viewer.Time_Move.interval_ms = 1000;
  viewer.Move_Ready = 1;
}

void Chart_ScanMouseMove(Viewer& v, int x, int y) {
  MouseMove(v, {v.Chart_Scan, v.Series1, v.Series1_M, v.Panel_Mark1, 15}, x, y);
}

void Chart_Work_0MouseMove(Viewer& v, int x, int y) {
  MouseMove(v, {v.Chart_Work_0, v.Series20, v.Series2_M, v.Panel_Mark2, 10}, x, y);
}

void Chart_CheckMouseMove(Viewer& v, int x, int y) {
  MouseMove(v, {v.Chart_Check, v.Series3, v.Series3_M, v.Panel_Mark3, 15}, x, y);
}

void HideReadouts(Viewer& v) {
  for (const Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    HideReadout(v, *chart);
  }
}

void HideReadout(Viewer& v, const Chart& chart) {
  const struct {
    const Chart* chart;
    MarkerPanel* panel;
    Series* marker;
  } readouts[] = {{&v.Chart_Scan, &v.Panel_Mark1, &v.Series1_M},
                  {&v.Chart_Work_0, &v.Panel_Mark2, &v.Series2_M},
                  {&v.Chart_Check, &v.Panel_Mark3, &v.Series3_M}};
  for (const auto& readout : readouts) {
    if (readout.chart != &chart) continue;
    readout.panel->visible = false;
    readout.marker->Clear();
  }
}

}  // namespace qta
