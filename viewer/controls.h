#pragma once

#include <string>
#include <vector>

#include "chart/color.h"

namespace qta {

// Small models of the window's controls. The core sets them; the Qt window draws them.

// A control with a place inside its parent and a visibility.
struct Control {
  bool visible = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Font {
  int height = 11;  // character height in pixels
  bool bold = false;
  Color color = clWindowText;
};

struct Label : Control {
  std::string text;
  Font font;
  bool transparent = false;
  bool auto_size = false;  // sizes itself to its text
};

using Panel = Control;

// A multi-line text box: its lines as UTF-8 texts.
struct TextLines {
  std::vector<std::string> lines;

  void Clear() { lines.clear(); }
  void Append(std::string line) { lines.push_back(std::move(line)); }
  // Line `index`, or an empty text past the last line.
  std::string Line(std::size_t index) const {
    return index < lines.size() ? lines[index] : std::string{};
  }
};

// The marker panel of a chart's readout with its two texts, the x text above the y text, the
// panel sized to them.
struct MarkerPanel : Panel {
  Label x_text;
  Label y_text;
};

struct Timer {
  bool enabled = false;
  int interval_ms = 1000;
};

}  // namespace qta
