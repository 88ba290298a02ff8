#include "export/curve_csv.h"

#include "chart/series.h"
#include "numbers/numbers.h"

namespace qta {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

void AppendNumber(std::string& csv, double value) {
  char text[kRealTextSize];
  csv.append(text, WriteRealText(value, text));
}

}  // namespace

std::string CurveCsv(std::string_view header, const Series& series) {
  // Room for the longest lines at once: the text never moves as it grows, and the room it does
  // not take up is never touched, so it costs no memory (a curve of millions of points would
  // otherwise hold its old and its new block at once).
  std::string csv;
  csv.reserve(sizeof kByteOrderMark + header.size() + 1 +
              static_cast<std::size_t>(series.Count()) * (2 * kRealTextSize + 2));
  csv = kByteOrderMark;
  csv.append(header);
  csv += '\n';
  for (int i = 0; i < series.Count(); ++i) {
    AppendNumber(csv, series.X(i));
    csv += ',';
    AppendNumber(csv, series.Y(i));
    csv += '\n';
  }
  return csv;
}

}  // namespace qta
