#pragma once

class QAction;
class QWidget;

namespace qta {

// Gives `widget` the context menu of its actions, as Qt::ActionsContextMenu does, with three
// things more: an entry's tooltip shows (a greyed entry's says why it is greyed), the menu also
// opens from the keyboard, with the Menu key or Shift+F10, while the widget has focus, and a
// chosen entry's action runs once the menu has closed (queued), never inside the menu's own
// handling of the choice, so that a dialog it opens cannot pull the menu away beneath it.
void UseActionsMenu(QWidget& widget);

// Enables or greys an entry; a greyed one tells `reason` as its tooltip.
void SetAvailable(QAction& action, bool available, const char* reason);

}  // namespace qta
