#include "chart/render/chart_style.h"

#include "chart/render/face_set.h"

namespace qta {

QColor ToQColor(Color color, const QColor& window_text) {
  switch (color.kind) {
    case Color::Kind::Rgb:
      return QColor(color.r, color.g, color.b);
    case Color::Kind::WindowText:
      return window_text;
    case Color::Kind::None:
      break;
  }
  return Qt::transparent;
}

QColor WindowTextOnWhite(const QColor& desktop_window_text) {
  return desktop_window_text.lightness() < 128 ? desktop_window_text : QColor(Qt::black);
}

QFont ArialFont(int pixel_height, bool bold) {
  QFont font;
  // Chinese characters in the Simplified Chinese sans face, signs in the face of signs.
  font.setFamilies({FamilyOf(Face::LatinSans), FamilyOf(Face::ChineseSans), FamilyOf(Face::Signs)});
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

}  // namespace qta
