#include "report/curve_csv.h"

#include <charconv>

#include "chart/series.h"

namespace qta {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

void AppendNumber(std::string& out, double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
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
