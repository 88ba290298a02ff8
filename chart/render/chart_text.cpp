/*
 * DrawChartText draws directly on any device but a QPicture. For a picture it lays the text out on
 * one line and asks, character by character, which face Qt chose. It then draws each run of one
 * face as its own text, in a font whose families start with that face. The box overload computes
 * the run origin from the flags and the line's height and ascent.
 */
#include "chart/render/chart_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

namespace qta {
namespace {

bool IsPicture(const QPainter& painter) {
  return painter.device() != nullptr && painter.device()->devType() == QInternal::Picture;
}

// The face that draws the character at `at` of the line.
QString FaceAt(const QTextLine& line, int at, int length) {
  // The glyph runs of just that character's span; with none, the face is empty and the run keeps
  // the font's own families.
  const QList<QGlyphRun> runs = line.glyphRuns(at, length);
  return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

// Draws the laid-out line with its baseline's left end at `origin`, each run of one face in a
// font whose first face is that one.
void DrawFaceRuns(QPainter& painter, const QTextLine& line, const QString& text,
                  const QPointF& origin) {
  const QFont font = painter.font();
  int start = 0;
  QString face;
  const auto draw_run = [&](int end) {
    // Skips an empty run.
    if (end <= start) return;
    QFont run_font = font;
    QStringList families = font.families();
    if (!face.isEmpty()) families.prepend(face);
    run_font.setFamilies(families);
    painter.setFont(run_font);
    // Each run starts at the x the whole line's layout gave its first character, so runs keep the
    // line's spacing.
    painter.drawText(QPointF(origin.x() + line.cursorToX(start), origin.y()),
                     text.mid(start, end - start));
  };
  for (int at = 0; at < text.size();) {
    // A surrogate pair is looked up as one character, but only when a unit follows the high
    // surrogate.
    const int length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    const QString character_face = FaceAt(line, at, length);
    // At the first character only the face is taken; later, a change of face closes the run before
    // it.
    if (at > 0 && character_face != face) {
      draw_run(at);
      start = at;
    }
    face = character_face;
    at += length;
  }
  draw_run(static_cast<int>(text.size()));
  // Restores the caller's font, which draw_run replaced.
  painter.setFont(font);
}

}  // namespace

void DrawChartText(QPainter& painter, const QPointF& origin, const QString& text) {
  if (!IsPicture(painter)) {
    painter.drawText(origin, text);
    return;
  }
  QTextLayout layout(text, painter.font(), painter.device());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (line.isValid()) DrawFaceRuns(painter, line, text, origin);
}

void DrawChartText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  if (!IsPicture(painter)) {
    painter.drawText(box, flags, text);
    return;
  }
  QTextLayout layout(text, painter.font(), painter.device());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  // Only AlignHCenter and AlignVCenter are honoured; any other alignment draws from the box's left
  // or top. Box top 10 height 20, line height 14: top 13, baseline 13 plus ascent.
  const double x = (flags & Qt::AlignHCenter) != 0
                       ? box.left() + (box.width() - line.naturalTextWidth()) / 2
                       : box.left();
  const double top =
      (flags & Qt::AlignVCenter) != 0 ? box.top() + (box.height() - line.height()) / 2 : box.top();
  DrawFaceRuns(painter, line, text, QPointF(x, top + line.ascent()));
}

}  // namespace qta
