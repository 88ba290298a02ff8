#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/window/desktop_opener.h"
#include "system/native_path.h"

namespace qta {
namespace {

// The Windows shell: QDesktopServices hands the file to ShellExecute, which fails, and says so,
// where no program is associated with the file's type.
class ShellOpener : public DesktopOpener {
 public:
  bool Open(const std::string& path) override {
    const std::filesystem::path file = NativePath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) &&
        !std::filesystem::is_directory(file, error)) {
      return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdWString(file.wstring())));
  }
};

}  // namespace

std::unique_ptr<DesktopOpener> SystemDesktopOpener() { return std::make_unique<ShellOpener>(); }

}  // namespace qta
