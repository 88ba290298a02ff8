#pragma once

#include <QDialog>

#include "viewer/report_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qta {

// 报告设置…: the lab's settings for test reports, each text with its count of characters.
// Accepting checks them: a text too long or with characters a report cannot hold, a missing lab
// name while reports take the test-report form, a report-number pattern that makes no numbers, a
// PC code that is no code, a counter that is no file or lies in no folder, or a logo that cannot
// be read is told, and the dialog stays open.
class LabSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr char kLabNameRequired[] = "采用检测报告格式时须填写实验室名称";

  LabSettingsDialog(const LabSettings& settings, QWidget* parent);

  // The settings as edited; an empty counter is the PC's own.
  LabSettings Settings() const;

  void accept() override;

 private:
  void ShowExample();
  void ChooseLogo();
  void ChooseCounter();

  LabSettings given_;
  QLineEdit* name_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* telephone_ = nullptr;
  QLineEdit* logo_ = nullptr;
  QLineEdit* pattern_ = nullptr;
  QLineEdit* pc_code_ = nullptr;
  QLineEdit* counter_ = nullptr;
  QLabel* example_ = nullptr;
  QCheckBox* form_ = nullptr;
};

}  // namespace qta
