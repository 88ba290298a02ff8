#pragma once

#include <QPrinter>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/desktop_opener.h"
#include "app/window/dialogs.h"
#include "report/document_blocks.h"

namespace qta::test {

// The window's dialogs answered by a stand-in, so nothing waits for an operator: the open and
// save dialogs take the queued answers in turn, message boxes and questions are recorded, and the
// print dialog prints to a PDF file when one is named. Before each dialog answers, `on_wait`
// (when set) looks at the window as the operator would see it then.
class AnsweringDialogs : public Dialogs {
 public:
  std::deque<std::string> answers;  // answered in turn; cancelled once they run out
  std::vector<std::string> filters;
  std::vector<std::string> open_folders;  // the folders the open dialogs started in
  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::vector<std::string> suggested;  // the paths the save dialogs started at
  std::vector<std::string> questions;
  bool ask_answer = false;
  // Where the print dialog sends the pages: a PDF file; empty means the operator cancels.
  QString printer_file;
  std::function<void(QWidget& owner)> on_wait;
  // What the settings and fields dialogs answer: the values, or nothing when cancelled; the fields
  // offered to the operator and the process tables shown beside them.
  std::optional<LabSettings> lab_settings_answer;
  std::vector<LabSettings> lab_settings_offered;
  std::optional<ReportFields> fields_answer;
  std::vector<ReportFields> fields_offered;
  std::vector<ReportFields> records;  // what the record said of the fields
  std::vector<Table> processes;

  std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter,
                                        const std::string& folder) override {
    Wait(owner);
    filters.push_back(filter);
    open_folders.push_back(folder);
    return NextAnswer();
  }
  void Tell(QWidget& owner, const std::string& text, const std::string& caption) override {
    Wait(owner);
    messages.push_back(text);
    captions.push_back(caption);
  }
  std::optional<std::string> ChooseSaveFile(QWidget& owner, const std::string& filter,
                                            const std::string& start) override {
    Wait(owner);
    filters.push_back(filter);
    suggested.push_back(start);
    return NextAnswer();
  }
  bool Ask(QWidget& owner, const std::string& text, const std::string&) override {
    Wait(owner);
    questions.push_back(text);
    return ask_answer;
  }
  bool ChoosePrinter(QWidget& owner, QPrinter& printer) override {
    Wait(owner);
    if (printer_file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printer_file);
    return true;
  }
  bool EditLabSettings(QWidget& owner, LabSettings& settings) override {
    Wait(owner);
    lab_settings_offered.push_back(settings);
    if (lab_settings_answer) settings = *lab_settings_answer;
    return lab_settings_answer.has_value();
  }
  bool EditReportFields(QWidget& owner, ReportFields& fields, const ReportFields& record,
                        const Table& process) override {
    Wait(owner);
    fields_offered.push_back(fields);
    records.push_back(record);
    processes.push_back(process);
    if (fields_answer) fields = *fields_answer;
    return fields_answer.has_value();
  }

 private:
  void Wait(QWidget& owner) {
    if (on_wait) on_wait(owner);
  }
  std::optional<std::string> NextAnswer() {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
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
