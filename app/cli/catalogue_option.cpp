/*
 * Resolves the catalogue path from the --catalog option, where an empty option means the default
 * file. It also tells on standard error when opening set a damaged catalogue aside, and prints
 * nothing when set_aside is empty.
 */
#include "app/cli/catalogue_option.h"

#include <cstdio>

#include "catalogue/catalogue_location.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::cli {

std::filesystem::path CatalogueFileOf(const std::string& option) {
  return option.empty() ? catalogue::DefaultCatalogueFile() : NativePath(option);
}

void TellSetAside(const char* command, const catalogue::OpenedCatalogue& opened) {
  if (opened.set_aside.empty()) return;
  PrintText(stderr,
            "qta-cli %s: the catalogue was damaged; it was set aside as %s and an empty one "
            "made in its place (qta-cli index fills it again)\n",
            command, PathText(PathString(opened.set_aside)).c_str());
}

}  // namespace qta::cli
