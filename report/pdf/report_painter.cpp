#include "report/pdf/report_painter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "chart/render/face_set.h"
#include "report/form_looks.h"
#include "report/page_geometry.h"
#include "report/pdf/chart_drawing.h"
#include "report/pdf/drawn_glyph_names.h"
#include "report/pdf/page_frame_painter.h"
#include "report/pdf/pagination.h"
#include "report/pdf/table_painter.h"
#include "report/pdf/text_lines.h"

namespace qta {
namespace {

constexpr double kDefaultFontSize = 10.5;  // points, as the .docx's styles
constexpr double kLeft = static_cast<double>(kSideMarginTwips) / kTwipsPerPoint;
constexpr double kBottomMargin = static_cast<double>(kTopMarginTwips) / kTwipsPerPoint;
constexpr double kPageHeight = static_cast<double>(kPageHeightTwips) / kTwipsPerPoint;
constexpr double kTextWidth =
    static_cast<double>(kPageWidthTwips - 2 * kSideMarginTwips) / kTwipsPerPoint;
constexpr double kTextHeight = kPageHeight - 2 * kBottomMargin;

// The faces of the set for the report's font names, in turn for each character, as the .docx's
// font table maps them (docx_parts.h): the default 宋体 with Times New Roman for Latin text, a
// serif face; 黑体, whose Latin letters are its own, and any other name a sans-serif one; signs the
// Chinese faces lack (✗) in the face of signs.
QStringList FontFamilies(const std::string& name) {
  if (name.empty()) {
    return {FamilyOf(Face::LatinSerif), FamilyOf(Face::ChineseSerif), FamilyOf(Face::Signs)};
  }
  if (name == "宋体") return {FamilyOf(Face::ChineseSerif), FamilyOf(Face::Signs)};
  return {FamilyOf(Face::ChineseSans), FamilyOf(Face::Signs)};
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
  const QFont font = FontOf(paragraph, look);
  measured.text = std::make_unique<QTextLayout>(
      DrawableText(QString::fromStdString(paragraph.text), font), font, &device);
  const Alignment alignment =
      paragraph.alignment.value_or(look.centred ? Alignment::Centred : Alignment::Left);
  QTextOption option(QtAlignment(alignment));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  block.line_heights = LayOutAsWordProcessors(*measured.text, device, option, kTextWidth, units);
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
