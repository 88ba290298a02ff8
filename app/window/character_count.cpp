/*
 * Sets an edit beside a label that shows its character count against `limit`, both in a new row
 * widget under the edit's former parent, and returns that row. The row's layout reparents the edit
 * into it, so the caller places the row where the edit stood. The count refreshes on every text
 * change and turns red once it passes the limit.
 */
#include "app/window/character_count.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qta {

QWidget* WithCharacterCount(QWidget* edit, int limit) {
  auto* row = new QWidget(edit->parentWidget());
  auto* count = new QLabel(row);
  count->setObjectName(edit->objectName() + QStringLiteral("_count"));
  // As wide as the longest count, so that the edit keeps its width while the count grows.
  count->setMinimumWidth(
      count->fontMetrics().horizontalAdvance(QStringLiteral("%1/%1").arg(limit * 10)));
  auto* line = qobject_cast<QLineEdit*>(edit);
  auto* text = qobject_cast<QPlainTextEdit*>(edit);
  const auto show_count = [count, line, text, limit] {
    QString value = line != nullptr ? line->text() : text->toPlainText();
    value = value.trimmed().remove(QLatin1Char('\n'));
    // Counted in code points after trimming and dropping newlines, so "a\nb " counts 2 and a
    // character outside the BMP counts once.
    const qsizetype characters = value.toUcs4().size();
    count->setText(QStringLiteral("%1/%2").arg(characters).arg(limit));
    count->setStyleSheet(characters > limit ? QStringLiteral("QLabel { color: #c00000; }")
                                            : QString());
  };
  if (line != nullptr) QObject::connect(line, &QLineEdit::textChanged, count, show_count);
  if (text != nullptr) QObject::connect(text, &QPlainTextEdit::textChanged, count, show_count);
  show_count();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 1 gives the edit all the width the count label does not need.
  layout->addWidget(edit, 1);
  layout->addWidget(count);
  return row;
}

}  // namespace qta
