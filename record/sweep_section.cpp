#include "record/sweep_section.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/line_rules.h"
#include "record/record_text.h"
#include "viewer/numbers.h"

namespace qta {

void ReadSweepSection(Viewer& v, const RecordText& text, std::size_t& p,
                      const SweepSection& section) {
  p = RequireMarker(text, section.start_marker, p) + 1;
  const std::size_t lines = RequireMarker(text, section.end_marker, p) - p;

  std::vector<Series::NewPoint> points;
  points.reserve(lines / 2 + 1);
  const auto note = [&](std::size_t line) {
    AddNote(v, {section.faulty_line, static_cast<std::int64_t>(line)});
  };
  // With an odd number of lines the last pair takes the end marker line, which is not numeric.
  for (std::size_t taken = 0; taken < lines; taken += 2, p += 2) {
    const std::optional<double> speed = NumericLine(v, text.Raw(p));
    if (!speed) {
      note(p);
      continue;
    }
    const std::optional<double> acceleration = NumericLine(v, text.Raw(p + 1));
    if (!acceleration) {
      note(p + 1);
      continue;
    }
    points.push_back({*speed, 0.01 * *acceleration});
  }
  (v.*section.series).AddAll(points, clWindowText);
}

}  // namespace qta
