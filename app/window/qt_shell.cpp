/*
 * QtShell carries out the viewer's Shell requests against one Qt window. Each dialog goes through
 * the Dialogs object after show_state_ has brought the window up to date. Save dialogs pick a
 * starting folder from the settings, the record's folder or the documents folder, and store the
 * chosen folder back for the file's kind. Filling the work area may be put off until the window is
 * exposed, through a WhenExposed helper that runs once and deletes itself.
 */
#include "app/window/qt_shell.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <system_error>

#include "app/form/dialog_filter.h"
#include "app/window/form_font.h"
#include "app/window/local_path.h"
#include "chart/render/chart_renderer.h"
#include "output/output_file.h"
#include "system/native_path.h"

namespace qta {
namespace {

// Runs an action once, soon after a window has first been exposed, and then goes.
class WhenExposed : public QObject {
 public:
  // Parented to the window, the helper goes with it even if no expose ever arrives.
  WhenExposed(QWindow& window, std::function<void()> action)
      : QObject(&window), action_(std::move(action)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      // The filter is removed at once, so a later expose cannot run the moved-out action again.
      watched->removeEventFilter(this);
      // After the expose has been handled, not inside it.
      QTimer::singleShot(0, watched, std::move(action_));
      // deleteLater, not delete, because this object is still running its own eventFilter.
      deleteLater();
    }
    // Returning false lets the window handle the expose as usual.
    return false;
  }

 private:
  std::function<void()> action_;
};

// The kind of a file to save, as the settings name it: its extension in lower case, no dot.
std::string KindOf(const std::string& name) {
  // For example, "Chart.PNG" gives ".PNG", then "PNG", then "png"; a name without an extension
  // gives "".
  return QString::fromStdString(PathString(NativePath(name).extension()))
      .mid(1)
      .toLower()
      .toStdString();
}

// `folder` where it is one, else empty.
std::string ExistingFolder(const std::string& folder) {
  std::error_code error;
  // The error_code overload makes an unreadable path count as no folder instead of throwing.
  return !folder.empty() && std::filesystem::is_directory(NativePath(folder), error)
             ? folder
             : std::string();
}

}  // namespace

QtShell::QtShell(QWidget& window, QWidget& busy_button, std::unique_ptr<Dialogs> dialogs,
                 std::unique_ptr<DesktopOpener> opener, ViewerSettings& settings,
                 std::function<void()> show_state, std::function<std::string()> record_file,
                 std::function<void(const std::string&)> tell_saved)
    : window_(window),
      busy_button_(busy_button),
      dialogs_(std::move(dialogs)),
      opener_(std::move(opener)),
      settings_(settings),
      show_state_(std::move(show_state)),
      record_file_(std::move(record_file)),
      tell_saved_(std::move(tell_saved)) {}

std::optional<std::string> QtShell::ShowOpenDialog(const std::string& filter) {
  // The window is brought up to date before the dialog blocks; every other dialog method here does
  // the same first.
  show_state_();
  std::optional<std::string> chosen =
      dialogs_->ChooseFile(window_, QtFileFilter(filter), ExistingFolder(settings_.OpenFolder()));
  // Only a chosen file is recorded; cancelling leaves the settings unchanged.
  if (chosen) settings_.RecordChosen(*chosen);
  return chosen;
}

void QtShell::ShowMessage(const std::string& text, const std::string& caption) {
  show_state_();
  dialogs_->Tell(window_, text, caption);
}

std::optional<std::string> QtShell::ShowSaveDialog(const std::string& filter,
                                                   const std::string& default_name) {
  // The lambda holds `filter` by reference; SaveDialog calls it before returning, so the reference
  // stays valid.
  return SaveDialog(default_name, [&](const std::string& suggested) {
    return dialogs_->ChooseSaveFile(window_, QtFileFilter(filter), suggested);
  });
}

std::optional<std::string> QtShell::ShowSaveDialogWithOption(const std::string& filter,
                                                             const std::string& default_name,
                                                             SaveDialogOption& option) {
  return SaveDialog(default_name, [&](const std::string& suggested) {
    return dialogs_->ChooseSaveFileWithOption(window_, QtFileFilter(filter), suggested, option);
  });
}

