#include "app/cli/offscreen_fonts.h"

namespace qta::cli {

void FindSystemFontsOffscreen() {}  // fontconfig finds them

}  // namespace qta::cli
