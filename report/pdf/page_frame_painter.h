#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <vector>

#include "report/document_blocks.h"

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace qta {

// The frame of every page measured on a device as the .docx lays it out: the header's logo, lab
// name and contact lines and report number over a rule, and the footer's page number.
class MeasuredFrame {
 public:
  // `units` are the device's units per point; without a frame there is nothing to paint.
  MeasuredFrame(const std::optional<PageFrame>& frame, QPaintDevice& device, double units);
  ~MeasuredFrame();

  // Paints the header and the footer of page `page` (counted from 0) of `pages`.
  void Paint(QPainter& painter, int page, int pages) const;
  // Where the text of every page begins, in points from the page's top: at the top margin, or
  // where a header that reaches below it ends, the header's gap below its rule, as a word
  // processor pushes the text down.
  double TextTop() const;
  // The texts of the header and every character of the footers, laid out as painted; none
  // without a frame.
  std::vector<const QTextLayout*> Layouts() const;

 private:
  struct Header;
  std::unique_ptr<Header> header_;
  QPaintDevice& device_;
  double units_;
};

}  // namespace qta
