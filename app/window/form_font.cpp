#include "app/window/form_font.h"

#include "chart/render/chart_style.h"

namespace qta {

QFont FormFont(int pixel_height, bool bold) {
  return SansSerifFont(QStringLiteral("Sans Serif"), pixel_height, bold);
}

}  // namespace qta
