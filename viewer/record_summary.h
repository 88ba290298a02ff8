#pragma once

#include <optional>
#include <string>

namespace qta {

// A resonance point of the summary section as the summary reads it: the texts of its two lines
// (the acceleration in G when both lines are numbers, as the record's line otherwise) and, when
// both are numbers, the point itself.
struct SummaryResonance {
  std::string rpm_text;
  std::string g_text;
  std::optional<double> rpm;  // r/min
  std::optional<double> g;    // G
};

// What the summary section holds, as the aging summary shows it.
struct RecordSummary {
  std::string component;
  std::string sweep_from;  // the sweep's start and end speed lines, as written
  std::string sweep_to;
  SummaryResonance before;
  SummaryResonance after;
  // The comparison, when both points are numbers: the shift in r/min (positive to the right) and
  // the exact acceleration change in G (positive when it rose).
  std::optional<double> shift_rpm;
  std::optional<double> acceleration_change_g;
  std::string completion_time;
};

}  // namespace qta
