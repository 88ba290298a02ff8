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
    menu->addActions(widget.actions());
    menu->popup(widget.mapToGlobal(at));
  });
}

void SetAvailable(QAction& action, bool available, const char* reason) {
  action.setEnabled(available);
  action.setToolTip(available ? QString() : QString::fromUtf8(reason));
}

}  // namespace qta
