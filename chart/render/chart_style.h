#pragma once

#include <QColor>
#include <QFont>

#include "chart/color.h"

namespace qta {

// The colour to paint a model colour with. The desktop's window-text colour is passed in by
// whoever draws (black for pictures); a colour of none paints nothing.
QColor ToQColor(Color color, const QColor& window_text);

// The desktop's window-text colour for text and curves on the charts' white: the desktop's own
// where it reads on white, black under a dark colour scheme whose text colour is light.
QColor WindowTextOnWhite(const QColor& desktop_window_text);

// Arial at a character height in pixels, or the nearest sans-serif face where Arial is missing;
// faces with Chinese characters stand in for those it lacks.
QFont ArialFont(int pixel_height, bool bold = false);

// A face by its family name at a character height in pixels, a sans-serif one where that family
// is missing.
QFont SansSerifFont(const QString& family, int pixel_height, bool bold);

}  // namespace qta
