#pragma once

class QWidget;

namespace qta {

// `edit` (a QLineEdit, or a QPlainTextEdit whose line breaks do not count) with a count of its
// characters beside it, "12/60" of the `limit` it takes (blanks at either end, which are dropped,
// not counted), shown in red once past the limit. The edit takes any length, so that nothing
// typed, pasted or given is cut without a word: the dialog's check tells the operator which text
// is too long. Returns the row holding both; the count is named after the edit with "_count".
QWidget* WithCharacterCount(QWidget* edit, int limit);

}  // namespace qta
