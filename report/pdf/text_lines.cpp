/*
 * Lays report texts out in lines that break where word processors break them.
 * LayOutAsWordProcessors lays out a copy of the text with extra letter spacing wherever Chinese
 * meets Latin, records how many characters each line holds, then lays out the real text with
 * exactly those counts and no spacing. The breaks therefore match the spaced layout while the
 * drawn characters stay as written. Each line is placed below the previous one by its LineHeight,
 * and LayOutLines sums those heights for a table cell.
 */
#include "report/pdf/text_lines.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <numeric>

namespace qta {

Qt::Alignment QtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centred:
      return Qt::AlignHCenter;
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

namespace {

// Chinese ideographs: Extension A and the unified block, the compatibility ideographs, and the
// supplementary ideographic planes 2 and 3.
bool IsChinese(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// ASCII letters and digits plus the Latin letters of Latin-1 Supplement through Latin Extended-B,
// leaving out the multiplication and division signs that lie among them.
bool IsLatin(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

QTextCharFormat Spaced(double spacing) {
  QTextCharFormat format;
  format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  format.setFontLetterSpacing(spacing);
  return format;
}

// The device units that a letter spacing of 1 adds on the device: Qt scales a format's absolute
// spacing by the device's resolution against the screen's, so it is measured, not assumed.
double SpacingScale(const QFont& font, QPaintDevice& device) {
  constexpr double kProbe = 100;
  const auto width = [&](double spacing) {
    QTextLayout probe(QStringLiteral("中中"), font, &device);
    // The format spaces only the first of the two ideographs, so the width difference is that one
    // spacing: widths of 250 and 150 units give a scale of 1.
    probe.setFormats({{0, 1, Spaced(spacing)}});
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    return line.naturalTextWidth();
  };
  return (width(kProbe) - width(0)) / kProbe;
}

// Puts the space between Chinese and Latin into the text's layout, before it is laid out.
void SpaceChineseFromLatin(QTextLayout& text, QPaintDevice& device, double units) {
  const QString& string = text.text();
  QList<QTextLayout::FormatRange> ranges;
  char32_t before = 0;
  int before_at = 0;
  for (int at = 0; at < string.size();) {
    // The whole code point at `at`, so a character outside the Basic Multilingual Plane counts as
    // one and advances two UTF-16 units.
    const char32_t c = QStringView(string).mid(at).toUcs4().front();
    const int length = c > 0xFFFF ? 2 : 1;
    if ((IsChinese(before) && IsLatin(c)) || (IsLatin(before) && IsChinese(c))) {
      // The range covers the character before the boundary, whose letter spacing widens the gap
      // after it: in "中A" the range is {0, 1}.
      ranges.append({before_at, at - before_at, {}});
    }
    before = c;
    before_at = at;
    at += length;
  }
  if (ranges.isEmpty()) return;
  const double scale = SpacingScale(text.font(), device);
  // A scale of zero or less would give no usable spacing, so the copy is then laid out without
  // any.
  if (scale <= 0) return;
  // A fifth of the font's point size in device units, turned into format spacing: a 10.5 point
  // font asks for 2.1 points of gap.
  const QTextCharFormat spaced = Spaced(text.font().pointSizeF() / 5 * units / scale);
  for (QTextLayout::FormatRange& range : ranges) range.format = spaced;
  text.setFormats(ranges);
}

}  // namespace

double LineHeight(const QTextLine& line, double units) {
  double height = 0;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont font = run.rawFont();
    height = std::max(height, font.ascent() + font.descent() + font.leading());
  }
  // A line with no glyph runs, such as an empty paragraph, still takes its font's height.
  if (height == 0) height = line.height();  // a line without glyphs: its font's
  return height / units;
}

std::vector<double> LayOutAsWordProcessors(
    QTextLayout& text, QPaintDevice& device, const QTextOption& option, double width, double units,
    const std::function<void(QTextLine&, const QString&)>& adjust) {
  // Where the lines end with the space.
  std::vector<int> lengths;
  // A separate layout, so the spacing formats never reach the text that is drawn.
  QTextLayout spaced(text.text(), text.font(), &device);
  spaced.setTextOption(option);
  SpaceChineseFromLatin(spaced, device, units);
  spaced.beginLayout();
  for (QTextLine line = spaced.createLine(); line.isValid(); line = spaced.createLine()) {
    line.setLineWidth(width * units);
    if (adjust) adjust(line, spaced.text());
    lengths.push_back(line.textLength());
  }
  spaced.endLayout();

  text.setTextOption(option);
  std::vector<double> heights;
  double top = 0;
  text.beginLayout();
  for (const int length : lengths) {
    QTextLine line = text.createLine();
    line.setLeadingIncluded(true);
    // Forcing the recorded character count makes this line end where the spaced one did, even
    // though without the spacing it would hold more.
    line.setNumColumns(length, width * units);
    // Stacked by LineHeight rather than Qt's own line height, so a line is placed exactly as the
    // height this function returns.
    line.setPosition(QPointF(0, top * units));
    heights.push_back(LineHeight(line, units));
    top += heights.back();
  }
  text.endLayout();
  return heights;
}

double LayOutLines(QTextLayout& text, QPaintDevice& device, Qt::Alignment alignment, double width,
                   double units) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const std::vector<double> heights = LayOutAsWordProcessors(text, device, option, width, units);
  return std::accumulate(heights.begin(), heights.end(), 0.0);
}

}  // namespace qta
