#pragma once

#include <string>

#include "report/png_size.h"

class QPainter;
class QRectF;

namespace qta {

struct Chart;

// A chart's picture recorded as the chart renderer draws it (the bytes of a QPicture): played
// back on a page at any size, its lines and texts stay vectors and text, sharp at any zoom and
// in print. Empty where it could not be recorded.
std::string RecordChartDrawing(const Chart& chart);

// Plays a recorded drawing of a chart of `size` pixels into `target` on the painter, scaled to
// fill it; nothing for bytes that are no recording.
void PlayChartDrawing(QPainter& painter, const std::string& drawing, PixelSize size,
                      const QRectF& target);

}  // namespace qta
