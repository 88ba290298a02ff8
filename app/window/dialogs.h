#pragma once

#include <optional>
#include <string>

class QWidget;

namespace qta {

// The two modal dialogs of the window. The window shows Qt's; tests answer them instead, so a
// dialog never waits for an operator who is not there.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen file's path as the file system's bytes, or nothing when cancelled. `filter` is in
  // Qt's syntax.
  virtual std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter) = 0;
  // A message box owned by `owner`: warning icon, one OK button.
  virtual void Tell(QWidget& owner, const std::string& text, const std::string& caption) = 0;
};

// Qt's file dialog and message box.
class QtDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(QWidget& owner, const std::string& filter) override;
  void Tell(QWidget& owner, const std::string& text, const std::string& caption) override;
};

}  // namespace qta
