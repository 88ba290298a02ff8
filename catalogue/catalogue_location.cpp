/*
 * Builds the default catalogue path from Qt's writable generic data folder, adds
 * qta/catalogue.sqlite, and passes it through NativePath.
 */
#include "catalogue/catalogue_location.h"

#include <QStandardPaths>

#include "system/native_path.h"

namespace qta::catalogue {

std::filesystem::path DefaultCatalogueFile() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return NativePath((data + QStringLiteral("/qta/catalogue.sqlite")).toStdString());
}

}  // namespace qta::catalogue
