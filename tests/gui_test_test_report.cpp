// The test-report form from the window: 报告设置… in the report button's menu, the fields asked
// before a report and remembered for the next, a logo that cannot be read, and the dialogs' own
// checks.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window/lab_settings_dialog.h"
#include "app/window/report_fields_dialog.h"
#include "app/window/split_button.h"
#include "chart/render/face_set.h"
#include "lab/lab_settings.h"
#include "report/report_run.h"
#include "support/docx_reader.h"
#include "support/own_folders.h"
#include "support/record_file.h"
#include "support/window_driver.h"
#include "system/native_path.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// Absolute on every system: a path from the root without a drive is one relative to the settings
// file's drive on Windows.
const std::string kLogo =
    QFileInfo(QStringLiteral(QTA_SAMPLES "/lab_logo.png")).absoluteFilePath().toStdString();

test::RecordSource Reportable() {
  using test::Inserted;
  return test::ExampleWith({Inserted(10, {"2300", "200"}), Inserted(20, {"6", "151"}),
                            Inserted(28, {"4", "139", "6", "137"}), Inserted(36, {"2300", "190"})});
}

// The content of the entry `name` of the .docx; empty where there is none.
std::string Entry(const std::string& docx, const std::string& name) {
  return test::EntryContent(test::ReadZip(docx).value_or(std::vector<test::ZipEntry>{}), name)
      .value_or("");
}

// Closes the message box that opens next, keeping its text in `told`.
void CloseNextMessageBox(QString& told) {
  QTimer::singleShot(0, [&told] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->accept();
    }
  });
}

// The report numbers given out, as the PC's counter lists them.
std::vector<std::string> UsedNumbers() {
  std::ifstream counter(PcCounterPath());
  std::vector<std::string> used;
  for (std::string line; std::getline(counter, line);) {
    if (line.starts_with("used\t")) used.push_back(line.substr(5));
  }
  return used;
}

}  // namespace

class TestReportWindowTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;  // the user's settings folder and the temporary directory of the reports
  std::unique_ptr<test::WindowDriver> window_;

  // The PC's settings with the test-report form on and the lab's name and logo.
  LabSettings FormSettings(const std::string& logo) {
    LabSettings settings;
    settings.lab_name = "华东机械振动时效检测中心";
    settings.logo_path = logo;
    settings.test_report_form = true;
    return settings;
  }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    test::UseOwnFolders(temp_.path());
    // The lab's settings in the folder of Qt's test mode on every system, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
  }
  void init() {
    fs::remove(PcLabSettingsPath());
    window_ = std::make_unique<test::WindowDriver>();
  }
  void cleanup() { window_.reset(); }
  // The next test program finds no settings of this one.
  void cleanupTestCase() { fs::remove(PcLabSettingsPath()); }

  // Without settings the report is the plain one, and nothing is asked.
  void withoutSettingsTheReportIsThePlainOne() {
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    window_->Click("Button2");
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QVERIFY(window_->dialogs->fields_offered.empty());
    QCOMPARE(Entry(window_->opener->opened.front(), "word/header1.xml"), std::string());
  }

  // 报告设置… offers the settings there are and keeps what the operator accepted.
  void theSettingsDialogKeepsTheLabsSettings() {
    QVERIFY(window_->Show());
    const LabSettings accepted = FormSettings(kLogo);
    window_->dialogs->lab_settings_answer = accepted;
    window_->Find<QAction>("Button2_Settings")->trigger();
    QCOMPARE(window_->dialogs->lab_settings_offered.size(), std::size_t{1});
    QCOMPARE(window_->dialogs->lab_settings_offered[0].number_pattern,
             std::string("VSR-{yyyy}{MM}-{seq:4}"));
    LabSettings kept;
    QCOMPARE(ReadLabSettings(PcLabSettingsPath(), kept), std::nullopt);
    QCOMPARE(kept.lab_name, accepted.lab_name);
    QVERIFY(kept.test_report_form);
    window_->Find<QAction>("Button2_Settings")->trigger();
    QCOMPARE(window_->dialogs->lab_settings_offered[1].lab_name, accepted.lab_name);
  }

  // The fields are asked before the report, offered from the last report and the record, beside
  // the record's process; the report carries them and the next report offers them again.
  void theFieldsAreAskedRememberedAndWritten() {
    QCOMPARE(WriteLabSettings(PcLabSettingsPath(), FormSettings(kLogo)), std::nullopt);
    ReportFields last;
    last.customer = "恒力机械";
    last.workpiece_name = "大齿轮";
    QCOMPARE(RememberFields(PcLabSettingsPath(), last), std::nullopt);
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());

    ReportFields answer = last;
    answer.customer = "甲厂";
    answer.inspector = "王工";
    window_->dialogs->fields_answer = answer;
    window_->Click("Button2");
    QVERIFY(window_->dialogs->messages.empty() && window_->dialogs->questions.empty());
    QCOMPARE(window_->dialogs->fields_offered.size(), std::size_t{1});
    const ReportFields& offered = window_->dialogs->fields_offered[0];
    QCOMPARE(offered.customer, std::string("恒力机械"));
    QCOMPARE(offered.workpiece_name, std::string("焊接支架"));  // the record's
    QCOMPARE(offered.test_date, std::string("2008-06-18"));
    QCOMPARE(window_->dialogs->processes[0].rows[3].cells[0].text, std::string("第1阶时效"));
    QCOMPARE(window_->dialogs->records[0].workpiece_name, std::string("焊接支架"));

    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    const std::string report = window_->opener->opened.front();
    QVERIFY(Entry(report, "word/document.xml").find("甲厂") != std::string::npos);
    QVERIFY(Entry(report, "word/header1.xml").find("华东机械振动时效检测中心") !=
            std::string::npos);
    QCOMPARE(RememberedFields(PcLabSettingsPath()).customer, std::string("甲厂"));

    // Cancelled: no report, and nothing remembered.
    window_->dialogs->fields_answer.reset();
    QTRY_VERIFY_WITH_TIMEOUT(window_->Find<SplitButton>("Button2")->CommandAvailable(),
                             2 * TForm1::kReportRestMs);
    window_->Click("Button2");
    QCOMPARE(window_->dialogs->fields_offered.size(), std::size_t{2});
    QCOMPARE(window_->dialogs->fields_offered[1].inspector, std::string("王工"));
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
  }

  // A logo that cannot be read is told; the report goes without it only where the operator
  // agrees.
  void aLogoThatCannotBeReadIsAskedAbout() {
    const std::string missing = temp_.filePath("none.png").toStdString();
    QCOMPARE(WriteLabSettings(PcLabSettingsPath(), FormSettings(missing)), std::nullopt);
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    window_->dialogs->fields_answer = ReportFields{};
    window_->Find<QAction>("Button2_Print")->trigger();
    QCOMPARE(window_->dialogs->questions,
             std::vector<std::string>{"标志图片" + missing + "不存在\n是否写出不带标志的报告？"});
    QVERIFY(window_->dialogs->fields_offered.empty());

    window_->dialogs->ask_answer = true;
    window_->Click("Button2");
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QCOMPARE(Entry(window_->opener->opened.front(), "word/media/logo.png"), std::string());
    QVERIFY(Entry(window_->opener->opened.front(), "word/header1.xml").find("报告编号：VSR-") !=
            std::string::npos);
  }

  // The dialogs refuse what a report cannot hold and stay open; a text too long is kept whole,
  // its count says so and the check names it, where it used to be cut without a word.
  void theDialogsCheckWhatTheyAreGiven() {
    LabSettings settings = FormSettings("");
    LabSettingsDialog lab(settings, nullptr);
    lab.findChild<QLineEdit*>("number_pattern")->setText("VSR-{yyyy}");
    QCOMPARE(lab.findChild<QLabel*>("number_example")->text(),
             QStringLiteral("报告编号格式中没有序号 {seq}，编号会重复"));
    QString told;
    CloseNextMessageBox(told);
    lab.accept();
    QVERIFY(lab.result() != QDialog::Accepted);
    QVERIFY(told.contains(QStringLiteral("没有序号")));
    lab.findChild<QLineEdit*>("number_pattern")->setText("R-{seq:3}");
    QVERIFY(lab.findChild<QLabel*>("number_example")->text().endsWith(QStringLiteral("-001")));
    lab.accept();
    QCOMPARE(lab.result(), int(QDialog::Accepted));
    QCOMPARE(lab.Settings().number_pattern, std::string("R-{seq:3}"));

    ReportFields fields;
    fields.customer = "甲厂";
    ReportFields record;
    record.workpiece_name = "焊接支架";
    record.test_date = "2008-06-18";
    ReportFieldsDialog asked(fields, record,
                             Table{{1, 1}, {TableRow{{{"扫频范围"}, {"2000 至 8000"}}}}}, nullptr);
    // Required fields left empty: 确定 is off, and the dialog says which.
    QPushButton* ok = asked.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(asked.findChild<QLabel*>("missing")->text(),
             QStringLiteral("请填写：工件名称、检测人员"));
    asked.findChild<QLineEdit*>("workpiece_name")->setText(QStringLiteral("齿轮箱体"));
    asked.findChild<QLineEdit*>("test_date")->setText(QStringLiteral("2008年6月18日"));
    // The record's name shows beside a field that names another; the same date written otherwise
    // is the same date.
    const QLabel* beside = asked.findChild<QLabel*>("workpiece_name_record");
    QVERIFY(beside->isVisibleTo(&asked));
    QCOMPARE(beside->text(), QStringLiteral("记录文件：焊接支架"));
    QVERIFY(!asked.findChild<QLabel*>("test_date_record")->isVisibleTo(&asked));
    QLineEdit* customer = asked.findChild<QLineEdit*>("customer");
    QCOMPARE(customer->text(), QStringLiteral("甲厂"));
    QCOMPARE(asked.findChild<QLabel*>("customer_count")->text(), QStringLiteral("2/100"));
    customer->setText(QString(300, QChar(u'厂')));
    QCOMPARE(customer->text().size(), 300);
    QCOMPARE(asked.findChild<QLabel*>("customer_count")->text(), QStringLiteral("300/100"));
    asked.findChild<QLineEdit*>("inspector")->setText(QStringLiteral("王\a工"));
    QVERIFY(ok->isEnabled());
    QVERIFY(!asked.findChild<QLabel*>("missing")->isVisibleTo(&asked));
    told.clear();
    CloseNextMessageBox(told);
    asked.accept();
    QVERIFY(asked.result() != QDialog::Accepted);
    QVERIFY(told.contains(QStringLiteral("「委托单位」超过100个字符（现有300个）")));
    QVERIFY(told.contains(QStringLiteral("「检测人员」含有报告中不能使用的字符 U+0007")));
    // The conclusion takes lines of its own.
    customer->setText(QStringLiteral("甲厂"));
    asked.findChild<QLineEdit*>("inspector")->setText(QStringLiteral("王工"));
    asked.findChild<QPlainTextEdit*>("conclusion")->setPlainText(QStringLiteral("合格。\n复测。"));
    asked.accept();
    QCOMPARE(asked.result(), int(QDialog::Accepted));
    QCOMPARE(asked.Fields().conclusion, std::string("合格。\n复测。"));
    QCOMPARE(asked.findChild<QTableWidget*>("process")->item(0, 1)->text(),
             QStringLiteral("2000 至 8000"));
  }

  // Where no program opens the Word report, the message names the number it took; the PDF
  // offered in its place keeps that number, so that one report takes one number.
  void aReportNoProgramOpensNamesItsNumberAndThePdfKeepsIt() {
    QCOMPARE(WriteLabSettings(PcLabSettingsPath(), FormSettings("")), std::nullopt);
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    window_->dialogs->fields_answer = ReportFields{};
    window_->opener->succeeds = false;
    window_->dialogs->ask_answer = true;  // the PDF, please
    const std::string pdf = (temp_.path() + QStringLiteral("/offered.pdf")).toStdString();
    window_->dialogs->answers.push_back(pdf);
    const std::vector<std::string> used_before = UsedNumbers();
    window_->Click("Button2");
    QCOMPARE(window_->dialogs->questions.size(), std::size_t{1});
    const std::string& question = window_->dialogs->questions[0];
    const std::size_t at = question.find(kReportNumberTaken);
    QVERIFY2(at != std::string::npos, question.c_str());
    const std::string number =
        question.substr(at + std::string(kReportNumberTaken).size(),
                        question.find('\n', at + 1) - at - std::string(kReportNumberTaken).size());
    QVERIFY2(number.starts_with("VSR-"), number.c_str());
    QVERIFY(fs::file_size(pdf) > 1000);
    const std::vector<std::string> used = UsedNumbers();
    QCOMPARE(used.size(), used_before.size() + 1);
    QVERIFY(std::find(used.begin(), used.end(), number) != used.end());
  }

  // The lab's name is kept whole and counted; with the test-report form on it must be given.
  void theLabNameIsCountedAndRequiredWithTheForm() {
    LabSettings settings = FormSettings("");
    settings.lab_name = std::string(80, 'L');  // over the 60 characters taken
    LabSettingsDialog lab(settings, nullptr);
    auto* name = lab.findChild<QLineEdit*>("lab_name");
    QCOMPARE(name->text().size(), 80);
    QCOMPARE(lab.findChild<QLabel*>("lab_name_count")->text(), QStringLiteral("80/60"));
    QString told;
    CloseNextMessageBox(told);
    lab.accept();
    QVERIFY(lab.result() != QDialog::Accepted);
    QVERIFY(told.contains(QStringLiteral("「实验室名称」超过60个字符（现有80个）")));

    name->setText(QStringLiteral("  "));
    QCOMPARE(lab.findChild<QLabel*>("lab_name_count")->text(), QStringLiteral("0/60"));
    told.clear();
    CloseNextMessageBox(told);
    lab.accept();
    QVERIFY(lab.result() != QDialog::Accepted);
    QVERIFY(told.contains(QString::fromUtf8(LabSettingsDialog::kLabNameRequired)));

    // Without the form no lab is named in the reports, and none is asked for.
    lab.findChild<QCheckBox*>("test_report_form")->setChecked(false);
    lab.accept();
    QCOMPARE(lab.result(), int(QDialog::Accepted));
  }

  // Several PCs keep one series of numbers: the dialog names a counter on a shared folder (which
  // must be there: one not connected is told, never replaced by a local counter), or gives the PC
  // a code for {pc} in the pattern.
  void theDialogSetsUpOneSeriesOfNumbersForSeveralPcs() {
    LabSettingsDialog lab(FormSettings(""), nullptr);
    QCOMPARE(lab.findChild<QLineEdit*>("counter_file")->text(), QString());
    lab.findChild<QLineEdit*>("number_pattern")->setText("VSR-{pc}-{seq:3}");
    QCOMPARE(lab.findChild<QLabel*>("number_example")->text(),
             QStringLiteral("报告编号格式中有 {pc}，但没有设置本机代号"));
    lab.findChild<QLineEdit*>("pc_code")->setText("B2");
    QCOMPARE(lab.findChild<QLabel*>("number_example")->text(), QStringLiteral("例：VSR-B2-001"));

    const fs::path share = fs::path(temp_.path().toStdString()) / "share";
    lab.findChild<QLineEdit*>("counter_file")
        ->setText(QString::fromStdString((share / "numbers.txt").string()));
    QString told;
    CloseNextMessageBox(told);
    lab.accept();
    QVERIFY(lab.result() != QDialog::Accepted);
    QVERIFY2(told.contains(QStringLiteral("不存在（共享文件夹没有连接？）")), qPrintable(told));
    fs::create_directories(share);
    lab.accept();
    QCOMPARE(lab.result(), int(QDialog::Accepted));
    const LabSettings settings = lab.Settings();
    QCOMPARE(settings.pc_code, std::string("B2"));
    QCOMPARE(NativePath(settings.counter_path), share / "numbers.txt");

    // What the dialog accepted is kept and offered again.
    QCOMPARE(WriteLabSettings(PcLabSettingsPath(), settings), std::nullopt);
    LabSettings kept;
    QCOMPARE(ReadLabSettings(PcLabSettingsPath(), kept), std::nullopt);
    QCOMPARE(kept.pc_code, std::string("B2"));
    QCOMPARE(NativePath(kept.counter_path), share / "numbers.txt");
    LabSettingsDialog again(kept, nullptr);
    QCOMPARE(NativePath(again.findChild<QLineEdit*>("counter_file")->text().toStdString()),
             share / "numbers.txt");
  }

  // Settings the window does not understand are told with their line, and no report is written.
  void settingsNotUnderstoodAreToldWithTheirLine() {
    fs::create_directories(PcLabSettingsPath().parent_path());
    std::ofstream(PcLabSettingsPath()) << "[lab]\nname=检测中心\n[report]\nform=no\n";
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    window_->Click("Button2");
    QVERIFY(window_->opener->opened.empty());
    QCOMPARE(window_->dialogs->messages.size(), std::size_t{1});
    QVERIFY2(window_->dialogs->messages[0].find(
                 "第4行：form=no 无法识别，只能是 true、false、1 或 0") != std::string::npos,
             window_->dialogs->messages[0].c_str());
  }
};

}  // namespace qta

QTEST_MAIN(qta::TestReportWindowTest)
#include "gui_test_test_report.moc"
