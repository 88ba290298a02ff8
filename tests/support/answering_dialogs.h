#pragma once

#include <QPrinter>
#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/window/dialogs.h"

namespace qta::test {

// The window's dialogs answered by a stand-in, so nothing waits for an operator: the open and
// save dialogs take the queued answers in turn, message boxes and questions are recorded, and the
// print dialog prints to a PDF file when one is named.
class AnsweringDialogs : public Dialogs {
 public:
  std::deque<std::string> answers;  // answered in turn; cancelled once they run out
  std::vector<std::string> filters;
  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::vector<std::string> suggested;  // the paths the save dialogs started at
  std::vector<std::string> questions;
  bool ask_answer = false;
  // Where the print dialog sends the pages: a PDF file; empty means the operator cancels.
  QString printer_file;

  std::optional<std::string> ChooseFile(QWidget&, const std::string& filter) override {
    filters.push_back(filter);
    return NextAnswer();
  }
  void Tell(QWidget&, const std::string& text, const std::string& caption) override {
    messages.push_back(text);
    captions.push_back(caption);
  }
  std::optional<std::string> ChooseSaveFile(QWidget&, const std::string& filter,
                                            const std::string& start) override {
    filters.push_back(filter);
    suggested.push_back(start);
    return NextAnswer();
  }
  bool Ask(QWidget&, const std::string& text, const std::string&) override {
    questions.push_back(text);
    return ask_answer;
  }
  bool ChoosePrinter(QWidget&, QPrinter& printer) override {
    if (printer_file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printer_file);
    return true;
  }

 private:
  std::optional<std::string> NextAnswer() {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace qta::test
