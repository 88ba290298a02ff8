#include "record/open_command.h"

#include <optional>
#include <string>
#include <utility>

#include "record/summary.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

PreparedLoad PrepareChosenFile(Viewer& v, const std::string& path) {
  v.File_Name = path;
  return PreparedLoad(v);
}

}  // namespace

std::optional<PreparedLoad> BeginButton1Click(Viewer& v) {
  ResetView(v);
  const std::optional<std::string> chosen = v.shell.ShowOpenDialog(kOpenDialogFilter);
  if (!chosen) return std::nullopt;
  return PrepareChosenFile(v, *chosen);
}

PreparedLoad BeginOpenRecordFile(Viewer& v, const std::string& path) {
  ResetView(v);
  return PrepareChosenFile(v, path);
}

LoadOutcome FinishLoad(Viewer& v, PreparedLoad load) {
  LoadOutcome outcome = load.ApplyTo(v);
  if (outcome.failure) {
    // The message box shows over what this load had read (the previous record was reset before
    // it began); once it is dismissed, the view is reset.
    v.shell.ShowMessage(MessageText(*outcome.failure), kMessageCaption);
    ResetView(v);
  } else {
    v.Summary = outcome.summary;
    CompleteSummary(v);
  }
  return outcome;
}

LoadOutcome OpenRecordFile(Viewer& v, const std::string& path) {
  PreparedLoad load = BeginOpenRecordFile(v, path);
  load.Read();
  return FinishLoad(v, std::move(load));
}

std::optional<LoadOutcome> Button1Click(Viewer& v) {
  std::optional<PreparedLoad> load = BeginButton1Click(v);
  if (!load) return std::nullopt;
  load->Read();
  return FinishLoad(v, std::move(*load));
}

}  // namespace qta
