// The viewer's settings file where it is no regular file (a FIFO, a device, a link to one, a loop
// of links, all made in the test's own folder): start-up never waits on it, nothing is written
// over it, and one line on standard error says so; a file linked from elsewhere stays linked. A
// record of the recent list that cannot be reached is told with the reason.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "support/standard_error_capture.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

const std::string kExample = QTA_SAMPLES "/example.QTA";

// As /dev/null, made at `at` (as root only; else a FIFO stands in for it).
void MakeDevice(const fs::path& at) {
  if (mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) mkfifo(at.c_str(), 0600);
}

}  // namespace

class SettingsFilesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::optional<test::WindowDriver> window_;

  fs::path Folder() const { return fs::path(temp_.path().toStdString()) / "config"; }
  fs::path File() const { return Folder() / "qta-viewer.ini"; }
  // What goes by each name in the settings' folder (a link as a link).
  std::map<std::string, fs::file_type> Entries() const {
    std::map<std::string, fs::file_type> entries;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      entries[entry.path().filename().string()] = entry.symlink_status().type();
    }
    return entries;
  }

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    fs::remove_all(Folder());
    fs::create_directories(Folder());
  }
  void cleanup() { window_.reset(); }

  void settingsThatAreNoRegularFileAreLeftAlone() {
    const struct {
      const char* name;
      std::function<void()> make;
      std::string reason;
    } cases[] = {
        {"a FIFO", [&] { mkfifo(File().c_str(), 0600); }, "是管道，不是普通文件"},
        {"a device", [&] { MakeDevice(File()); }, "不是普通文件"},
        {"a link to a device",
         [&] {
           MakeDevice(Folder() / "null");
           fs::create_symlink(Folder() / "null", File());
         },
         "不是普通文件"},
        {"a loop of links", [&] { fs::create_symlink(File(), File()); }, "是循环的链接"},
    };
    for (const auto& c : cases) {
      window_.reset();
      fs::remove_all(Folder());
      fs::create_directories(Folder());
      c.make();
      const std::map<std::string, fs::file_type> made = Entries();
      test::StandardErrorCapture standard_error;
      window_.emplace(QString::fromStdString(File().string()));
      QVERIFY2(window_->Show(), c.name);
      window_->form->OpenRecord(kExample);
      window_->form->OpenRecord(kExample);
      const std::string said = standard_error.Text();
      QVERIFY2(said.find("qta-viewer: 设置文件无法读取，已忽略：" + File().string() + "（") !=
                   std::string::npos,
               said.c_str());
      QVERIFY2(said.find(c.reason + "）\n") != std::string::npos, said.c_str());
      QVERIFY2(said.find("qta-viewer:") == said.rfind("qta-viewer:"), said.c_str());
      // Nothing there was replaced, neither the path nor what it leads to.
      QVERIFY2(Entries() == made, c.name);
    }
  }

  // A settings file linked to one kept elsewhere is written there, and stays linked.
  void settingsLinkedElsewhereStayLinked() {
    const fs::path kept = fs::path(temp_.path().toStdString()) / "dotfiles" / "qta-viewer.ini";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "; kept\n";
    fs::create_symlink(kept, File());
    window_.emplace(QString::fromStdString(File().string()));
    QVERIFY(window_->Show());
    window_->form->OpenRecord(kExample);
    QVERIFY(fs::is_symlink(File()));
    std::ifstream in(kept);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QVERIFY2(text.starts_with("; kept\n") && text.find("1\\path=") != std::string::npos,
             text.c_str());
  }

  // A record of the list that cannot be reached now (a loop of links) is told so, and stays.
  void aRecentRecordThatCannotBeReachedIsToldWithTheReason() {
    window_.emplace(QString::fromStdString(File().string()));
    QVERIFY(window_->Show());
    const fs::path record = fs::path(temp_.path().toStdString()) / "r.QTA";
    fs::copy_file(kExample, record, fs::copy_options::overwrite_existing);
    window_->form->OpenRecord(record.string());
    fs::remove(record);
    fs::create_symlink(record, record);
    window_->Find<QAction>("Button1_Recent1")->trigger();
    QCOMPARE(window_->dialogs->messages,
             std::vector<std::string>{"记录文件无法打开（是循环的链接）：" + record.string()});
    QVERIFY(window_->Find<QAction>("Button1_Recent1")
                ->text()
                .endsWith(QString::fromStdString(record.string())));
    fs::remove(record);
  }
};

}  // namespace qta

QTEST_MAIN(qta::SettingsFilesTest)
#include "gui_test_settings_files.moc"
