#pragma once

#include <string>
#include <vector>

#include "display/axis.h"
#include "display/series.h"
#include "viewer/controls.h"

namespace qta {

// The marker panel of a chart's readout with its two texts.
struct MarkerPanel : Panel {
  Label x_text;
  Label y_text;
};

// One chart: its axes, its series in drawing order (later ones on top), its readout's marker
// panel and its size on screen. The series themselves belong to the viewer.
struct Chart {
  Chart(std::string name, Axis bottom, Axis left)
      : name(std::move(name)), bottom(std::move(bottom)), left(std::move(left)) {}
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  std::string name;
  Axis bottom;
  Axis left;
  std::vector<Series*> series;
  MarkerPanel* mark_panel = nullptr;  // Panel_Mark1, Panel_Mark2 or Panel_Mark3
  int width = 640;                    // client size in pixels
  int height = 400;
  Cursor cursor = Cursor::Default;  // the cursor shown after the last mouse move
};

}  // namespace qta
