/*
 * Runs a caller's action in place of matching key presses on a widget. It does this through an
 * event filter object parented to that widget, so the object is deleted with the widget and
 * OnKeyPress need not keep it.
 */
#include "app/window/key_press.h"

#include <QKeyEvent>
#include <QWidget>

namespace qta {
namespace {

class KeyPressAction : public QObject {
 public:
  KeyPressAction(QWidget& widget, std::function<bool(const QKeyEvent&)> matches,
                 std::function<void()> action)
      : QObject(&widget), matches_(std::move(matches)), action_(std::move(action)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Other events and non-matching presses return false, so the widget still handles them; a
    // matching press is consumed and never reaches the widget.
    if (event->type() != QEvent::KeyPress || !matches_(*static_cast<QKeyEvent*>(event))) {
      return false;
    }
    action_();
    return true;
  }

 private:
  std::function<bool(const QKeyEvent&)> matches_;
  std::function<void()> action_;
};

}  // namespace

void OnKeyPress(QWidget& widget, std::function<bool(const QKeyEvent&)> matches,
                std::function<void()> action) {
  new KeyPressAction(widget, std::move(matches), std::move(action));
}

}  // namespace qta
