#pragma once

#include <optional>
#include <string>

#include "viewer/report_form.h"
#include "viewer/shell.h"

class QPrinter;
class QWidget;

namespace qta {

struct Table;

// The modal dialogs of the window. The window shows Qt's; tests answer them instead, so a
// dialog never waits for an operator who is not there.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen file's path as the file system's bytes, or nothing when cancelled. `filter` is in
  // Qt's syntax; the dialog starts in `folder` (the file system's bytes), or where Qt starts it
  // when that is empty.
  virtual std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter,
                                                const std::string& folder) = 0;
  // A message box owned by `owner`: warning icon, one OK button.
  virtual void Tell(QWidget& owner, const std::string& text, const std::string& caption) = 0;
  // The save dialog, starting at `suggested` (a path, UTF-8): the chosen path, or nothing when
  // cancelled. It leaves asking about an existing file to its caller.
  virtual std::optional<std::string> ChooseSaveFile(QWidget& owner, const std::string& filter,
                                                    const std::string& suggested) = 0;
  // The same with `option` as a check box beneath the file list. Without such a dialog, the plain
  // one, and the option stays as offered.
  virtual std::optional<std::string> ChooseSaveFileWithOption(QWidget& owner,
                                                              const std::string& filter,
                                                              const std::string& suggested,
                                                              SaveDialogOption& /*option*/) {
    return ChooseSaveFile(owner, filter, suggested);
  }
  // A question owned by `owner` with Yes and No: whether Yes was answered.
  virtual bool Ask(QWidget& owner, const std::string& text, const std::string& caption) = 0;
  // The print dialog for `printer`: whether the operator chose to print (the printer then set up).
  virtual bool ChoosePrinter(QWidget& owner, QPrinter& printer) = 0;
  // 报告设置…: the lab's settings edited; whether the operator accepted them (then in `settings`).
  virtual bool EditLabSettings(QWidget& owner, LabSettings& settings) = 0;
  // The fields of a test report before it is written, offered as they are, beside what the record
  // says of them and the process table that the report takes from the record: whether the
  // operator accepted them (then in `fields`).
  virtual bool EditReportFields(QWidget& owner, ReportFields& fields, const ReportFields& record,
                                const Table& process) = 0;
};

// Qt's file dialogs, message boxes and print dialog.
class QtDialogs : public Dialogs {
 public:
  // The size Qt's own file dialog opens at, where the screen has room: its columns of size, type
  // and date shown whole beside the names.
  static constexpr int kFileDialogWidth = 960;
  static constexpr int kFileDialogHeight = 600;

  std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter,
                                        const std::string& folder) override;
  void Tell(QWidget& owner, const std::string& text, const std::string& caption) override;
  std::optional<std::string> ChooseSaveFile(QWidget& owner, const std::string& filter,
                                            const std::string& suggested) override;
  // ChooseSaveFileWithCheckBox: Windows' own dialog there, Qt's elsewhere.
  std::optional<std::string> ChooseSaveFileWithOption(QWidget& owner, const std::string& filter,
                                                      const std::string& suggested,
                                                      SaveDialogOption& option) override;
  bool Ask(QWidget& owner, const std::string& text, const std::string& caption) override;
  bool ChoosePrinter(QWidget& owner, QPrinter& printer) override;
  bool EditLabSettings(QWidget& owner, LabSettings& settings) override;
  bool EditReportFields(QWidget& owner, ReportFields& fields, const ReportFields& record,
                        const Table& process) override;
};

}  // namespace qta
