#pragma once

#include <QPointF>
#include <memory>
#include <vector>

#include "report/document_blocks.h"

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace qta {

// A table measured on a device as the .docx lays it out: each cell's text laid out in lines within
// its columns and margins, and each row's height (its tallest cell, at least its own minimum).
struct MeasuredTable {
  struct Cell {
    std::unique_ptr<QTextLayout> text;
    double left = 0;  // points from the table's left edge
    double width = 0;
    double text_height = 0;
    bool label = false;
  };
  std::vector<std::vector<Cell>> rows;
  std::vector<double> row_heights;  // points
  bool ruled = true;

  MeasuredTable();
  MeasuredTable(MeasuredTable&&) noexcept;
  ~MeasuredTable();
};

// `units` are the device's units per point.
MeasuredTable MeasureTable(const Table& table, QPaintDevice& device, double units);

// Paints row `row` with its top left corner at `top_left` (device units): the label cells' shade,
// the texts centred in the row's height, and the rules of a ruled table.
void PaintTableRow(QPainter& painter, const MeasuredTable& table, int row, QPointF top_left,
                   double units);

}  // namespace qta
