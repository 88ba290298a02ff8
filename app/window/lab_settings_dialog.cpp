/*
 * Edits the lab's report settings in a form of line edits and a check box, and gives them back
 * through Settings() once accept() has found no problem. The constructor fills each field from the
 * given settings and wires the browse buttons and the live report-number example. Settings() reads
 * the trimmed texts back over a copy of the given settings, so any field the form does not show
 * keeps its value. accept() gathers every problem from the edited settings, then either closes the
 * dialog or lists them all in one warning.
 */
#include "app/window/lab_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "app/window/character_count.h"
#include "app/window/local_path.h"
#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "lab/report_number.h"
#include "output/clock.h"
#include "report/pdf/logo_image.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Settings texts are UTF-8 std::strings; this converts them for the widgets.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Each edit gets its object name and a 360-pixel least width; the PC code edit lowers that
// afterwards.
QLineEdit* NewEdit(const QString& name, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(Q(text), parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(360);
  return edit;
}

// The issue date the example number uses: the local calendar date now.
std::tm Today() { return LocalCalendarTime(std::time(nullptr)); }

}  // namespace

LabSettingsDialog::LabSettingsDialog(const LabSettings& settings, QWidget* parent)
    : QDialog(parent), given_(settings) {
  setObjectName(QStringLiteral("LabSettingsDialog"));
  setWindowTitle(QStringLiteral("报告设置"));
  name_ = NewEdit(QStringLiteral("lab_name"), settings.lab_name, this);
  // The placeholder states the rule that accept() enforces when the test-report form is on.
  name_->setPlaceholderText(QString::fromUtf8(kLabNameRequired));
  address_ = NewEdit(QStringLiteral("address"), settings.address, this);
  telephone_ = NewEdit(QStringLiteral("telephone"), settings.telephone, this);
  logo_ = NewEdit(QStringLiteral("logo"), settings.logo_path, this);
  pattern_ = NewEdit(QStringLiteral("number_pattern"), settings.number_pattern, this);
  pc_code_ = NewEdit(QStringLiteral("pc_code"), settings.pc_code, this);
  // A PC code is short, so its edit drops the shared least width and is capped at 120 pixels.
  pc_code_->setMinimumWidth(0);
  pc_code_->setMaximumWidth(120);
  // The PC's own counter shows as none: the field names a counter shared with other PCs.
  counter_ = NewEdit(QStringLiteral("counter_file"),
                     IsPcCounter(settings.counter_path) ? "" : settings.counter_path, this);
  // An empty field stands for this PC's own counter, just as the constructor shows the saved path
  // when it is the PC's own.
  counter_->setPlaceholderText(QStringLiteral("留空：本机的编号计数文件"));
  example_ = new QLabel(this);
  example_->setObjectName(QStringLiteral("number_example"));
  form_ = new QCheckBox(QStringLiteral("报告采用检测报告格式（页眉、报告编号、信息表格、签字栏）"),
                        this);
  form_->setObjectName(QStringLiteral("test_report_form"));
  form_->setChecked(settings.test_report_form);

  auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
  // The lambdas capture this; the buttons are children of the dialog, so they cannot outlive it.
  connect(browse, &QPushButton::clicked, this, [this] { ChooseLogo(); });
  auto* logo_row = new QHBoxLayout;
  logo_row->addWidget(logo_);
  logo_row->addWidget(browse);
  auto* browse_counter = new QPushButton(QStringLiteral("浏览…"), this);
  connect(browse_counter, &QPushButton::clicked, this, [this] { ChooseCounter(); });
  auto* counter_row = new QHBoxLayout;
  counter_row->addWidget(counter_);
  counter_row->addWidget(browse_counter);

  auto* form = new QFormLayout;
  // The capped texts are wrapped by WithCharacterCount with their limits; the logo and counter
  // rows have no limit.
  form->addRow(QStringLiteral("实验室名称："), WithCharacterCount(name_, kLabNameLimit));
  form->addRow(QStringLiteral("地址："), WithCharacterCount(address_, kAddressLimit));
  form->addRow(QStringLiteral("电话："), WithCharacterCount(telephone_, kTelephoneLimit));
  form->addRow(QStringLiteral("标志图片："), logo_row);
  form->addRow(QStringLiteral("报告编号格式："), WithCharacterCount(pattern_, kNumberPatternLimit));
  // The example row has no label of its own; ShowExample fills its text.
  form->addRow(QString(), example_);
  auto* hint = new QLabel(QStringLiteral("{yyyy} {yy} {MM} {dd}：签发日期；{pc}：本机代号；{seq}："
                                         "序号，{seq:4}：至少4位的序号。已用过的编号不会再用。"),
                          this);
  hint->setWordWrap(true);
  form->addRow(QString(), hint);
  form->addRow(QStringLiteral("本机代号："), pc_code_);
  form->addRow(QStringLiteral("编号计数文件："), counter_row);
  auto* shared = new QLabel(QStringLiteral("几台电脑共用一套编号：把编号计数文件设在各台电脑都能"
                                           "访问的共享文件夹里；或在编号格式中加 {pc}，给每台"
                                           "电脑设一个不同的本机代号。"),
                            this);
  shared->setWordWrap(true);
  form->addRow(QString(), shared);

  // OK goes to the overridden accept(), which may keep the dialog open; Cancel rejects without any
  // check.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(form_);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // The example depends on both the pattern and the PC code, so an edit to either redraws it; the
  // call below fills it before the dialog is first shown.
  connect(pattern_, &QLineEdit::textChanged, this, [this] { ShowExample(); });
  connect(pc_code_, &QLineEdit::textChanged, this, [this] { ShowExample(); });
  ShowExample();
}

