#pragma once

#include <Qt>
#include <functional>
#include <vector>

#include "report/document_blocks.h"

class QPaintDevice;
class QTextLayout;
class QTextLine;
class QTextOption;
class QString;

namespace qta {

// The report's alignment as Qt's.
Qt::Alignment QtAlignment(Alignment alignment);

// The height of a laid-out line in points as word processors give it: the tallest of its fonts,
// each with its ascent, descent and leading (a line of Chinese text with Latin words in it is as
// high as the Chinese face's ascent and descent, without the Latin face's leading on top).
double LineHeight(const QTextLine& line, double units);

// Lays the text out in lines `width` points wide, one below the other from the layout's top,
// breaking them where word processors break them: with the space they put between a Chinese
// character and a Latin letter or digit beside it (a fifth of the font's size, as LibreOffice lays
// the .docx out; none beside punctuation or a blank). The lines are drawn without that space, so
// that the PDF's text reads back as written. `adjust`, where given, may end a line sooner as it is
// laid out. Returns each line's height (LineHeight) in points. `units` are the device's units per
// point; `device` is the one the text is laid out for.
std::vector<double> LayOutAsWordProcessors(
    QTextLayout& text, QPaintDevice& device, const QTextOption& option, double width, double units,
    const std::function<void(QTextLine&, const QString&)>& adjust = {});

// The same for a text aligned as told that wraps at word boundaries or anywhere; returns the
// text's height in points.
double LayOutLines(QTextLayout& text, QPaintDevice& device, Qt::Alignment alignment, double width,
                   double units);

}  // namespace qta
