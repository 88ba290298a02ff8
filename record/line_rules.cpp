/*
 * Line-level helpers for reading a record: marker searches over RecordText, and the numeric test
 * that leaves its input and outcome in the viewer's Check_Text and Check_Ok.
 */
#include "record/line_rules.h"

#include "numbers/numbers.h"
#include "record/load_failure.h"
#include "record/record_text.h"
#include "viewer/viewer.h"

namespace qta {

std::optional<std::size_t> FindMarker(const RecordText& text, std::string_view marker,
                                      std::size_t from) {
  return text.Find(marker, from);
}

std::size_t RequireMarker(const RecordText& text, std::string_view marker, std::size_t from) {
  const std::optional<std::size_t> found = FindMarker(text, marker, from);
  // The failure names no line (-1); its detail is the marker, which MessageText shows in brackets.
  if (!found) throw LoadError({LoadFailure::Kind::MissingMarker, -1, std::string(marker)});
  return *found;
}

bool TestLine(Viewer& viewer, std::string_view line) {
  return NumericLine(viewer, line).has_value();
}

std::optional<double> NumericLine(Viewer& viewer, std::string_view line) {
  // Check_Text and Check_Ok are overwritten by every test, so they hold only the last line tested.
  viewer.Check_Text.assign(line);
  std::optional<double> real = NumericReal(viewer.Check_Text);
  viewer.Check_Ok = real ? 1 : 0;
  return real;
}

}  // namespace qta
