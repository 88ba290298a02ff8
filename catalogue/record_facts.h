#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qta::catalogue {

struct StageFacts {
  double speed_rpm = 0;
  double time_min = 0;
};

// What the catalogue keeps of a record's content: whether it loaded (the message if not), the
// summary's fields, the stages, the resonances and the evaluation's items a-f.
struct RecordFacts {
  bool loaded = false;
  std::string message;
  std::int64_t faulty_lines = 0;
  std::string component;
  std::optional<double> sweep_from_rpm;
  std::optional<double> sweep_to_rpm;
  std::string completion_time;                 // as the record writes it
  std::optional<std::string> completion_date;  // YYYY-MM-DD where it parses
  std::optional<std::int64_t> stage_count;
  std::vector<StageFacts> stages;
  std::optional<double> total_aging_min;
  std::optional<double> resonance_before_rpm;
  std::optional<double> peak_before_g;
  std::optional<double> resonance_after_rpm;
  std::optional<double> peak_after_g;
  std::optional<double> shift_rpm;
  std::optional<double> acceleration_change_g;
  std::optional<double> bandwidth_before_rpm;
  std::optional<double> bandwidth_after_rpm;
  std::array<std::optional<bool>, 6> items;  // a to f
  std::optional<bool> achieved;
};

// Loads the record at `path` (the file system's bytes) as the window's Open command does, without
// a window, and evaluates it.
RecordFacts ReadRecordFacts(const std::string& path);

// The date of a completion time as records write it ("2008-06-18 15:42", "2008/6/18 ..."):
// YYYY-MM-DD, or nothing where it is no date.
std::optional<std::string> CompletionDate(const std::string& completion_time);

}  // namespace qta::catalogue
