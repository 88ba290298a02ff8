#pragma once

#include <string>
#include <string_view>

namespace qta {

class Series;

inline constexpr char kSpeedCsvHeader[] = "speed_rpm,acceleration_g";
inline constexpr char kTimeCsvHeader[] = "time_s,acceleration_g";

// The series' points as CSV text for spreadsheet programs: UTF-8 with a byte-order mark (so that
// they read it as UTF-8 on Chinese desktops too), the header line, then one "x,y" line a point in
// the series' order, each number as the summary writes numbers (RealText: rounded to 15
// significant digits, trailing zeros dropped, so 190 hundredths of a G read 1.9).
std::string CurveCsv(std::string_view header, const Series& series);

}  // namespace qta
