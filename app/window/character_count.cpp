#include "app/window/character_count.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qta {

QWidget* WithCharacterCount(QLineEdit* edit, int limit) {
  auto* row = new QWidget(edit->parentWidget());
  auto* count = new QLabel(row);
  count->setObjectName(edit->objectName() + QStringLiteral("_count"));
  // As wide as the longest count, so that the edit keeps its width while the count grows.
  count->setMinimumWidth(
      count->fontMetrics().horizontalAdvance(QStringLiteral("%1/%1").arg(limit * 10)));
  const auto show_count = [count, edit, limit] {
    const qsizetype characters = edit->text().trimmed().toUcs4().size();
    count->setText(QStringLiteral("%1/%2").arg(characters).arg(limit));
    count->setStyleSheet(characters > limit ? QStringLiteral("QLabel { color: #c00000; }")
                                            : QString());
  };
  QObject::connect(edit, &QLineEdit::textChanged, count, show_count);
  show_count();
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit, 1);
  layout->addWidget(count);
  return row;
}

}  // namespace qta
