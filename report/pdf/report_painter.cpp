#include "report/pdf/report_painter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "report/form_looks.h"
#include "report/page_geometry.h"
#include "report/pdf/chart_drawing.h"
#include "report/pdf/drawn_glyph_names.h"
#include "report/pdf/page_frame_painter.h"
#include "report/pdf/pagination.h"
#include "report/pdf/table_painter.h"
#include "report/pdf/text_lines.h"
#include "report/unit_spacing.h"

namespace qta {
namespace {

constexpr double kDefaultFontSize = 10.5;  // points, as the .docx's styles
constexpr double kLeft = static_cast<double>(kSideMarginTwips) / kTwipsPerPoint;
constexpr double kBottomMargin = static_cast<double>(kTopMarginTwips) / kTwipsPerPoint;
constexpr double kPageHeight = static_cast<double>(kPageHeightTwips) / kTwipsPerPoint;
constexpr double kTextWidth =
    static_cast<double>(kPageWidthTwips - 2 * kSideMarginTwips) / kTwipsPerPoint;
constexpr double kTextHeight = kPageHeight - 2 * kBottomMargin;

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

}  // namespace

QFont ReportFont(const std::string& name, double points) {
  QFont font;
  font.setFamilies(FontFamilies(name));
  font.setPointSizeF(points > 0 ? points : kDefaultFontSize);
  // Shaping gives digits after Chinese punctuation glyph forms that Qt's PDF writer cannot map
  // back to characters, so they would be lost to copying and searching; the report's texts need
  // no shaping.
  font.setStyleStrategy(QFont::PreferNoShaping);
  // Glyphs measured as drawn, not fitted to a screen's pixels by the desktop's hinting settings,
  // so that lines break alike on every system.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

namespace {

// The paragraph's font: its own name and size where the report gave them, else its style's.
QFont FontOf(const Paragraph& paragraph, const StyleLook& look) {
  const std::string name =
      paragraph.font_name.empty() && look.font != nullptr ? look.font : paragraph.font_name;
  QFont font = ReportFont(name, paragraph.font_size > 0 ? paragraph.font_size : look.size);
  if (paragraph.bold) font.setBold(true);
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

// One paragraph measured on the device: its text laid out in lines, its picture's size, or its
// table's rows; and the space its style leaves above it.
struct MeasuredParagraph {
  std::unique_ptr<QTextLayout> text;
  QSizeF picture_size;  // points
  std::unique_ptr<MeasuredTable> table;
  double space_after = 0;  // points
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

// `previous_after` is the space the paragraph above leaves below itself: between two paragraphs
// the larger of its space after and this one's space before stands, as word processors lay out
// the .docx.
MeasuredParagraph Measure(const Paragraph& paragraph, QPaintDevice& device, double units,
                          LayoutBlock& block, double previous_after) {
  MeasuredParagraph measured;
  const StyleLook look = LookOf(paragraph.style);
  block.keep_with_next = paragraph.keep_with_next || look.keep_with_next;
  block.page_break_before = paragraph.page_break_before;
  if (paragraph.table) {
    measured.table = std::make_unique<MeasuredTable>(MeasureTable(*paragraph.table, device, units));
    block.line_heights = measured.table->row_heights;
    block.header_lines = paragraph.table->header_rows;
    return measured;
  }
  if (paragraph.picture) {
    measured.picture_size = PictureSize(paragraph.picture_size);
    block.line_heights.push_back(measured.picture_size.height());
    return measured;
  }
  measured.text = std::make_unique<QTextLayout>(QString::fromStdString(paragraph.text),
                                                FontOf(paragraph, look), &device);
  const Alignment alignment =
      paragraph.alignment.value_or(look.centred ? Alignment::Centred : Alignment::Left);
  QTextOption option(QtAlignment(alignment));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  block.line_heights = LayOutAsWordProcessors(*measured.text, device, option, kTextWidth, units,
                                              KeepUnitWithItsNumber);
  // The style's space goes with the first and the last line.
  const double space_before =
      std::max(0.0, look.space_before / static_cast<double>(kTwipsPerPoint) - previous_after);
  measured.space_after = look.space_after / static_cast<double>(kTwipsPerPoint);
  if (!block.line_heights.empty()) {
    block.line_heights.front() += space_before;
    block.line_heights.back() += measured.space_after;
    block.space_before = space_before;
    block.space_after = measured.space_after;
  }
  return measured;
}

}  // namespace

bool PaintReport(QPagedPaintDevice& device, const std::vector<Paragraph>& paragraphs,
                 const std::optional<PageFrame>& frame, GlyphNames* names) {
  // Device units per point.
  const double units = device.logicalDpiY() / 72.0;
  std::vector<LayoutBlock> blocks(paragraphs.size());
  std::vector<MeasuredParagraph> measured;
  measured.reserve(paragraphs.size());
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    measured.push_back(
        Measure(paragraphs[i], device, units, blocks[i], i > 0 ? measured.back().space_after : 0));
  }
  const MeasuredFrame measured_frame(frame, device, units);
  const double text_top = measured_frame.TextTop();
  const std::vector<std::vector<LinePlace>> places =
      Paginate(blocks, kPageHeight - kBottomMargin - text_top);
  if (names != nullptr) {
    std::vector<const QTextLayout*> layouts = measured_frame.Layouts();
    for (const MeasuredParagraph& paragraph : measured) {
      if (paragraph.text) layouts.push_back(paragraph.text.get());
      if (!paragraph.table) continue;
      for (const auto& row : paragraph.table->rows) {
        for (const MeasuredTable::Cell& cell : row) layouts.push_back(cell.text.get());
      }
    }
    *names = DrawnGlyphNames(layouts);
  }

  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the logo, scaled to the header
  int pages = 1;
  for (const std::vector<LinePlace>& lines : places) {
    for (const LinePlace& place : lines) pages = std::max(pages, place.page + 1);
  }
  int page = 0;
  measured_frame.Paint(painter, page, pages);
  const auto go_to_page = [&](int target) {
    while (page < target) {
      device.newPage();
      measured_frame.Paint(painter, ++page, pages);
    }
  };
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const MeasuredParagraph& paragraph = measured[i];
    for (std::size_t l = 0; l < places[i].size(); ++l) {
      const LinePlace& place = places[i][l];
      go_to_page(place.page);
      const double top = (text_top + place.top) * units;
      if (paragraph.table) {
        // The header rows again at the top of a page the table goes on to.
        double header_top = text_top;
        for (int h = 0; place.header_repeated && h < paragraphs[i].table->header_rows; ++h) {
          PaintTableRow(painter, *paragraph.table, h, QPointF(kLeft * units, header_top * units),
                        units);
          header_top += paragraph.table->row_heights[static_cast<std::size_t>(h)];
        }
        PaintTableRow(painter, *paragraph.table, static_cast<int>(l), QPointF(kLeft * units, top),
                      units);
      } else if (paragraph.text) {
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
