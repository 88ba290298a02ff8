/*
 * Gives the calendar-time functions through the Windows runtime's localtime_s and gmtime_s, which
 * take the result first.
 */
#include "output/clock.h"

namespace qta {

std::tm LocalCalendarTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

std::tm UtcCalendarTime(std::time_t moment) {
  std::tm utc{};
  gmtime_s(&utc, &moment);
  return utc;
}

}  // namespace qta
