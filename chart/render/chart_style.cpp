#include "chart/render/chart_style.h"

#include <QFontInfo>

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
  QFont font = SansSerifFont(QStringLiteral("Arial"), pixel_height, bold);
  // Chinese characters in a Simplified Chinese face: the desktop's own fallback may take the
  // first face of a CJK collection, which can be the Japanese one. Latin text stays in the face
  // that stands for Arial.
  font.setFamilies({QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Source Han Sans SC")});
  return font;
}

QFont SansSerifFont(const QString& family, int pixel_height, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

}  // namespace qta
