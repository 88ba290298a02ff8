#pragma once

#include <QDialog>
#include <vector>

#include "report/document_blocks.h"
#include "viewer/report_form.h"

class QDialogButtonBox;
class QLabel;
class QWidget;

namespace qta {

// The fields of a test report, asked before it is written, each with its count of characters,
// beside the process table that the report takes from the record (not editable). A required field
// left empty disables 确定 and the dialog says which; where the workpiece's name or the test date
// differs from what the record says, the record's value shows beside the field. Accepting checks
// the fields: a text too long or with characters a report cannot hold is told, and the dialog stays
// open.
class ReportFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  // `record`: the fields as the record knows them (RecordFields).
  ReportFieldsDialog(const ReportFields& fields, const ReportFields& record, const Table& process,
                     QWidget* parent);

  ReportFields Fields() const;

  void accept() override;

 private:
  // The OK button, the missing fields and the record's values beside the fields, as the fields
  // now stand.
  void Check();

  ReportFields record_;
  std::vector<QWidget*> edits_;         // in the order of FieldDefinitions
  std::vector<QLabel*> record_values_;  // beside each edit; hidden where the values agree
  QLabel* missing_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace qta
