/*
 * Turns a record's load and evaluation into one row of text cells, and writes rows as the batch
 * summary CSV. FillFromLoad sets either the failure message or the summary columns, and
 * FillEvaluation adds the items met and the achieved flag. SummaryCsv then passes every cell
 * through CsvField, so formula-like text is prefixed and cells holding separators are quoted.
 */
#include "app/cli/batch_row.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "evaluation/evaluation.h"
#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta::cli {
namespace {

// An absent value becomes an empty cell, not a number.
std::string OptionalReal(const std::optional<double>& value) {
  return value ? RealText(*value) : std::string();
}

// Whether the text is a plain decimal number (-0.3, 2.5E-7), which a spreadsheet reads as one.
bool IsPlainNumber(std::string_view text) {
  // digits() moves i past a run of digits and says whether it found one, so each part needs at
  // least one digit: "-.5", "1." and "1e" are refused, while "2.5E-7" runs to the end and passes.
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > first;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    if (++i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (!digits()) return false;
  }
  // Any trailing character, such as the space in "1 ", makes the text no plain number.
  return i == text.size();
}

// Whether a spreadsheet would take the text for a formula and run it: it begins with = + - @, a
// tab or a carriage return, and is no plain number.
bool RunsAsFormula(std::string_view text) {
  // "-0.3" passes as a number, while "-x" or "=1+1" counts as a formula.
  return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
         !IsPlainNumber(text);
}

}  // namespace

void FillFromLoad(BatchRow& row, const Viewer& viewer, const LoadOutcome& outcome,
                  const std::vector<std::string>& messages) {
  row.loaded = outcome.Loaded();
  if (!row.loaded) {
    // A general failure's message names the file and the reason on lines of their own; the
    // table's row names the file, and the reason follows the fixed text on its one line.
    if (outcome.failure->kind == LoadFailure::Kind::General) {
      row.message = MessageText(*outcome.failure) + "（" + ReasonText(*outcome.failure) + "）";
    } else {
      // Other failures take the last message the shell collected while loading, or the failure's
      // own text when none was collected.
      row.message = messages.empty() ? MessageText(*outcome.failure) : messages.back();
    }
    return;
  }
  const RecordSummary& s = outcome.summary;
  row.component = s.component;
  row.sweep_from_rpm = s.sweep_from;
  row.sweep_to_rpm = s.sweep_to;
  // The count is widened to a signed type before one is subtracted, then clamped into
  // 0..kStageCapacity, so a Stage_Count of 0 gives "0", not "-1".
  row.stages =
      IntText(std::clamp<std::int64_t>(std::int64_t{viewer.Stage_Count} - 1, 0, kStageCapacity));
  row.resonance_before_rpm = s.before.rpm_text;
  row.peak_before_g = s.before.g_text;
  row.resonance_after_rpm = s.after.rpm_text;
  row.peak_after_g = s.after.g_text;
  row.shift_rpm = OptionalReal(s.shift_rpm);
  row.acceleration_change_g = OptionalReal(s.acceleration_change_g);
  row.completion_time = s.completion_time;
}

void FillEvaluation(BatchRow& row, const Viewer& viewer) {
  const EvaluationItems items = EvaluateRecord(viewer).items;
  const std::pair<char, std::optional<bool>> results[] = {{'a', items.a}, {'b', items.b},
                                                          {'c', items.c}, {'d', items.d},
                                                          {'e', items.e}, {'f', items.f}};
  bool achieved = false;
  for (const auto& [letter, result] : results) {
    // An item that could not be measured counts as not met. With a and c held the row gets "a,c"
    // and "true"; with none held it gets an empty list and "false".
    if (!result.value_or(false)) continue;
    if (!row.items_met.empty()) row.items_met += ',';
    row.items_met += letter;
    achieved = true;
  }
  row.achieved = achieved ? "true" : "false";
}

std::string CsvField(const std::string& text) {
  // The quote is added before the quoting test, so "=A,B" first becomes "'=A,B" and is then quoted
  // as well.
  const std::string cell = RunsAsFormula(text) ? "'" + text : text;
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string SummaryCsv(const std::vector<BatchRow>& rows, bool with_evaluation) {
  std::string csv =
      "\xEF\xBB\xBF"
      "path,loaded,message,component,sweep_from_rpm,sweep_to_rpm,stages,resonance_before_rpm,"
      "peak_before_g,resonance_after_rpm,peak_after_g,shift_rpm,acceleration_change_g,"
      "completion_time";
  // The header and every row end in CR LF.
  csv += with_evaluation ? ",items_met,achieved\r\n" : "\r\n";
  for (const BatchRow& row : rows) {
    const std::string fields[] = {row.path,
                                  row.loaded ? "true" : "false",
                                  row.message,
                                  row.component,
                                  row.sweep_from_rpm,
                                  row.sweep_to_rpm,
                                  row.stages,
                                  row.resonance_before_rpm,
                                  row.peak_before_g,
                                  row.resonance_after_rpm,
                                  row.peak_after_g,
                                  row.shift_rpm,
                                  row.acceleration_change_g,
                                  row.completion_time,
                                  row.items_met,
                                  row.achieved};
    // items_met and achieved are the last two fields, so without the evaluation they are dropped,
    // matching the shorter header.
    const std::size_t count = std::size(fields) - (with_evaluation ? 0 : 2);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) csv += ',';
      csv += CsvField(fields[i]);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace qta::cli
