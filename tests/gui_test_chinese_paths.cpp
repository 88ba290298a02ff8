// A record with a Chinese name in a Chinese-named folder, as an operator's PC holds it, opens by
// every route a path takes into the programs: the viewer's command line, a drop on the window, the
// Open dialog's answer, and qta-cli's dump and report. The paths arrive as QStrings (dialogs,
// drops, Qt's arguments on Windows) or the command line, and reach the file system whole.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/window/local_path.h"
#include "chart/render/face_set.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {

class ChinesePathsTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;
  QString folder_;  // 时效记录 in the temporary folder
  QString record_;  // the example as 大齿轮.QTA in it

  struct Finished {
    int status = -1;  // -1 when the program crashed or did not end
    QByteArray output;
  };

  // Runs one of the programs with `arguments` to its end; on POSIX systems its settings go to the
  // temporary folder (Windows takes the user's folders from the shell, not the environment, and
  // the viewer there lists the record among the user's recent ones).
  Finished Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), temp_.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) process.kill();
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput()};
  }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    folder_ = temp_.filePath(QStringLiteral("时效记录"));
    record_ = folder_ + QStringLiteral("/大齿轮.QTA");
    QVERIFY(QDir().mkdir(folder_));
    QVERIFY(QFile::copy(QStringLiteral(QTA_SAMPLES "/example.QTA"), record_));
  }

  void windowOpensTheRecordFromTheDropAndTheDialog() {
    const std::string path = FileSystemPathOf(record_);
    const std::pair<const char*, std::function<void(test::WindowDriver&)>> routes[] = {
        {"dialog", [&](test::WindowDriver& w) { w.Open(path); }},
        {"drop",
         [&](test::WindowDriver& w) {
           QMimeData data;
           data.setUrls({QUrl::fromLocalFile(record_)});
           w.Drop(data);
         }},
    };
    for (const auto& [route, open] : routes) {
      test::WindowDriver window;
      QVERIFY(window.Show());
      open(window);
      QTRY_VERIFY2(window.form->viewer().Time_Move.enabled, route);
      QVERIFY2(window.dialogs->messages.empty(), route);
      QCOMPARE(window.form->viewer().File_Name, path);
      const QString title = window.form->windowTitle();
      QVERIFY2(title.contains(QStringLiteral("时效记录")) &&
                   title.endsWith(QStringLiteral("大齿轮.QTA")),
               route);
      // The recent records keep the path and show it as the system writes it.
      const QString recent = window.Find<QAction>("Button1_Recent1")->text();
      QVERIFY2(recent.endsWith(QDir::toNativeSeparators(record_)), qPrintable(recent));
    }
  }

  void viewerOpensTheRecordNamedOnItsCommandLine() {
    QCOMPARE(Run(QStringLiteral(QTA_VIEWER), {QStringLiteral("--quit-after-load"), record_}).status,
             0);
  }

  void cliDumpsAndReportsTheRecord() {
    const Finished dump = Run(QStringLiteral(QTA_CLI), {QStringLiteral("dump"), record_});
    QCOMPARE(dump.status, 0);
    const QString caption = QString::fromUtf8(dump.output);
    QVERIFY(caption.contains(QStringLiteral("时效记录")) &&
            caption.contains(QStringLiteral("大齿轮.QTA")));

    const QString report = folder_ + QStringLiteral("/大齿轮报告.docx");
    QCOMPARE(Run(QStringLiteral(QTA_CLI), {QStringLiteral("report"), record_, report}).status, 0);
    QVERIFY(QFileInfo(report).size() > 0);
  }
};

}  // namespace qta

QTEST_MAIN(qta::ChinesePathsTest)
#include "gui_test_chinese_paths.moc"
