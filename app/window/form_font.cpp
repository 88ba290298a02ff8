#include "app/window/form_font.h"

#include "chart/render/chart_style.h"

namespace qta {

// The form's texts are in the face set's sans faces, as the charts' are: the same face on every
// machine, whatever the desktop's own faces.
QFont FormFont(int pixel_height, bool bold) { return ArialFont(pixel_height, bold); }

}  // namespace qta
