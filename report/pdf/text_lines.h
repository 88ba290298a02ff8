#pragma once

#include <Qt>

class QTextLayout;

namespace qta {

// Lays the text out in lines `width` points wide, aligned as told, one below the other from the
// layout's top; returns the text's height in points. `units` are the device's units per point.
double LayOutLines(QTextLayout& text, Qt::Alignment alignment, double width, double units);

}  // namespace qta
