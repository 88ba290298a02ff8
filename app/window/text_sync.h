#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace qta {

struct TextLines;

// The lines of a multi-line text box as typed: its paragraphs, none for an empty box.
std::vector<std::string> LinesOf(const QPlainTextEdit& box);

// Puts the model's lines into the box unless it already holds exactly them, so that the text,
// the caret and the scroll position stay while nothing has changed.
void ShowLines(QPlainTextEdit& box, const TextLines& model);

}  // namespace qta
