/*
 * Rebuilds the tooltip from the hint, any middle lines and the reason whenever the hint or the
 * availability changes.
 */
#include "app/window/command_button.h"

namespace qta {

void CommandButton::SetHint(const QString& hint) {
  hint_ = hint;
  ShowTooltip();
}

void CommandButton::SetCommandAvailable(bool available, const QString& reason) {
  const QString new_reason = available ? QString() : reason;
  // An available command keeps no reason, so a call that repeats the current state does nothing.
  if (available == available_ && new_reason == reason_) return;
  available_ = available;
  reason_ = new_reason;
  ShowAvailability();
  ShowTooltip();
}

void CommandButton::ShowTooltip() {
  QStringList lines{hint_};
  lines << MiddleLines();
  if (!reason_.isEmpty()) lines << reason_;
  setToolTip(lines.join(QLatin1Char('\n')));
}

}  // namespace qta
