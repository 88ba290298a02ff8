#pragma once

#include <filesystem>

namespace qta::catalogue {

// The catalogue the viewer and qta-cli share unless told of another: catalogue.sqlite in the
// program's folder of the user's data (~/.local/share/qta on Linux, %LOCALAPPDATA%\qta on
// Windows), beside which the settings' folder of the same name keeps the lab's files.
std::filesystem::path DefaultCatalogueFile();

}  // namespace qta::catalogue
