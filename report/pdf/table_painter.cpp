/*
 * Measures a table's cells on a paint device and paints it one row at a time. MeasureTable lays
 * out each cell's text in the report's default font, within its columns less the side margins, and
 * takes each row's height from its tallest cell plus the top and bottom margins. PaintTableRow
 * reads those offsets and heights back, so a table must be measured with the same device and
 * `units` before any of its rows is painted.
 */
#include "report/pdf/table_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>

#include "chart/render/face_set.h"
#include "report/form_looks.h"
#include "report/pdf/report_painter.h"
#include "report/pdf/text_lines.h"

namespace qta {
namespace {

constexpr double kSideMargin = static_cast<double>(kCellSideMarginTwips) / kTwipsPerPoint;
constexpr double kTopMargin = static_cast<double>(kCellTopMarginTwips) / kTwipsPerPoint;

}  // namespace

// Defaulted here, where QTextLayout is a complete type, because each Cell owns one through a
// unique_ptr while the header only declares the class.
MeasuredTable::MeasuredTable() = default;
MeasuredTable::MeasuredTable(MeasuredTable&&) noexcept = default;
MeasuredTable::~MeasuredTable() = default;

MeasuredTable MeasureTable(const Table& table, QPaintDevice& device, double units) {
  MeasuredTable measured;
  measured.ruled = table.ruled;
  const std::vector<int> widths = ColumnWidths(table);
  const QFont font = ReportFont("", 0);
  for (const TableRow& row : table.rows) {
    std::vector<MeasuredTable::Cell> cells;
    double height = row.min_height;
    int left = 0;
    std::size_t column = 0;
    for (const TableCell& cell : row.cells) {
      int width = 0;
      // A cell spanning several columns takes their widths summed, and `column` moves past the
      // whole span so the next cell starts after it; the spans of a row must add up to no more
      // columns than ColumnWidths gives.
      for (int c = 0; c < cell.span; ++c) width += widths[column++];
      MeasuredTable::Cell laid;
      // Offsets and widths are kept in twips while summing, so no rounding builds up, and turned
      // into points only per cell.
      laid.left = static_cast<double>(left) / kTwipsPerPoint;
      laid.width = static_cast<double>(width) / kTwipsPerPoint;
      laid.label = cell.label;
      laid.text = std::make_unique<QTextLayout>(
          DrawableText(QString::fromStdString(cell.text), font), font, &device);
      // The text's width leaves a side margin on each side, clamped at zero so a cell narrower
      // than both margins still lays out.
      laid.text_height = LayOutLines(*laid.text, device, QtAlignment(cell.alignment),
                                     std::max(0.0, laid.width - 2 * kSideMargin), units);
      // A ruled row is as much higher as its rule is wide, as word processors draw it.
      height = std::max(height, laid.text_height + 2 * kTopMargin + (table.ruled ? kRuleWidth : 0));
      left += width;
      cells.push_back(std::move(laid));
    }
    measured.rows.push_back(std::move(cells));
    measured.row_heights.push_back(height);
  }
  return measured;
}

void PaintTableRow(QPainter& painter, const MeasuredTable& table, int row, QPointF top_left,
                   double units) {
  const double height = table.row_heights[static_cast<std::size_t>(row)];
  for (const MeasuredTable::Cell& cell : table.rows[static_cast<std::size_t>(row)]) {
    const QRectF area(top_left.x() + cell.left * units, top_left.y(), cell.width * units,
                      height * units);
    if (cell.label) painter.fillRect(area, QColor::fromRgb(kLabelShade));
    // Vertically centred: a row 30 points high holding text 20 points high puts the text 5 points
    // below the row's top.
    const double text_top = (height - cell.text_height) / 2;
    cell.text->draw(&painter,
                    QPointF(area.left() + kSideMargin * units, area.top() + text_top * units));
    // Rules are drawn after the shade and the text so nothing covers them; save and restore keep
    // this pen and empty brush from reaching the next cell's fill or later painting.
    if (table.ruled) {
      painter.save();
      painter.setPen(QPen(Qt::black, kRuleWidth * units));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(area);
      painter.restore();
    }
  }
}

}  // namespace qta
