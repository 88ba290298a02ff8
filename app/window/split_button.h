#pragma once

#include "app/window/command_button.h"

namespace qta {

// A push button with a menu arrow at its right end: the caption runs the button's command, the
// arrow opens the button's context menu (its actions, see UseActionsMenu) below the button, as do
// Alt+Down and F4 while it has the focus. Its tooltip names what the menu holds. Its command may
// be unavailable while the menu stays open to the operator: only the caption is then greyed, and
// a click on it, which does not run the command, emits refused().
class SplitButton : public CommandButton {
  Q_OBJECT

 public:
  // The arrow's part of the button, at its right end, in pixels.
  static constexpr int kArrowWidth = 16;

  SplitButton(const QString& caption, QWidget* parent);

  // What the menu holds, on the tooltip's line after the hint.
  void SetMenuHint(const QString& menu_hint);
  // Opens the menu below the button, as the arrow does.
  void OpenMenu();

 signals:
  void refused();

 protected:
  bool hitButton(const QPoint& at) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  QStringList MiddleLines() const override { return {menu_hint_}; }
  void ShowAvailability() override { update(); }

 private:
  bool OnArrow(const QPoint& at) const;

  QString menu_hint_;
};

}  // namespace qta
