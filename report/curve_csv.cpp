#include "report/curve_csv.h"

#include "chart/series.h"
#include "viewer/numbers.h"

namespace qta {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

std::string CurveCsv(std::string_view header, const Series& series) {
  std::string csv = kByteOrderMark;
  csv.append(header);
  csv += '\n';
  for (int i = 0; i < series.Count(); ++i) {
    csv += RealText(series.X(i));
    csv += ',';
    csv += RealText(series.Y(i));
    csv += '\n';
  }
  return csv;
}

}  // namespace qta
