#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_view.h"
#include "viewer/shell.h"

namespace qta::test {

// A stand-in for a chart's picture naming what it shows: the chart, its bottom title and its
// series with their points, "picture of Chart_Scan [r/Minute（时效前扫频曲线）] Series1:4 ...", and
// " zoomed" where it is not at home.
inline std::string ChartDescription(const Chart& chart) {
  std::string picture = "picture of " + chart.name + " [" + chart.bottom.title + "]";
  for (const Series* series : chart.series) {
    picture += " " + series->Name() + ":" + std::to_string(series->Count());
  }
  if (IsZoomed(chart)) picture += " zoomed";
  return picture;
}

// A desktop that records what the core asked of it and never blocks.
class FakeShell : public Shell {
 public:
  // What the next file dialog answers; nothing means the operator cancels.
  std::optional<std::string> dialog_answer;

  std::vector<std::string> dialog_filters;
  // What the save dialogs answer, in turn; once they run out, the operator cancels.
  std::deque<std::string> save_answers;
  std::vector<std::string> save_defaults;  // the default names the save dialogs offered
  // The check boxes the save dialogs offered, and how the operator leaves them (as offered when
  // nothing is said).
  std::vector<std::string> save_options;
  std::optional<bool> save_option_ticked;
  // The answer to every question, and the questions asked.
  bool ask_answer = false;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::function<void()> on_message;  // looks at the viewer while a message box would wait
  int fill_work_area_calls = 0;
  std::vector<std::string> opened;
  std::vector<std::string> saved;  // the files told as saved
  bool open_succeeds = true;
  std::vector<bool> busy_cursor;
  int close_calls = 0;

  std::optional<std::string> ShowOpenDialog(const std::string& filter) override {
    dialog_filters.push_back(filter);
    return dialog_answer;
  }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    if (on_message) on_message();
    messages.push_back(text);
    captions.push_back(caption);
  }
  std::optional<std::string> ShowSaveDialog(const std::string& filter,
                                            const std::string& default_name) override {
    dialog_filters.push_back(filter);
    save_defaults.push_back(default_name);
    if (save_answers.empty()) return std::nullopt;
    std::string answer = std::move(save_answers.front());
    save_answers.pop_front();
    return answer;
  }
  std::optional<std::string> ShowSaveDialogWithOption(const std::string& filter,
                                                      const std::string& default_name,
                                                      SaveDialogOption& option) override {
    save_options.push_back(option.text);
    if (save_option_ticked) option.checked = *save_option_ticked;
    return ShowSaveDialog(filter, default_name);
  }
  bool Ask(const std::string& text, const std::string&) override {
    questions.push_back(text);
    return ask_answer;
  }
  void FillWorkArea() override { ++fill_work_area_calls; }
  bool OpenWithDesktop(const std::string& path) override {
    opened.push_back(path);
    return open_succeeds;
  }
  std::string ChartPicture(const Chart& chart, int) override { return ChartDescription(chart); }
  void SetBusyCursor(bool busy) override { busy_cursor.push_back(busy); }
  void CloseWindow() override { ++close_calls; }
  void TellSaved(const std::string& path) override { saved.push_back(path); }
};

}  // namespace qta::test
