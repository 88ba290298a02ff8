#include "report/pdf/text_lines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace qta {

double LayOutLines(QTextLayout& text, Qt::Alignment alignment, double width, double units) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text.setTextOption(option);
  double height = 0;
  text.beginLayout();
  for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width * units);
    line.setPosition(QPointF(0, height * units));
    height += SingleSpacedHeight(line) / units;
  }
  text.endLayout();
  return height;
}

double SingleSpacedHeight(const QTextLine& line) {
  double height = 0;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont face = run.rawFont();
    height = std::max(height, face.ascent() + face.descent() + face.leading());
  }
  return height > 0 ? height : line.height();
}

}  // namespace qta
