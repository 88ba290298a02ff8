#pragma once

#include <QDialog>
#include <memory>

#include "evaluation/evaluation.h"
#include "viewer/controls.h"

namespace qta {

struct ComparisonChart;
struct Viewer;

// The evaluation view of the record on view: the before/after comparison chart, the six items
// of JB/T 5926-2005 5.1 with the values measured behind each, the conclusion and the caution;
// the rules one click away and the check box "写入报告", which sets Report_Evaluation. It is
// window-modal: the record cannot change while it is open.
class EvaluationView : public QDialog {
  Q_OBJECT

 public:
  EvaluationView(Viewer& viewer, QWidget* parent);
  ~EvaluationView() override;

 private:
  QWidget* BuildItemTable();
  QWidget* BuildButtons();
  void ShowRules();

  Viewer& viewer_;
  Evaluation evaluation_;
  std::unique_ptr<ComparisonChart> comparison_;
  MarkerPanel no_readout_;  // the chart has no readouts; its marker panel stays hidden
  QDialog* rules_ = nullptr;
};

}  // namespace qta
