#pragma once

namespace qta::cli {

// Lets Qt's offscreen platform, which qta-cli draws on, find the system's fonts: fontconfig's on
// POSIX systems; on Windows it reads the font files of the folder QT_QPA_FONTDIR names, which
// is set to the system's Fonts folder unless already given. Called before the application is made.
void FindSystemFontsOffscreen();

}  // namespace qta::cli
