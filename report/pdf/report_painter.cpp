#include "report/pdf/report_painter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "report/page_geometry.h"
#include "report/pdf/chart_drawing.h"
#include "report/pdf/drawn_glyph_names.h"
#include "report/pdf/pagination.h"
#include "report/unit_spacing.h"

namespace qta {
namespace {

constexpr double kDefaultFontSize = 10.5;  // points, as the .docx's styles
constexpr double kLeft = static_cast<double>(kSideMarginTwips) / kTwipsPerPoint;
constexpr double kTop = static_cast<double>(kTopMarginTwips) / kTwipsPerPoint;
constexpr double kTextWidth =
    static_cast<double>(kPageWidthTwips - 2 * kSideMarginTwips) / kTwipsPerPoint;
constexpr double kTextHeight =
    static_cast<double>(kPageHeightTwips - 2 * kTopMarginTwips) / kTwipsPerPoint;

// The faces asked for, in turn for each character: the report's font by its Chinese and its
// Windows name, then an installed Chinese face of the same kind (黑体 is a sans-serif face, the
// default 宋体 a serif one, with Times New Roman or a face of its metrics for Latin text), as
// LibreOffice takes them for the .docx; signs the Chinese faces lack (✗) in DejaVu Sans, where
// LibreOffice finds them too.
QStringList FontFamilies(const std::string& name) {
  if (name.empty()) {
    return {"Times New Roman", "Liberation Serif",  "Nimbus Roman", "宋体",
            "SimSun",          "Noto Serif CJK SC", "DejaVu Sans",  "serif"};
  }
  if (name == "宋体") return {"宋体", "SimSun", "Noto Serif CJK SC", "DejaVu Sans", "serif"};
  if (name == "黑体") return {"黑体", "SimHei", "Noto Sans CJK SC", "DejaVu Sans", "sans-serif"};
  return {QString::fromStdString(name), "Noto Sans CJK SC", "DejaVu Sans", "sans-serif"};
}

QFont FontOf(const Paragraph& paragraph) {
  QFont font;
  font.setFamilies(FontFamilies(paragraph.font_name));
  font.setPointSizeF(paragraph.font_size > 0 ? paragraph.font_size : kDefaultFontSize);
  font.setBold(paragraph.bold);
  // Shaping gives digits after Chinese punctuation glyph forms that Qt's PDF writer cannot map
  // back to characters, so they would be lost to copying and searching; the report's texts need
  // no shaping.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// A line that would end between a number and its unit ends before the number instead, unless
// the number starts the line.
void KeepUnitWithItsNumber(QTextLine& line, const QString& text) {
  const int end = line.textStart() + line.textLength();
  if (end >= text.size() || end < 2 || text[end - 1] != u' ' ||
      !JoinsNumberToUnit(text[end - 2].unicode(), text[end].unicode())) {
    return;
  }
  int number = end - 2;
  while (number > line.textStart() &&
         (text[number - 1].isDigit() || text[number - 1] == u'.' || text[number - 1] == u'-')) {
    --number;
  }
  if (number > line.textStart()) line.setNumColumns(number - line.textStart());
}

// One paragraph measured on the device: its text laid out in lines, or its picture's size.
struct MeasuredParagraph {
  std::unique_ptr<QTextLayout> text;
  QSizeF picture_size;  // points
};

// The picture's size on the page in points: its extent within the text width, and within the
// text height too, keeping its proportions.
QSizeF PictureSize(PixelSize pixels) {
  const Extent extent = PictureExtent(pixels);
  QSizeF size(static_cast<double>(extent.cx) / kEmuPerPoint,
              static_cast<double>(extent.cy) / kEmuPerPoint);
  if (size.height() > kTextHeight) size *= kTextHeight / size.height();
  return size;
}

MeasuredParagraph Measure(const Paragraph& paragraph, QPaintDevice& device, double units,
                          LayoutBlock& block) {
  MeasuredParagraph measured;
  block.keep_with_next = paragraph.keep_with_next;
  if (paragraph.picture) {
    measured.picture_size = PictureSize(paragraph.picture_size);
    block.line_heights.push_back(measured.picture_size.height());
    return measured;
  }
  measured.text = std::make_unique<QTextLayout>(QString::fromStdString(paragraph.text),
                                                FontOf(paragraph), &device);
  QTextOption option(paragraph.alignment == Alignment::Centred ? Qt::AlignHCenter : Qt::AlignLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  measured.text->setTextOption(option);
  measured.text->beginLayout();
  for (QTextLine line = measured.text->createLine(); line.isValid();
       line = measured.text->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(kTextWidth * units);
    KeepUnitWithItsNumber(line, measured.text->text());
    block.line_heights.push_back(line.height() / units);
  }
  measured.text->endLayout();
  return measured;
}

}  // namespace

bool PaintReport(QPagedPaintDevice& device, const std::vector<Paragraph>& paragraphs,
                 GlyphNames* names) {
  // Device units per point.
  const double units = device.logicalDpiY() / 72.0;
  std::vector<LayoutBlock> blocks(paragraphs.size());
  std::vector<MeasuredParagraph> measured;
  measured.reserve(paragraphs.size());
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    measured.push_back(Measure(paragraphs[i], device, units, blocks[i]));
  }
  const std::vector<std::vector<LinePlace>> places = Paginate(blocks, kTextHeight);
  if (names != nullptr) {
    std::vector<const QTextLayout*> layouts;
    for (const MeasuredParagraph& paragraph : measured) {
      if (paragraph.text) layouts.push_back(paragraph.text.get());
    }
    *names = DrawnGlyphNames(layouts);
  }

  QPainter painter;
  if (!painter.begin(&device)) return false;
  int page = 0;
  const auto go_to_page = [&](int target) {
    for (; page < target; ++page) device.newPage();
  };
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const MeasuredParagraph& paragraph = measured[i];
    for (std::size_t l = 0; l < places[i].size(); ++l) {
      const LinePlace& place = places[i][l];
      go_to_page(place.page);
      const double top = (kTop + place.top) * units;
      if (paragraph.text) {
        const QTextLine line = paragraph.text->lineAt(static_cast<int>(l));
        line.draw(&painter, QPointF(kLeft * units, top - line.y()));
      } else {
        // Centred in the text width, under a centred title.
        const QSizeF size = paragraph.picture_size * units;
        const double left = (kLeft + (kTextWidth - paragraph.picture_size.width()) / 2) * units;
        PlayChartDrawing(painter, *paragraphs[i].picture, paragraphs[i].picture_size,
                         QRectF(QPointF(left, top), size));
      }
    }
  }
  return painter.end();
}

}  // namespace qta
