#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace qta {

// Has `widget`, while it has focus, run `action` in place of each key press that `matches`.
void OnKeyPress(QWidget& widget, std::function<bool(const QKeyEvent&)> matches,
                std::function<void()> action);

}  // namespace qta
