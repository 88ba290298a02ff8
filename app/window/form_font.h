#pragma once

#include <QFont>

namespace qta {

// The form's sans-serif face at a character height in pixels: the face set's Latin sans, its
// Chinese sans and its signs for the characters the first lacks. The form font is 11 pixels high;
// the viewer makes it the application's font, so that its dialogs and menus use the set too.
inline constexpr int kFormFontHeight = 11;
QFont FormFont(int pixel_height = kFormFontHeight, bool bold = false);

}  // namespace qta
