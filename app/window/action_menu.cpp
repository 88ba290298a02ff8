#include "app/window/action_menu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "app/window/key_press.h"

namespace qta {
namespace {

bool IsMenuKey(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier) ||
         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

// The menu's entry for the widget's `action`, as it looks now. Choosing it triggers `action` once
// the menu has finished with the choice: a command that opens a dialog (whose event loop may
// delete the closed menu) then runs with no code of the menu's below it.
QAction* EntryFor(QAction* action, QMenu& menu) {
  auto* entry = new QAction(action->icon(), action->text(), &menu);
  entry->setSeparator(action->isSeparator());
  entry->setEnabled(action->isEnabled());
  entry->setToolTip(action->toolTip());
  // Shown beside the text, and working while the menu has the keyboard.
  entry->setShortcuts(action->shortcuts());
  entry->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(entry, &QAction::triggered, action, &QAction::trigger, Qt::QueuedConnection);
  return entry;
}

}  // namespace

void UseActionsMenu(QWidget& widget) {
  widget.setContextMenuPolicy(Qt::CustomContextMenu);
  // The Menu key and Shift+F10 ask for the menu at the widget's centre. The X11 platform asks for
  // it on the Menu key itself too; the menu then opens once, see below.
  OnKeyPress(widget, IsMenuKey, [&widget] {
    const QPoint centre = widget.rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, widget.mapToGlobal(centre));
    QApplication::sendEvent(&widget, &request);
  });
  QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget, [&widget](QPoint at) {
    if (QApplication::activePopupWidget() != nullptr) return;  // open already
    auto* menu = new QMenu(&widget);
    menu->setObjectName(widget.objectName() + QStringLiteral("_Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    for (QAction* action : widget.actions()) menu->addAction(EntryFor(action, *menu));
    menu->popup(widget.mapToGlobal(at));
  });
}

void SetAvailable(QAction& action, bool available, const char* reason) {
  action.setEnabled(available);
  action.setToolTip(available ? QString() : QString::fromUtf8(reason));
}

}  // namespace qta
