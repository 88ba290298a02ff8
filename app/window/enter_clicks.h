#pragma once

class QAbstractButton;

namespace qta {

// Lets Enter (Return, or Enter on the keypad) click the button while it has focus, as Space
// does; outside dialogs Qt's buttons take Space only.
void ClickOnEnter(QAbstractButton& button);

}  // namespace qta
