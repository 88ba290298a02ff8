// qta-viewer [--reset-settings] [--quit-after-load] [RECORD]: the viewer's window; RECORD, when
// given, is opened at start as if chosen in the Open dialog. --reset-settings forgets the
// remembered folders and records before the window opens. --quit-after-load closes the program
// once the record is read and the window painted (exit status 0 when it loaded, 1 when the load
// ended with a message), so that scripts can check that the viewer starts. qta-viewer --version
// prints the version, --help the options (the manual page is made from it).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/window/chinese_qt_texts.h"
#include "app/window/form_font.h"
#include "app/window/local_path.h"
#include "app/window/tform1.h"
#include "app/window/viewer_settings.h"
#include "chart/render/face_set.h"
#include "output/interrupts.h"
#include "output/output_file.h"
#include "report/pdf/pdf_document.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "viewer/viewer.h"

namespace {

constexpr char kHelp[] =
    "Usage: qta-viewer [--reset-settings] [--quit-after-load] [RECORD]\n"
    "  or:  qta-viewer --help | --version\n"
    "Shows a record file (*.QTA) of the QTA-50 vibratory aging instrument: the\n"
    "sweep before aging, the re-scan after it and each aging stage as charts,\n"
    "the aging summary and the file's faulty lines; evaluates the aging effect\n"
    "and writes the report as .docx or PDF. The operator's guide opens with the\n"
    "帮助 button (F1).\n"
    "\n"
    "Options:\n"
    "  RECORD             open this record at start, as if chosen with 打开\n"
    "  --reset-settings   forget the remembered folders and recent records first\n"
    "  --quit-after-load  close once RECORD is read and shown: status 0 when it\n"
    "                     loaded, 1 when the load ended with a message\n"
    "  --help             print this help and end\n"
    "  --version          print the version and end\n"
    "Qt's own options (such as -platform offscreen) are taken too.\n"
    "\n"
    "Files:\n"
    "  ~/.config/qta/qta-viewer.ini   the remembered folders and recent records\n"
    "  ~/.config/qta/lab-report.ini   the lab settings of the test-report form\n";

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
  qta::RemoveTemporariesOnInterrupt();
  // Before Qt, which needs a display.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    qta::PrintText(stdout, "qta-viewer %s\n", QTA_VERSION);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    qta::WriteText(stdout, kHelp);
    return 0;
  }
  qta::UseChineseLocaleWhereNoneIsSet();
  qta::PrepareFaceSet();
  qta::WritePdfsAlikeOnEveryRun();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  bool quit_after_load = false;
  std::optional<std::string> record;  // as the program holds paths: a QString may not keep them
  for (const std::string& argument : qta::ArgumentsLeftByQt(argc, argv)) {
    if (argument == "--quit-after-load") {
      quit_after_load = true;
    } else if (argument == "--reset-settings") {
      if (!qta::ViewerSettings::Reset(qta::ViewerSettings::DefaultFile())) {
        qta::PrintText(stderr, "qta-viewer: 无法删除设置文件\n");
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
  QApplication::setFont(qta::FormFont());
  qta::TForm1 form;
  form.show();
  QTimer::singleShot(0, &form, [&form, &record, quit_after_load] {
    // Polling starts first: a load that fails at once shows its message box inside OpenRecord.
    if (quit_after_load) QuitAfterLoad(form, record.has_value());
    if (record) form.OpenRecord(*record);
  });
  return QApplication::exec();
}
