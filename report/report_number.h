#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// The longest report-number pattern taken, in characters.
inline constexpr int kNumberPatternLimit = 40;

// Why the pattern cannot make report numbers, or nothing when it can. It holds the sequence
// ({seq}, or {seq:N} for N digits at least, N from 1 to 9) and may hold {yyyy}, {yy}, {MM} and
// {dd}; no other braces, nothing that a file name or a report cannot hold (/ \ : * ? " < > | and
// control characters), at most kNumberPatternLimit characters.
std::optional<std::string> NumberPatternProblem(std::string_view pattern);

// The number that a usable pattern makes of the sequence value on the date.
std::string ReportNumberOf(std::string_view pattern, const std::tm& date, std::int64_t sequence);

// A number taken from the counter, or why none was.
struct TakenNumber {
  std::string number;   // empty when none was taken
  std::string failure;  // for the operator
};

// Takes the next report number of a usable pattern on the date from the counter file (created
// with its folder where missing) and records it there before returning it, while holding the
// counter's lock (a file beside it), so that viewers and batches taking numbers at once never get
// the same one. The counter keeps the last sequence of each pattern and date, and every number
// given out; a number given out before is passed over, so a changed pattern never repeats one. A
// counter that is read-only, unreadable, locked for more than a few seconds or not in its own
// format gives no number, and is left as it was.
TakenNumber TakeReportNumber(const std::filesystem::path& counter, std::string_view pattern,
                             const std::tm& date);

}  // namespace qta
