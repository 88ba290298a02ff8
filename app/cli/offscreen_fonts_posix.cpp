#include "app/cli/offscreen_fonts.h"

namespace qta::cli {

void FindSystemFontsOffscreen() {}  // fontconfig finds them

void AddUserFontsOffscreen() {}  // fontconfig's folders hold the user's own too

std::string FontPlaces() { return "fontconfig's folders"; }

}  // namespace qta::cli
