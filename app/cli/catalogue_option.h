#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue_file.h"

namespace qta::cli {

// The catalogue named by --catalog, or the default one.
std::filesystem::path CatalogueFileOf(const std::string& option);

// Tells on standard error, after "qta-cli COMMAND: ", that a damaged catalogue was set aside.
void TellSetAside(const char* command, const catalogue::OpenedCatalogue& opened);

}  // namespace qta::cli
