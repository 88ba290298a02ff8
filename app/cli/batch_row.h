#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "record/open_command.h"

namespace qta {
struct Viewer;
}

namespace qta::cli {

// One record's line of a batch's summary table.
struct BatchRow {
  std::string path;  // relative to the batch's folder, with "/" between folders
  bool loaded = false;
  bool reported = false;
  std::string message;  // the message the operator would have read, or why there is no report
  std::string component;
  std::string sweep_from_rpm;
  std::string sweep_to_rpm;
  std::string stages;
  std::string resonance_before_rpm;
  std::string peak_before_g;
  std::string resonance_after_rpm;
  std::string peak_after_g;
  std::string shift_rpm;
  std::string acceleration_change_g;
  std::string completion_time;
  // With the evaluation: the items that hold ("c,e") and whether the aging reached its effect.
  std::string items_met;
  std::string achieved;
};

// The row's record columns from a load: the outcome's failure or summary, the stage count.
void FillFromLoad(BatchRow& row, const Viewer& viewer, const LoadOutcome& outcome,
                  const std::vector<std::string>& messages);
// The evaluation's columns for the record on view.
void FillEvaluation(BatchRow& row, const Viewer& viewer);

// A field as CSV requires and as a spreadsheet takes it without running it: a text that begins
// with = + - @, a tab or a carriage return (and is no number such as -0.3) gets a leading ', and
// the field is quoted, with quotes doubled, when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

// The summary table: UTF-8 with a byte-order mark, a header line, one line per row; the
// evaluation's columns at the end where asked for.
std::string SummaryCsv(const std::vector<BatchRow>& rows, bool with_evaluation);

}  // namespace qta::cli
