// Windows' own save dialog with a check box of ours (IFileDialogCustomize), as the other save
// dialogs of the window look on Windows.
#include <windows.h>
// after windows.h
#include <shobjidl.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/window/local_path.h"
#include "app/window/save_option_dialog.h"

namespace qta {
namespace {

constexpr DWORD kCheckBoxId = 1;

// A COM interface released when it goes.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  ~ComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface** Receive() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

// COM on this thread while the object lives: Qt's Windows platform sets it up on the window's
// thread, other platforms of Qt's (offscreen) do not.
class ComApartment {
 public:
  ComApartment()
      : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

 private:
  HRESULT result_;
};

// A filter of Qt's syntax, "PNG 图片 (*.png);;全部 (*)", as the dialog's file types: each entry's
// whole text, and its patterns separated by ';'.
struct FileTypes {
  explicit FileTypes(const QString& filter) {
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch patterns =
          QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(entry);
      names.push_back(entry.toStdWString());
      specs.push_back((patterns.hasMatch() ? patterns.captured(1) : QStringLiteral("*"))
                          .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                          .join(QLatin1Char(';'))
                          .toStdWString());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      entries.push_back({names[i].c_str(), specs[i].c_str()});
    }
  }
  std::vector<std::wstring> names;
  std::vector<std::wstring> specs;
  std::vector<COMDLG_FILTERSPEC> entries;
};

}  // namespace

std::optional<std::string> ChooseSaveFileWithCheckBox(QWidget& owner, const std::string& filter,
                                                      const std::string& suggested,
                                                      SaveDialogOption& option) {
  const ComApartment apartment;
  ComPointer<IFileSaveDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(dialog.Receive())))) {
    return std::nullopt;
  }
  const FileTypes types(QString::fromStdString(filter));
  dialog->SetFileTypes(static_cast<UINT>(types.entries.size()), types.entries.data());
  const QFileInfo start(QtPathOf(suggested));
  if (!start.suffix().isEmpty()) dialog->SetDefaultExtension(start.suffix().toStdWString().c_str());
  ComPointer<IShellItem> folder;
  if (SUCCEEDED(SHCreateItemFromParsingName(
          QDir::toNativeSeparators(start.absolutePath()).toStdWString().c_str(), nullptr,
          IID_PPV_ARGS(folder.Receive())))) {
    dialog->SetFolder(folder.operator->());
  }
  dialog->SetFileName(start.fileName().toStdWString().c_str());
  // Whether to replace an existing file is asked by the caller.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions((options & ~FOS_OVERWRITEPROMPT) | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  ComPointer<IFileDialogCustomize> custom;
  if (SUCCEEDED(dialog->QueryInterface(IID_PPV_ARGS(custom.Receive())))) {
    custom->AddCheckButton(kCheckBoxId, QString::fromStdString(option.text).toStdWString().c_str(),
                           option.checked);
  }
  // The window as Windows knows it; none where the platform has no windows of Windows' own.
  const auto window = reinterpret_cast<HWND>(owner.window()->winId());
  if (FAILED(dialog->Show(IsWindow(window) ? window : nullptr))) return std::nullopt;
  ComPointer<IShellItem> chosen;
  PWSTR path = nullptr;
  if (FAILED(dialog->GetResult(chosen.Receive())) ||
      FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
    return std::nullopt;
  }
  const QString result = QString::fromWCharArray(path);
  CoTaskMemFree(path);
  BOOL checked = option.checked;
  if (custom) custom->GetCheckButtonState(kCheckBoxId, &checked);
  option.checked = checked != FALSE;
  return FileSystemPathOf(result);
}

}  // namespace qta
