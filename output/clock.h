#pragma once

#include <ctime>

namespace qta {

// A moment as the calendar shows it, in the computer's time zone and in UTC. The C library's
// reentrant forms differ between systems; one file per system gives them.
std::tm LocalCalendarTime(std::time_t moment);
std::tm UtcCalendarTime(std::time_t moment);

}  // namespace qta
