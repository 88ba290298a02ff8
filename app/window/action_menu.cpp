#include "app/window/action_menu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace qta {
namespace {

// Turns the Menu key and Shift+F10 into a context menu request at the widget's centre. The X11
// platform sends one for the Menu key itself too; the menu then opens once, see below.
class MenuKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool menu_key = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shift_f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menu_key && !shift_f10) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint centre = widget->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &request);
    return true;
  }
};

}  // namespace

void UseActionsMenu(QWidget& widget) {
  widget.setContextMenuPolicy(Qt::CustomContextMenu);
  widget.installEventFilter(new MenuKeys(&widget));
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
