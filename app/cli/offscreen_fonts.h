#pragma once

#include <string>

namespace qta::cli {

// Lets Qt's offscreen platform, which qta-cli draws on, find the system's fonts: fontconfig's on
// POSIX systems; on Windows it reads the font files of the folder QT_QPA_FONTDIR names, which
// is set to the system's Fonts folder unless already given. Called before the application is made.
void FindSystemFontsOffscreen();

// Adds the fonts the offscreen platform does not read itself: on Windows those installed for the
// current user alone, in the user's own Fonts folder. Called once the application is made.
void AddUserFontsOffscreen();

// Where the fonts are looked for, as the operator is told when none draws Chinese.
std::string FontPlaces();

}  // namespace qta::cli