std::optional<std::string> QtShell::SaveDialog(
    const std::string& default_name,
    const std::function<std::optional<std::string>(const std::string&)>& choose) {
  const std::string kind = KindOf(default_name);
  // With no record on view, record_file_ gives "", its parent path is "", and ExistingFolder
  // rejects it.
  const std::string record_folder = PathString(NativePath(record_file_()).parent_path());
  // The folders are tried in order: the kind's remembered folder, then the record's, then
  // documents or home. For "chart.png" last saved to /data/out, the suggestion is
  // /data/out/chart.png; if /data/out was since removed, the record's folder is used.
  std::string folder = ExistingFolder(settings_.SaveFolder(kind));
  if (folder.empty()) folder = ExistingFolder(record_folder);
  if (folder.empty()) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folder = FileSystemPathOf(QDir(documents).exists() ? documents : QDir::homePath());
  }
  const std::string suggested = PathString(NativePath(folder) / NativePath(default_name));
  show_state_();
  std::optional<std::string> chosen = choose(suggested);
  if (chosen) {
    const std::string chosen_folder = PathString(NativePath(*chosen).parent_path());
    // When IsSameFile matches the chosen folder with the record's folder, "" is stored for the
    // kind, so the next save of that kind starts beside whatever record is then on view.
    settings_.RememberSaveFolder(
        kind,
        IsSameFile(NativePath(chosen_folder), NativePath(record_folder)) ? "" : chosen_folder);
  }
  return chosen;
}

bool QtShell::Ask(const std::string& text, const std::string& caption) {
  show_state_();
  return dialogs_->Ask(window_, text, caption);
}

bool QtShell::ChoosePrinter(QPrinter& printer) {
  show_state_();
  return dialogs_->ChoosePrinter(window_, printer);
}

bool QtShell::EditLabSettings(LabSettings& settings) {
  show_state_();
  return dialogs_->EditLabSettings(window_, settings);
}

bool QtShell::EditReportFields(ReportFields& fields, const ReportFields& record,
                               const Table& process) {
  show_state_();
  return dialogs_->EditReportFields(window_, fields, record, process);
}

void QtShell::FillWorkArea() {
  // Creating the native window here gives windowHandle() a window to return, which the next line
  // dereferences.
  window_.winId();  // the native window, which the window manager frames
  QWindow* handle = window_.windowHandle();
  if (handle->isExposed()) {
    FillWorkAreaNow();
  } else if (!fill_waits_) {
    fill_waits_ = true;
    // The helper is owned by the window handle and deletes itself after the first expose.
    new WhenExposed(*handle, [this] {
      fill_waits_ = false;
      FillWorkAreaNow();
    });
  }
}

void QtShell::FillWorkAreaNow() {
  // The window is returned to its normal state first, so the geometry set below applies to a
  // normal, framed window.
  if (window_.isMaximized() || window_.isFullScreen()) window_.showNormal();
  const QRect area = window_.screen()->availableGeometry();
  // The frame goes inside the work area too: the client is the area less the frame's margins.
  const QRect frame = window_.frameGeometry();
  const QRect client = window_.geometry();
  // For example, take a frame of (100,70)-(908,669) around a client of (108,100)-(900,661). The
  // margins are 8, 30, -8 and -8. A work area of (0,0)-(1919,1039) then gives a client of
  // (8,30)-(1911,1031), whose frame exactly covers the area.
  const QRect target =
      area.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                    client.right() - frame.right(), client.bottom() - frame.bottom());
  window_.setGeometry(target);
}

bool QtShell::OpenWithDesktop(const std::string& path) { return opener_->Open(path); }

std::string QtShell::ChartPicture(const Chart& chart, int scale) { return ChartPng(chart, scale); }

void QtShell::SetBusyCursor(bool busy) {
  if (busy) {
    // The cursor is set on busy_button_ only, so it shows over that widget and its children that
    // set none of their own.
    busy_button_.setCursor(Qt::WaitCursor);
  } else {
    busy_button_.unsetCursor();
  }
}

void QtShell::CloseWindow() { window_.close(); }

void QtShell::TellSaved(const std::string& path) { tell_saved_(path); }

TextExtent QtShell::MeasureText(const std::string& text, const Font& font) const {
  const QFontMetrics metrics(FormFont(font.height, font.bold));
  // The width is the horizontal advance of the whole string; the height is the font's line height,
  // the same for any text.
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

}  // namespace qta
