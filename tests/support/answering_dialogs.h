#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/desktop_opener.h"
#include "app/window/dialogs.h"

namespace qta::test {

// The window's dialogs answered by a stand-in, so nothing waits for an operator: the file dialog
// takes the queued answers in turn, message boxes are recorded. Before each dialog answers,
// `on_wait` (when set) looks at the window as the operator would see it then.
class AnsweringDialogs : public Dialogs {
 public:
  std::deque<std::string> answers;  // answered in turn; cancelled once they run out
  std::vector<std::string> filters;
  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::function<void(QWidget& owner)> on_wait;

  std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter) override {
    if (on_wait) on_wait(owner);
    filters.push_back(filter);
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(QWidget& owner, const std::string& text, const std::string& caption) override {
    if (on_wait) on_wait(owner);
    messages.push_back(text);
    captions.push_back(caption);
  }
};

// A desktop that records what it was asked to open and opens it, or has no program for it.
class RecordingOpener : public DesktopOpener {
 public:
  std::vector<std::string> opened;
  bool succeeds = true;

  bool Open(const std::string& path) override {
    opened.push_back(path);
    return succeeds;
  }
};

}  // namespace qta::test
