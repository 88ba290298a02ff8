/*
 * Builds the main window's first state: each series with its name, kind, colour and look, three
 * identical readout marker panels, the three charts with their axes, and the hidden stage and
 * paging labels. The constructor body then gives each chart its series in drawing order and starts
 * the summary memo.
 */
#include "viewer/viewer.h"

#include "chart/series_looks.h"

namespace qta {
namespace {

// Both sweep charts share this 2000 to 8000 r/min axis; all three share the 0 to 25 G acceleration
// axis.
Axis SpeedAxis(const char* title) { return Axis(2000, 8000, 1000, "####", title); }
Axis AccelerationAxis(const char* title) { return Axis(0, 25, 5, "##.##", title); }

// A 30 by 24 panel with the x text and the y text both reading "0000", the y text 11 pixels lower
// and in black.
MarkerPanel MakeMarkerPanel() {
  MarkerPanel panel;
  panel.width = 30;
  panel.height = 24;
  for (Label* text : {&panel.x_text, &panel.y_text}) {
    text->text = "0000";
    text->visible = true;
    text->left = 2;
    text->width = 24;
    text->height = 13;
  }
  panel.y_text.top = 11;
  panel.y_text.font.color = clBlack;
  return panel;
}

// Copies `place` over the label's Control part, then its own fields; every label starts hidden
// whatever `place` says.
Label MakeLabel(const char* text, Control place, Font font, bool transparent, bool auto_size) {
  Label label;
  static_cast<Control&>(label) = place;
  label.visible = false;
  label.text = text;
  label.font = font;
  label.transparent = transparent;
  label.auto_size = auto_size;
  return label;
}

}  // namespace

Viewer::Viewer(Shell& shell_)
    : shell(shell_),
      Series1_MK("Series1_MK", SeriesKind::ResonanceMarker, clGreen, ResonanceLook(true)),
      Series1("Series1", SeriesKind::Line, clBlack),
      Series1_M("Series1_M", SeriesKind::ReadoutMarker, clYellow, ReadoutLook(clYellow)),
      Series20("Series20", SeriesKind::Line, clRed),
      Series2_M("Series2_M", SeriesKind::ReadoutMarker, clRed, ReadoutLook(clMarkerYellow)),
      Series3_MK("Series3_MK", SeriesKind::ResonanceMarker, clYellow, ResonanceLook(false)),
      Series3("Series3", SeriesKind::Line, clRed),
      Series3_M("Series3_M", SeriesKind::ReadoutMarker, clYellow, ReadoutLook(clYellow)),
      Panel_Mark1(MakeMarkerPanel()),
      Panel_Mark2(MakeMarkerPanel()),
      Panel_Mark3(MakeMarkerPanel()),
      Chart_Scan("Chart_Scan", SpeedAxis("r/Minute（时效前扫频曲线）"),
                 AccelerationAxis("加速度 G")),
      Chart_Work_0("Chart_Work_0", Axis(0, 1500, 30, "####", "Time_S（时效曲线）"),
                   AccelerationAxis("加速度 G")),
      Chart_Check("Chart_Check", SpeedAxis("r/Minute（时效后扫频曲线）"),
                  AccelerationAxis("加速度G")),
      Label_Sv(MakeLabel("时效转速：", {false, 32, 16, 161, 17}, {13, false, clBlue}, true, false)),
      Label_Time(
          MakeLabel("时效时间：", {false, 32, 32, 161, 17}, {13, false, clBlue}, true, false)),
      Label_n(MakeLabel("5", {false, 4, 6, 12, 24}, {19, true, clBlue}, false, true)),
      SpeedButton_Left(MakeLabel("<<", {false, 112, 40, 49, 16}, {13, true, clTeal}, true, false)),
      SpeedButton_Reft(MakeLabel(">>", {false, 104, 64, 49, 16}, {13, true, clTeal}, true, false)) {
  // Each sweep chart draws its resonance marker, then its curve, then its readout marker on top;
  // the aging chart has no resonance marker.
  Chart_Scan.series = {&Series1_MK, &Series1, &Series1_M};
  Chart_Work_0.series = {&Series20, &Series2_M};
  Chart_Check.series = {&Series3_MK, &Series3, &Series3_M};

  // ResetView later writes this heading with a full-width colon after it.
  Memo.Append("时效小结");
  Image_Notes = {false, 608, 10, 20, 20};
  Panel_Notes.width = 240;
}

}  // namespace qta
