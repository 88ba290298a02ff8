/*
 * Passes a path's bytes through when they are valid UTF-8, else decodes them with Qt's GB18030
 * decoder into UTF-8.
 */
#include "record/path_text.h"

#include <QByteArray>
#include <QStringDecoder>

#include "record/utf8_check.h"

namespace qta {

std::string PathText(std::string_view path) {
  if (IsValidUtf8(path)) return std::string(path);
  QStringDecoder decoder("GB18030");
  const QString text = decoder(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
  return text.toStdString();
}

}  // namespace qta
