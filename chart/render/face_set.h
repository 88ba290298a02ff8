#pragma once

#include <QFont>
#include <QString>

namespace qta {

// The faces the program draws every text in: the charts on screen and in pictures, the PDF, the
// printed pages; the .docx names the same faces in its font table. One set on every machine, so
// that the same record gives the same pictures and pages whatever else is installed:
//   - Latin sans for Arial and Latin serif for Times New Roman: faces with their advance widths
//     (Liberation Sans and Serif from fonts-liberation2; on Windows the system's own Arial and
//     Times New Roman);
//   - Chinese sans for 黑体 and serif for 宋体: Noto Sans CJK SC and Noto Serif CJK SC
//     (fonts-noto-cjk; on Windows the same files beside the program, in its folder "fonts");
//   - the signs the others lack (✗, U+FFFD): DejaVu Sans (fonts-dejavu-core; on Windows beside the
//     program too).
enum class Face { LatinSans, LatinSerif, ChineseSans, ChineseSerif, Signs };

// Makes the set the only faces the program can draw with, so that no other installed face takes
// the place of one of them, not even for a character the set lacks. Called once before the Qt
// application is made. Where a file of the set is missing, says so on standard error and leaves
// the system's faces in use.
void PrepareFaceSet();

// The family name that asks Qt for the face (after PrepareFaceSet and the application).
QString FamilyOf(Face face);

// The text as the font's families draw it: each character that none of them has, and each one
// outside the basic plane (Qt's PDF writer names glyphs by basic-plane characters only, so these
// could not be copied or searched), is U+FFFD, drawn as a visible replacement mark. Line and
// format controls stay as they are.
QString DrawableText(const QString& text, const QFont& font);

}  // namespace qta
