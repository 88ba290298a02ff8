#pragma once

#include <QPushButton>
#include <QStringList>

namespace qta {

// A push button whose command may be unavailable: it is then greyed and its tooltip gives the
// reason on a line after the button's hint.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // The hint the tooltip begins with: the button's own, with its keys.
  void SetHint(const QString& hint);
  const QString& Hint() const { return hint_; }
  // Whether the command can run; `reason` says why not.
  void SetCommandAvailable(bool available, const QString& reason = {});
  bool CommandAvailable() const { return available_; }
  const QString& Reason() const { return reason_; }

 protected:
  // The tooltip's lines between the hint and the reason.
  virtual QStringList MiddleLines() const { return {}; }
  // Shows whether the command is available: the whole button greyed or not.
  virtual void ShowAvailability() { setEnabled(available_); }
  void ShowTooltip();

 private:
  QString hint_;
  QString reason_;
  bool available_ = true;
};

}  // namespace qta
