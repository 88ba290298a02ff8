#include "app/window/text_sync.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

#include "viewer/controls.h"

namespace qta {

std::vector<std::string> LinesOf(const QPlainTextEdit& box) {
  // The raw text keeps every character as typed (a plain-text copy would turn no-break spaces
  // into blanks); paragraphs are separated by U+2029 there.
  QString text = box.document()->toRawText();
  if (text.isEmpty()) return {};
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  std::vector<std::string> lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
  return lines;
}

void ShowLines(QPlainTextEdit& box, const TextLines& model) {
  if (LinesOf(box) == model.lines) return;
  QStringList lines;
  for (const std::string& line : model.lines) lines.append(QString::fromStdString(line));
  box.setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace qta
