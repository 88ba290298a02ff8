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
  if (const LoadFailure* failure = load.Failure()) {
    // Told over the reset look the command began with: what the reading gathered before it
    // failed would be gone again once the message is dismissed.
    v.shell.ShowMessage(OperatorMessage(*failure, v.File_Name), kMessageCaption);
  }
  // The record shows at home, whatever was zoomed on the empty charts while it was read.
  HomeViews(v);
  LoadOutcome outcome = load.ApplyTo(v);
  if (outcome.failure) {
    // The reset leaves the fields it keeps (the stage table, the values) as the reading left them.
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
