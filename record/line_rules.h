#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qta {

class RecordText;
struct Viewer;

// Searches `marker` from line `from` to the last line: the index of the first line that equals
// it exactly (same capitals, no blanks), or nothing.
std::optional<std::size_t> FindMarker(const RecordText& text, std::string_view marker,
                                      std::size_t from);

// FindMarker for a marker that must be there: throws LoadError (MissingMarker) when it is not.
std::size_t RequireMarker(const RecordText& text, std::string_view marker, std::size_t from);

// Tests a line: puts it into Check_Text and runs the numeric test; true when Check_Ok is 1.
bool TestLine(Viewer& viewer, std::string_view line);

// Tests a line as TestLine does and hands on its real when it is numeric, so that a line is
// read once where it is both tested and converted.
std::optional<double> NumericLine(Viewer& viewer, std::string_view line);

}  // namespace qta
