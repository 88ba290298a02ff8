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
// The longest PC code taken, in characters.
inline constexpr int kPcCodeLimit = 8;

// Why the pattern cannot make report numbers, or nothing when it can. It holds the sequence
// ({seq}, or {seq:N} for N digits at least, N from 1 to 9) and may hold {yyyy}, {yy}, {MM}, {dd}
// and, where the PC has a code (`pc_code`), {pc}; no other braces, nothing that a file name or a
// report cannot hold (/ \ : * ? " < > | and control characters), at most kNumberPatternLimit
// characters.
std::optional<std::string> NumberPatternProblem(std::string_view pattern,
                                                std::string_view pc_code = {});

// Why `code` cannot be the PC's code, or nothing: 1 to kPcCodeLimit letters A-Z, a-z or digits,
// or empty (none).
std::optional<std::string> PcCodeProblem(std::string_view code);

// The number that a usable pattern makes of the sequence value on the date.
std::string ReportNumberOf(std::string_view pattern, const std::tm& date, std::int64_t sequence,
                           std::string_view pc_code = {});

// A number taken from the counter, or why none was.
struct TakenNumber {
  std::string number;   // empty when none was taken
  std::string failure;  // for the operator
  // Where it came from, for giving it back: the counter, the pattern's series and its sequence.
  std::filesystem::path counter;
  std::string series;
  std::int64_t sequence = 0;
};

// Takes the next report number of a usable pattern on the date from the counter file (created
// where missing; its folder too where it is the PC's own, PcCounterPath, else the folder must be
// there, SharedCounterProblem) and records it there before returning it, while holding the
// counter's lock (a file beside it, waited for up to a minute), so that viewers and batches taking
// numbers at once, on one PC or on several through a shared folder, never get the same one. The
// counter keeps the last sequence of each pattern and date, every number given out and every
// number voided with its reason; a number given out before is passed over, so a changed pattern
// never repeats one. A counter that is read-only, unreadable, no regular file, locked for more
// than a minute or not in its own format gives no number, and is left as it was; so does a
// counter from which this process took numbers that it no longer holds (deleted or replaced by an
// older copy since), which ReportCounterLost tells from then on. An empty path (no user folder
// known) gives no number.
TakenNumber TakeReportNumber(const std::filesystem::path& counter, std::string_view pattern,
                             const std::tm& date, std::string_view pc_code = {});

// The number of a report that was not written after all: where the counter gave out no number of
// its series since, the number is given back as if it had not been taken; otherwise it stays
// used, recorded as void with `reason`, so that the counter explains the gap. Returns why the
// counter could not be changed, or nothing.
std::optional<std::string> ReturnReportNumber(const TakenNumber& taken, std::string_view reason);

// Why `counter`, a counter named in the lab's settings (on a folder shared by several PCs, say),
// cannot serve: something else than a regular file by its name, or no folder where it should lie
// (a shared folder that is not connected), or nothing.
std::optional<std::string> SharedCounterProblem(const std::filesystem::path& counter);

// Whether a counter this process took numbers from has been found without them: a run that
// takes numbers stops then, instead of numbering reports again from an older count.
bool ReportCounterLost();

}  // namespace qta
