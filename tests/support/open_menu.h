#pragma once

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace qta::test {

// The popup menu open now, once it has shown; none where none opens.
inline QMenu* OpenMenu() {
  QMenu* menu = nullptr;
  const bool shown = QTest::qWaitFor([&] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu != nullptr && menu->isVisible();
  });
  return shown ? menu : nullptr;
}

// The texts of the menu's entries, an empty one for a separator.
inline QStringList EntriesOf(const QMenu* menu) {
  QStringList entries;
  for (const QAction* action : menu->actions()) entries << action->text();
  return entries;
}

}  // namespace qta::test
