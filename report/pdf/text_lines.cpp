#include "report/pdf/text_lines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace qta {

Qt::Alignment QtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centred:
      return Qt::AlignHCenter;
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

double LineHeight(const QTextLine& line, double units) {
  double height = 0;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont font = run.rawFont();
    height = std::max(height, font.ascent() + font.descent() + font.leading());
  }
  if (height == 0) height = line.height();  // a line without glyphs: its font's
  return height / units;
}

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
    height += LineHeight(line, units);
  }
  text.endLayout();
  return height;
}

}  // namespace qta
