// Paths that are not UTF-8 (GBK names from the instrument's Windows PCs) reach the Open command as
// the file system's bytes from the command line, a drop and the dialog, and the caption shows them
// decoded; and the desktop's program for a document is looked up before the document is handed
// over.
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/window/local_path.h"
#include "app/window/xdg_opener.h"
#include "chart/render/face_set.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

const std::string kExample = QTA_SAMPLES "/example.QTA";
// 大齿轮 in GBK, and a folder named 记录 in GBK.
const std::string kGbkName = "\xB4\xF3\xB3\xDD\xC2\xD6.QTA";
const std::string kGbkFolder = "\xBC\xC7\xC2\xBC";

std::string Caption(const std::string& path) {
  return std::string("QTA-50 时效文件查看器 ") + path;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

class LocalPathsTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;
  std::string dir_;     // the temporary folder's bytes
  std::string record_;  // the example under its GBK name, in a GBK-named folder

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    dir_ = QFile::encodeName(temp_.path()).toStdString();
    std::filesystem::create_directory(dir_ + "/" + kGbkFolder);
    record_ = dir_ + "/" + kGbkFolder + "/" + kGbkName;
    std::filesystem::copy_file(kExample, record_);
  }
  // Qt passes over names it cannot decode, and so could not empty the folder itself.
  void cleanupTestCase() { std::filesystem::remove_all(dir_); }

  void gbkNamedRecordOpensFromEveryRoadWithItsNameDecodedInTheCaption() {
    const std::string caption =
        Caption(QFile::encodeName(temp_.path()).toStdString() + "/记录/大齿轮.QTA");
    const std::pair<const char*, std::function<void(test::WindowDriver&)>> roads[] = {
        {"command line", [&](test::WindowDriver& w) { w.form->OpenRecord(record_); }},
        {"dialog", [&](test::WindowDriver& w) { w.Open(record_); }},
        {"drop",
         [&](test::WindowDriver& w) {
           QMimeData data;
           data.setData(
               QStringLiteral("text/uri-list"),
               "file://" + QByteArray::fromStdString(record_).toPercentEncoding("/") + "\r\n");
           w.Drop(data);
         }},
    };
    for (const auto& [road, open] : roads) {
      test::WindowDriver window;
      QVERIFY(window.Show());
      open(window);
      QTRY_COMPARE(window.form->viewer().Caption, caption);
      QVERIFY2(window.dialogs->messages.empty(), road);
      QCOMPARE(window.form->windowTitle(), QString::fromStdString(caption));
      QCOMPARE(window.form->viewer().File_Name, record_);
    }
  }

  void dropAndDialogPathsKeepTheBytes() {
    const QUrl url =
        QUrl::fromEncoded("file://" + QByteArray::fromStdString(record_).toPercentEncoding("/"));
    QCOMPARE(LocalPathOf(url), record_);
    QCOMPARE(LocalPathOf(QUrl::fromLocalFile(QStringLiteral("/tmp/大齿轮 1.QTA"))),
             std::string("/tmp/大齿轮 1.QTA"));

    // A dialog that could not decode the names hands back U+FFFD in their place.
    QCOMPARE(FileSystemPathOf(QFile::decodeName(QByteArray::fromStdString(record_))), record_);
    QCOMPARE(FileSystemPathOf(QString::fromStdString(kExample)), kExample);
    // Two names that decode alike cannot be told apart: the path stays as the dialog gave it.
    const std::string twins = dir_ + "/twins";
    std::filesystem::create_directory(twins);
    WriteFile(twins + "/\xB4\xF3.QTA", "");
    WriteFile(twins + "/\xC2\xD6.QTA", "");
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(twins + "/\xB4\xF3.QTA"));
    QCOMPARE(FileSystemPathOf(decoded), QFile::encodeName(decoded).toStdString());
  }

  // The program for a type is the one the desktop's entries name, when its entry is installed.
  void desktopsProgramIsLookedUpBeforeOpening() {
    const QString home = temp_.path() + QStringLiteral("/xdg");
    const QString applications = home + QStringLiteral("/data/applications");
    QVERIFY(QDir().mkpath(applications));
    for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID"}) {
      qunsetenv(variable);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home + QStringLiteral("/config-dirs")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home + QStringLiteral("/data-dirs")));

    const std::string help = dir_ + "/Hint_Help50.pdf";
    WriteFile(help, "%PDF-1.4\n");
    QCOMPARE(DefaultProgramFor(QStringLiteral("application/pdf")), std::nullopt);
    XdgOpener opener;
    QVERIFY(!opener.Open(help));                   // no program for PDF files
    QVERIFY(!opener.Open(dir_ + "/missing.pdf"));  // no file

    WriteFile(QFile::encodeName(applications).toStdString() + "/qta-test-reader.desktop",
              "[Desktop Entry]\nType=Application\nName=Reader\nExec=true %f\n"
              "MimeType=application/pdf;\n");
    QCOMPARE(DefaultProgramFor(QStringLiteral("application/pdf")),
             std::optional<QString>(QStringLiteral("qta-test-reader.desktop")));
    QCOMPARE(DefaultProgramFor(QStringLiteral(
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document")),
             std::nullopt);
  }
};

}  // namespace qta

QTEST_MAIN(qta::LocalPathsTest)
#include "gui_test_local_paths.moc"
