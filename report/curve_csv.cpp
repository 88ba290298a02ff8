/*
 * Builds the CSV text of a series: the byte-order mark, the given header, then an "x,y" line for
 * each point, each number written by WriteRealText into a kRealTextSize buffer.
 */
#include "report/curve_csv.h"

#include "chart/series.h"
#include "viewer/numbers.h"

namespace qta {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

void AppendNumber(std::string& csv, double value) {
  char text[kRealTextSize];
  csv.append(text, WriteRealText(value, text));
}

}  // namespace

std::string CurveCsv(std::string_view header, const Series& series) {
  std::string csv = kByteOrderMark;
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
