/*
 * Gives the calendar-time functions through POSIX localtime_r and gmtime_r, each filling its own
 * zeroed std::tm.
 */
#include "output/clock.h"

namespace qta {

std::tm LocalCalendarTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

std::tm UtcCalendarTime(std::time_t moment) {
  std::tm utc{};
  gmtime_r(&moment, &utc);
  return utc;
}

}  // namespace qta
