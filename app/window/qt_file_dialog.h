#pragma once

#include <string>

class QFileDialog;
class QWidget;

namespace qta {

// Qt's own file dialog opens at 600 x 418 with columns of fixed widths, which cut its sizes, types
// and dates: it opens larger, within `owner`'s screen, its size, type and date columns as wide as
// what they show and the names taking the rest. A desktop's dialog has neither.
void SizeToShowColumns(QFileDialog& dialog, const QWidget& owner);

// A save dialog starting at `suggested` (a path as the program holds it), which leaves asking
// about an existing file to its caller.
void StartSaveDialog(QFileDialog& dialog, const std::string& suggested);

}  // namespace qta
