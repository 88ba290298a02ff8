// qta-viewer [--reset-settings] [--quit-after-load] [RECORD]: the viewer's window; RECORD, when
// given, is opened at start as if chosen in the Open dialog. --reset-settings forgets the
// remembered folders and records before the window opens. --quit-after-load closes the program
// once the record is read and the window painted (exit status 0 when it loaded, 1 when the load
// ended with a message), so that scripts can check that the viewer starts. qta-viewer --version
// prints the version.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/window/chinese_qt_texts.h"
#include "app/window/local_path.h"
#include "app/window/tform1.h"
#include "app/window/viewer_settings.h"
#include "report/output_file.h"
#include "viewer/native_path.h"
#include "viewer/viewer.h"

namespace {

// Polls until the window no longer reads a record, paints it and leaves the event loops, the
// message box of a failed load among them. A loaded record has started the window's clock.
void QuitAfterLoad(qta::TForm1& form, bool record_named) {
  auto* poll = new QTimer(&form);
  QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, record_named] {
    if (form.ReadingRecord()) return;
    poll->stop();
    form.repaint();
    QCoreApplication::exit(!record_named || form.viewer().Time_Move.enabled ? 0 : 1);
  });
  poll->start(10);
}

}  // namespace

int main(int argc, char** argv) {
  qta::LetWritesFailAtTheFileSizeLimit();
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("qta-viewer %s\n", QTA_VERSION);  // before Qt, which needs a display
    return 0;
  }
  qta::UseChineseLocaleWhereNoneIsSet();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  bool quit_after_load = false;
  std::optional<std::string> record;  // as the program holds paths: a QString may not keep them
  for (const std::string& argument : qta::ArgumentsLeftByQt(argc, argv)) {
    if (argument == "--quit-after-load") {
      quit_after_load = true;
    } else if (argument == "--reset-settings") {
      if (!qta::ViewerSettings::Reset(qta::ViewerSettings::DefaultFile())) {
        std::fprintf(stderr, "qta-viewer: 无法删除设置文件\n");
      }
    } else if (!record) {
      // The caption names the record by its full path, however it was named here.
      std::error_code error;
      const std::filesystem::path absolute =
          std::filesystem::absolute(qta::NativePath(argument), error);
      record = error ? argument : qta::PathString(absolute);
    }
  }
  qta::InstallChineseQtTexts(app);
  qta::TForm1 form;
  form.show();
  QTimer::singleShot(0, &form, [&form, &record, quit_after_load] {
    // Polling starts first: a load that fails at once shows its message box inside OpenRecord.
    if (quit_after_load) QuitAfterLoad(form, record.has_value());
    if (record) form.OpenRecord(*record);
  });
  return QApplication::exec();
}
