#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/window/dialogs.h"

namespace qta::test {

// The window's dialogs answered by a stand-in, so nothing waits for an operator: the file
// dialog takes the queued answers in turn, message boxes are recorded.
class AnsweringDialogs : public Dialogs {
 public:
  std::deque<std::string> answers;  // answered in turn; cancelled once they run out
  std::vector<std::string> filters;
  std::vector<std::string> messages;
  std::vector<std::string> captions;

  std::optional<std::string> ChooseFile(QWidget&, const std::string& filter) override {
    filters.push_back(filter);
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Tell(QWidget&, const std::string& text, const std::string& caption) override {
    messages.push_back(text);
    captions.push_back(caption);
  }
};

}  // namespace qta::test
