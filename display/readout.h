#pragma once

namespace qta {

struct Chart;
struct MarkerPanel;
struct PixelRect;
struct Viewer;
class Shell;

// Between a readout panel's lower edge and its point: 21 pixels, where the first panels stood.
inline constexpr int kReadoutPanelLift = 21;

// Time_Move's tick: the timer stops, its interval goes back to 1000 ms and the readouts are armed.
void Time_MoveTimer(Viewer& viewer);

// Mouse moves over the charts, at (x, y) in the chart's client pixels. Once armed, and while the
// curve holds more than 15 points (10 on Chart_Work_0), the point under the mouse is shown: its x
// and y in the marker panel, sized to them and placed by PlaceReadoutPanel, a marker half a G
// above it (on a zoomed chart as many pixels above it as at home) and the hand cursor; off the
// curve the panel and marker go and the cursor is the arrow. After each move Chart::cursor names
// the cursor the chart shows.
void Chart_ScanMouseMove(Viewer& viewer, int x, int y);
void Chart_Work_0MouseMove(Viewer& viewer, int x, int y);
void Chart_CheckMouseMove(Viewer& viewer, int x, int y);

// The panel sized to its texts as the shell measures them: the x text at the top, the y text
// below it, both 2 pixels from the left edge, the panel 2 pixels wider than the wider text on
// either side.
void SizeToTexts(MarkerPanel& panel, const Shell& shell);

// The panel placed for the point at pixel (px, py): centred above it with its lower edge
// kReadoutPanelLift pixels above the point, or as far below it where the plot has no room above,
// and moved to lie within the plot, as far as the plot holds it.
void PlaceReadoutPanel(MarkerPanel& panel, int px, int py, const PixelRect& plot);

// The charts have been laid out anew, so a readout's panel no longer stands by its point: every
// readout's panel and marker go, until the mouse next moves over a curve.
void HideReadouts(Viewer& viewer);
// The same for one chart, whose view moved with the pointer off it.
void HideReadout(Viewer& viewer, const Chart& chart);

}  // namespace qta
