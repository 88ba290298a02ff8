#include "report/pdf/text_lines.h"

#include <QTextLayout>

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
    height += line.height() / units;
  }
  text.endLayout();
  return height;
}

}  // namespace qta
