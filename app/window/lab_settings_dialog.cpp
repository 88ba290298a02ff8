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
#include "report/calendar_time.h"
#include "report/lab_settings.h"
#include "report/pdf/logo_image.h"
#include "report/report_fields.h"
#include "report/report_number.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* NewEdit(const QString& name, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(Q(text), parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(360);
  return edit;
}

std::tm Today() { return LocalCalendarTime(std::time(nullptr)); }

}  // namespace

LabSettingsDialog::LabSettingsDialog(const LabSettings& settings, QWidget* parent)
    : QDialog(parent), given_(settings) {
  setObjectName(QStringLiteral("LabSettingsDialog"));
  setWindowTitle(QStringLiteral("报告设置"));
  name_ = NewEdit(QStringLiteral("lab_name"), settings.lab_name, this);
  name_->setPlaceholderText(QString::fromUtf8(kLabNameRequired));
  address_ = NewEdit(QStringLiteral("address"), settings.address, this);
  telephone_ = NewEdit(QStringLiteral("telephone"), settings.telephone, this);
  logo_ = NewEdit(QStringLiteral("logo"), settings.logo_path, this);
  pattern_ = NewEdit(QStringLiteral("number_pattern"), settings.number_pattern, this);
  example_ = new QLabel(this);
  example_->setObjectName(QStringLiteral("number_example"));
  form_ = new QCheckBox(QStringLiteral("报告采用检测报告格式（页眉、报告编号、信息表格、签字栏）"),
                        this);
  form_->setObjectName(QStringLiteral("test_report_form"));
  form_->setChecked(settings.test_report_form);

  auto* browse = new QPushButton(QStringLiteral("浏览…"), this);
  connect(browse, &QPushButton::clicked, this, [this] { ChooseLogo(); });
  auto* logo_row = new QHBoxLayout;
  logo_row->addWidget(logo_);
  logo_row->addWidget(browse);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("实验室名称："), WithCharacterCount(name_, kLabNameLimit));
  form->addRow(QStringLiteral("地址："), WithCharacterCount(address_, kAddressLimit));
  form->addRow(QStringLiteral("电话："), WithCharacterCount(telephone_, kTelephoneLimit));
  form->addRow(QStringLiteral("标志图片："), logo_row);
  form->addRow(QStringLiteral("报告编号格式："), WithCharacterCount(pattern_, kNumberPatternLimit));
  form->addRow(QString(), example_);
  auto* hint =
      new QLabel(QStringLiteral("{yyyy} {yy} {MM} {dd}：签发日期；{seq}：序号，{seq:4}：至少4位的"
                                "序号。已用过的编号不会再用。"),
                 this);
  hint->setWordWrap(true);
  form->addRow(QString(), hint);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(form_);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(pattern_, &QLineEdit::textChanged, this, [this] { ShowExample(); });
  ShowExample();
}

LabSettings LabSettingsDialog::Settings() const {
  LabSettings settings = given_;
  settings.lab_name = name_->text().trimmed().toStdString();
  settings.address = address_->text().trimmed().toStdString();
  settings.telephone = telephone_->text().trimmed().toStdString();
  settings.logo_path = logo_->text().trimmed().toStdString();
  settings.number_pattern = pattern_->text().trimmed().toStdString();
  settings.test_report_form = form_->isChecked();
  return settings;
}

void LabSettingsDialog::accept() {
  const LabSettings settings = Settings();
  std::vector<std::string> problems = LabSettingsProblems(settings);
  // The test report's header and statement name the lab.
  if (settings.test_report_form && settings.lab_name.empty()) {
    problems.insert(problems.begin(), kLabNameRequired);
  }
  if (!settings.logo_path.empty()) {
    const LogoPicture logo = ReadLogo(settings.logo_path);
    if (!logo.failure.empty()) problems.push_back(logo.failure);
  }
  if (problems.empty()) {
    QDialog::accept();
  } else {
    QMessageBox::warning(this, Q(kMessageCaption), Q(ProblemsText("报告设置有误：", problems)));
  }
}

void LabSettingsDialog::ShowExample() {
  const std::string pattern = pattern_->text().trimmed().toStdString();
  const std::optional<std::string> problem = NumberPatternProblem(pattern);
  example_->setText(problem ? Q(*problem) : "例：" + Q(ReportNumberOf(pattern, Today(), 1)));
}

void LabSettingsDialog::ChooseLogo() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("标志图片"), logo_->text(),
                                                    QStringLiteral("图片(*.png *.jpg *.jpeg)"));
  if (!path.isEmpty()) logo_->setText(path);
}

}  // namespace qta
