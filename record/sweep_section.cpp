#include "record/sweep_section.h"

#include <cstdint>
#include <optional>

#include "record/line_rules.h"
#include "record/record_text.h"
#include "viewer/numbers.h"

namespace qta {

void ReadSweepSection(Viewer& v, const RecordText& text, std::size_t& p,
                      const SweepSection& section) {
  p = RequireMarker(text, section.start_marker, p) + 1;
  const std::size_t lines = RequireMarker(text, section.end_marker, p) - p;

  const auto note = [&](std::size_t line) {
    AddNote(v, {section.faulty_line, static_cast<std::int64_t>(line)});
  };
  // The pairs are tested without Check_Text: nothing reads it before the summary's tests set it.
  RecordText::Cursor line(text, p);
  (v.*section.series).AddAll(clWindowText, [&](auto add) {
    // With an odd number of lines the last pair takes the end marker line, which is not numeric.
    for (std::size_t taken = 0; taken < lines; taken += 2, p += 2) {
      const std::optional<double> speed = NumericReal(line.Raw());
      line.Next();
      if (!speed) {
        line.Next();
        note(p);
        continue;
      }
      const std::optional<double> acceleration = NumericReal(line.Raw());
      line.Next();
      if (!acceleration) {
        note(p + 1);
        continue;
      }
      add(*speed, 0.01 * *acceleration);
    }
  });
}

}  // namespace qta
