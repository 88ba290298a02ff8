#pragma once

#include <QDialog>
#include <vector>

#include "report/document_blocks.h"
#include "viewer/report_form.h"

class QLineEdit;

namespace qta {

// The fields of a test report, asked before it is written, beside the process table that the
// report takes from the record (not editable). Accepting checks them: a text a report cannot
// hold is told, and the dialog stays open.
class ReportFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  ReportFieldsDialog(const ReportFields& fields, const Table& process, QWidget* parent);

  ReportFields Fields() const;

  void accept() override;

 private:
  std::vector<QLineEdit*> edits_;  // in the order of FieldDefinitions
};

}  // namespace qta
