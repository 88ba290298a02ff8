#pragma once

#include <QDialog>

#include "viewer/report_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qta {

// 报告设置…: the lab's settings for test reports, each text with its count of characters.
// Accepting checks them: a text too long or with characters a report cannot hold, a missing lab
// name while reports take the test-report form, a report-number pattern that makes no numbers or a
// logo that cannot be read is told, and the dialog stays open.
class LabSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr char kLabNameRequired[] = "采用检测报告格式时须填写实验室名称";

  LabSettingsDialog(const LabSettings& settings, QWidget* parent);

  // The settings as edited; the counter is the one they were given with.
  LabSettings Settings() const;

  void accept() override;

 private:
  void ShowExample();
  void ChooseLogo();

  LabSettings given_;
  QLineEdit* name_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* telephone_ = nullptr;
  QLineEdit* logo_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  QLabel* example_ = nullptr;
  QCheckBox* form_ = nullptr;
};

}  // namespace qta
