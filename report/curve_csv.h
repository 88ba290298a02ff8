#pragma once

#include <string>
#include <string_view>

namespace qta {

class Series;

inline constexpr char kSpeedCsvHeader[] = "speed_rpm,acceleration_g";
inline constexpr char kTimeCsvHeader[] = "time_s,acceleration_g";

// The series' points as CSV text for spreadsheet programs: UTF-8 with a byte-order mark (so that
// they read it as UTF-8 on Chinese desktops too), the header line, then one "x,y" line a point in
// the series' order, each number in the shortest form that reads back to the same value.
std::string CurveCsv(std::string_view header, const Series& series);

}  // namespace qta
