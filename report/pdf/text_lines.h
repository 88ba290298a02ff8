#pragma once

#include <Qt>

class QTextLayout;
class QTextLine;

namespace qta {

// Lays the text out in lines `width` points wide, aligned as told, one below the other from the
// layout's top; returns the text's height in points. `units` are the device's units per point.
double LayOutLines(QTextLayout& text, Qt::Alignment alignment, double width, double units);

// The line's height at single spacing as word processors give it, in device units: the largest
// of its faces' own heights (ascent, descent and line gap). Qt's adds the largest ascent, descent
// and gap of different faces, which makes a line of Chinese text with Latin letters in it taller
// by the Latin face's gap.
double SingleSpacedHeight(const QTextLine& line);

}  // namespace qta
