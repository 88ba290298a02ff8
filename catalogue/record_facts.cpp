/*
 * Loads a record through the same Viewer and open command the window uses, but with a Shell that
 * declines every prompt and draws nothing. It then copies the load's summary, stages and
 * evaluation into RecordFacts, or only the failure message and ignored-line count when the load
 * fails. CompletionDate turns the record's completion time into an ISO date, which the catalogue
 * filters by.
 */
#include "catalogue/record_facts.h"

#include <QDate>
#include <QString>

#include "display/stage_view.h"
#include "evaluation/evaluation.h"
#include "numbers/numbers.h"
#include "record/open_command.h"
#include "viewer/viewer.h"

namespace qta::catalogue {
namespace {

// The desktop of a load nobody watches: no dialog, no question, no picture.
class UnattendedShell : public Shell {
 public:
  // Every prompt is declined: no file is chosen, no question is confirmed and no picture is made,
  // so a load never waits on a person.
  std::optional<std::string> ShowOpenDialog(const std::string&) override { return std::nullopt; }
  void ShowMessage(const std::string&, const std::string&) override {}
  std::optional<std::string> ShowSaveDialog(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool Ask(const std::string&, const std::string&) override { return false; }
  void FillWorkArea() override {}
  bool OpenWithDesktop(const std::string&) override { return false; }
  std::string ChartPicture(const Chart&, int) override { return {}; }
  void SetBusyCursor(bool) override {}
  void CloseWindow() override {}
};

// A general failure adds its reason in full-width brackets after the message; other kinds show the
// message alone.
std::string FailureLine(const LoadFailure& failure) {
  if (failure.kind != LoadFailure::Kind::General) return MessageText(failure);
  return MessageText(failure) + "（" + ReasonText(failure) + "）";
}

void FillEvaluation(RecordFacts& facts, const Viewer& viewer) {
  const Evaluation evaluation = EvaluateRecord(viewer);
  if (evaluation.before) facts.bandwidth_before_rpm = evaluation.before->bandwidth_rpm;
  if (evaluation.after) facts.bandwidth_after_rpm = evaluation.after->bandwidth_rpm;
  const EvaluationItems& items = evaluation.items;
  // The item results are copied in order a to f, and an unknown item stays unknown.
  facts.items = {items.a, items.b, items.c, items.d, items.e, items.f};
  facts.achieved = evaluation.achieved;
}

}  // namespace

RecordFacts ReadRecordFacts(const std::string& path) {
  UnattendedShell shell;
  Viewer viewer(shell);
  const LoadOutcome outcome = OpenRecordFile(viewer, path);
  RecordFacts facts;
  // Taken before the loaded check, so a failed load keeps its count of ignored lines too.
  facts.faulty_lines = viewer.Lines_Ignored;
  if (!outcome.Loaded()) {
    facts.message = FailureLine(*outcome.failure);
    return facts;
  }
  facts.loaded = true;
  const RecordSummary& s = outcome.summary;
  facts.component = s.component;
  facts.sweep_from_rpm = NumericReal(s.sweep_from);
  facts.sweep_to_rpm = NumericReal(s.sweep_to);
  facts.completion_time = s.completion_time;
  facts.completion_date = CompletionDate(s.completion_time);
  facts.resonance_before_rpm = s.before.rpm;
  facts.peak_before_g = s.before.g;
  facts.resonance_after_rpm = s.after.rpm;
  facts.peak_after_g = s.after.g;
  facts.shift_rpm = s.shift_rpm;
  facts.acceleration_change_g = s.acceleration_change_g;
  // The total aging time is the sum of the stage times; e.g. stages of 30 and 45 minutes give 75.
  const int stages = StagesOfLoad(viewer);
  facts.stage_count = stages;
  double total = 0;
  for (int k = 0; k < stages; ++k) {
    const StageView stage = ViewOfStage(viewer, k);
    facts.stages.push_back({stage.speed, stage.time});
    total += stage.time;
  }
  facts.total_aging_min = total;
  FillEvaluation(facts, viewer);
  return facts;
}

// Only the text before the first space is parsed, and the four formats are tried in turn. A day
// with one-digit month or day comes out zero-padded as YYYY-MM-DD.
std::optional<std::string> CompletionDate(const std::string& completion_time) {
  const QString text = QString::fromStdString(completion_time).trimmed();
  const QString day = text.section(QLatin1Char(' '), 0, 0);
  for (const char* format : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyy年M月d日"}) {
    const QDate date = QDate::fromString(day, QString::fromUtf8(format));
    if (date.isValid()) return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  }
  return std::nullopt;
}

}  // namespace qta::catalogue
