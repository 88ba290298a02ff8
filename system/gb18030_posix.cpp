#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include "system/gb18030.h"

namespace qta {

std::string Gb18030ToUtf8(std::string_view bytes) {
  // The decoder keeps a character cut off by the end of its input waiting for more bytes; a line
  // end after the text makes it a replacement character, and is then taken off again.
  QByteArray input(bytes.data(), static_cast<qsizetype>(bytes.size()));
  input.append('\n');
  QStringDecoder decoder("GB18030");
  QString decoded = decoder.decode(input);
  decoded.chop(1);
  return decoded.toStdString();
}

std::string Utf8ToGb18030(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QStringEncoder encoder("GB18030");
  const QByteArray gbk = encoder.encode(text);
  return std::string(gbk.constData(), static_cast<std::size_t>(gbk.size()));
}

}  // namespace qta
