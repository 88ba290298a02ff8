/*
 * Turns Return or keypad Enter on a button into a click, through an event filter parented to that
 * button.
 */
#include "app/window/enter_clicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace qta {
namespace {

class EnterClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, which is masked off; Enter with Shift, Ctrl or Alt is
    // passed on unhandled.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

}  // namespace

void ClickOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterClicks(&button)); }

}  // namespace qta
