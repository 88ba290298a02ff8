#include "record/sweep_section.h"

#include <algorithm>
#include <cstdint>

#include "numbers/numbers.h"
#include "record/line_rules.h"
#include "record/record_text.h"

namespace qta {
namespace {

// The fewest bytes a pair of numbers takes that the series makes room for beforehand: two digits
// and a line end each. A section of shorter lines holds few numbers, mostly faulty ones; its
// series grows as points come.
constexpr std::size_t kPairBytes = 8;
// How often the text of the lines read is given back: every 64K lines, some 1.5 MB.
constexpr std::size_t kLinesBetweenReturns = std::size_t{1} << 16;

}  // namespace

void ReadSweepSection(Viewer& v, const RecordText& text, std::size_t& p,
                      const SweepSection& section) {
  p = RequireMarker(text, section.start_marker, p) + 1;
  const std::size_t lines = RequireMarker(text, section.end_marker, p) - p;

  const auto note = [&](std::size_t line) {
    AddNote(v, {section.faulty_line, static_cast<std::int64_t>(line)});
  };
  // The pairs are tested without Check_Text: nothing reads it before the summary's tests set it.
  Series& series = v.*section.series;
  series.Reserve(std::min(lines / 2, text.BytesBetween(p, p + lines) / kPairBytes));
  RecordText::Cursor line(text, p);
  series.AddAll(clWindowText, [&](auto add) {
    // With an odd number of lines the last pair takes the end marker line, which is not numeric.
    for (std::size_t taken = 0; taken < lines; taken += 2, p += 2) {
      // The lines read are not read again: their text makes room for the points.
      if (taken % kLinesBetweenReturns == 0) line.ForgetPassedLines();
      double speed = 0;
      if (!NumericRealInto(line.Take(), speed)) {
        line.Next();
        note(p);
        continue;
      }
      double acceleration = 0;
      if (!NumericRealInto(line.Take(), acceleration)) {
        note(p + 1);
        continue;
      }
      add(speed, 0.01 * acceleration);
    }
  });
}

}  // namespace qta
