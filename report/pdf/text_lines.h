#pragma once

#include <Qt>

#include "report/document_blocks.h"

class QPaintDevice;
class QTextLayout;
class QTextLine;

namespace qta {

// The report's alignment as Qt's.
Qt::Alignment QtAlignment(Alignment alignment);

// Puts the space word processors put between a Chinese character and a Latin letter or digit
// beside it (a fifth of the font's size, as LibreOffice lays the .docx out; none beside
// punctuation or a blank) into the text's layout, before it is laid out. `units` are the device's
// units per point; `device` is the one the text is laid out for.
void SpaceChineseFromLatin(QTextLayout& text, QPaintDevice& device, double units);

// The height of a laid-out line in points as word processors give it: the tallest of its fonts,
// each with its ascent, descent and leading (a line of Chinese text with Latin words in it is as
// high as the Chinese face's ascent and descent, without the Latin face's leading on top).
double LineHeight(const QTextLine& line, double units);

// Lays the text out in lines `width` points wide, aligned as told, one below the other from the
// layout's top, its Chinese spaced from its Latin as SpaceChineseFromLatin does; returns the
// text's height in points. `units` are the device's units per point.
double LayOutLines(QTextLayout& text, QPaintDevice& device, Qt::Alignment alignment, double width,
                   double units);

}  // namespace qta
