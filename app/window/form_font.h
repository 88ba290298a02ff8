#pragma once

#include <QFont>

namespace qta {

// The form's sans-serif face at a character height in pixels; faces with Chinese characters
// stand in for those it lacks. The form font is 11 pixels high.
inline constexpr int kFormFontHeight = 11;
QFont FormFont(int pixel_height = kFormFontHeight, bool bold = false);

}  // namespace qta
