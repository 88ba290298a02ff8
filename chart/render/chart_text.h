#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace qta {

// The chart's texts drawn as QPainter::drawText draws them, on one line: with the baseline's left
// end at `origin`, or within `box` as `flags` align it (left or centred, top or centred). Into a
// QPicture (the PDF's charts) each run of one face goes as a text of its own in that face: a
// picture plays a text back from the ascent of its font's first face, so Chinese characters in a
// Latin face would otherwise stand below the Latin text of their line.
void DrawChartText(QPainter& painter, const QPointF& origin, const QString& text);
void DrawChartText(QPainter& painter, const QRectF& box, int flags, const QString& text);

}  // namespace qta
