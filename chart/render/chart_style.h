#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

#include "chart/color.h"

namespace qta {

// The colour to paint a model colour with. The desktop's window-text colour is passed in by
// whoever draws (black for pictures); a colour of none paints nothing.
QColor ToQColor(Color color, const QColor& window_text);

// The desktop's window-text colour for text and curves on the charts' white: the desktop's own
// where it reads on white, black under a dark colour scheme whose text colour is light.
QColor WindowTextOnWhite(const QColor& desktop_window_text);

// Where a stroke one chart pixel wide runs to draw the chart pixel p. Qt's aliased drawing at one
// device pixel to the chart pixel lights pixel p for a stroke through p itself (its top left
// corner); where a chart pixel is many device pixels (a picture for print, a PDF) a stroke through
// p would cover half of p and half of its neighbours, so it runs through p's middle and covers p
// as the fills of rectangles do.
enum class StrokePlace { PixelCorner, PixelMiddle };
inline QPointF StrokePoint(QPoint p, StrokePlace place) {
  return place == StrokePlace::PixelMiddle ? QPointF(p) + QPointF(0.5, 0.5) : QPointF(p);
}
inline QPolygonF StrokePolygon(const QPolygon& polygon, StrokePlace place) {
  return place == StrokePlace::PixelMiddle ? QPolygonF(polygon).translated(0.5, 0.5)
                                           : QPolygonF(polygon);
}
// The outline that draws the border pixels of `box`.
inline QRectF StrokeRect(const QRect& box, StrokePlace place) {
  return QRectF(StrokePoint(box.topLeft(), place), QSizeF(box.width() - 1, box.height() - 1));
}

// The face set's Latin sans face for Arial at a character height in pixels, with its Chinese
// sans face and its signs for the characters it lacks (chart/render/face_set.h).
QFont ArialFont(int pixel_height, bool bold = false);

}  // namespace qta