LabSettings LabSettingsDialog::Settings() const {
  // Starting from the given settings keeps every field this dialog does not edit.
  LabSettings settings = given_;
  // Texts are trimmed, so a field of only spaces counts as empty in accept()'s checks.
  settings.lab_name = name_->text().trimmed().toStdString();
  settings.address = address_->text().trimmed().toStdString();
  settings.telephone = telephone_->text().trimmed().toStdString();
  settings.logo_path = logo_->text().trimmed().toStdString();
  settings.number_pattern = pattern_->text().trimmed().toStdString();
  settings.pc_code = pc_code_->text().trimmed().toStdString();
  // FileSystemPathOf gives the file system's bytes of a path that may have come from a Qt dialog;
  // CounterPathOf then makes the stored path, an empty field meaning the PC's own counter.
  const std::string counter = FileSystemPathOf(counter_->text().trimmed());
  settings.counter_path = CounterPathOf(counter);
  settings.test_report_form = form_->isChecked();
  return settings;
}

void LabSettingsDialog::accept() {
  // The checks run on the edited settings, so they see the same trimmed, mapped values that
  // Settings() hands back.
  const LabSettings settings = Settings();
  std::vector<std::string> problems = LabSettingsProblems(settings);
  // The test report's header and statement name the lab.
  if (settings.test_report_form && settings.lab_name.empty()) {
    // Inserted at the front, so the missing name heads the list.
    problems.insert(problems.begin(), kLabNameRequired);
  }
  // The test is on the field, not the mapped path: only a counter that was typed or chosen is
  // checked as shared, and an empty field gets no such check.
  if (!counter_->text().trimmed().isEmpty()) {
    if (std::optional<std::string> problem = SharedCounterProblem(settings.counter_path)) {
      problems.push_back("编号计数文件" + *problem);
    }
  }
  // A logo is optional; one that is set must load, and ReadLogo's failure text is listed as it
  // stands.
  if (!settings.logo_path.empty()) {
    const LogoPicture logo = ReadLogo(settings.logo_path);
    if (!logo.failure.empty()) problems.push_back(logo.failure);
  }
  // With any problem the dialog stays open for correction, and every problem is shown together in
  // one warning.
  if (problems.empty()) {
    QDialog::accept();
  } else {
    QMessageBox::warning(this, Q(kMessageCaption), Q(ProblemsText("报告设置有误：", problems)));
  }
}

void LabSettingsDialog::ShowExample() {
  const std::string pattern = pattern_->text().trimmed().toStdString();
  const std::string pc_code = pc_code_->text().trimmed().toStdString();
  // A bad PC code is shown before the pattern is checked, and only one problem shows at a time;
  // with none, the example is the number with sequence 1 issued today.
  std::optional<std::string> problem = PcCodeProblem(pc_code);
  if (!problem) problem = NumberPatternProblem(pattern, pc_code);
  example_->setText(problem ? Q(*problem)
                            : "例：" + Q(ReportNumberOf(pattern, Today(), 1, pc_code)));
}

void LabSettingsDialog::ChooseCounter() {
  // A save dialog lets the operator name a counter file that does not exist yet; choosing a file
  // writes nothing, so no overwrite question is asked.
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("编号计数文件"),
      counter_->text().isEmpty() ? QStringLiteral("report-numbers.txt") : counter_->text(),
      QStringLiteral("编号计数文件(*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
  // Cancelling returns an empty path and leaves the field as it was.
  if (!path.isEmpty()) counter_->setText(path);
}

void LabSettingsDialog::ChooseLogo() {
  // Starts at the current logo path and offers PNG and JPEG files only.
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("标志图片"), logo_->text(),
                                                    QStringLiteral("图片(*.png *.jpg *.jpeg)"));
  if (!path.isEmpty()) logo_->setText(path);
}

}  // namespace qta
