/*
 * Writes the evaluation section paragraph by paragraph after paragraph `last`, with n always
 * holding the number of the paragraph just added. The returned n lets the caller carry on
 * numbering.
 */
#include "report/evaluation_section.h"

#include <string>
#include <vector>

#include "evaluation/comparison_chart.h"
#include "evaluation/evaluation.h"
#include "report/document.h"
#include "viewer/viewer.h"

namespace qta {

int WriteEvaluationSection(const Viewer& viewer, Document& document, int last,
                           const EvaluationSectionForm& form) {
  const Evaluation evaluation = EvaluateRecord(viewer);
  int n = last + 1;
  document.AddParagraph();
  document.SetFontSize(n, 14);
  document.SetText(n, kEvaluationTitle);
  document.SetKeepWithNext(n);

  ++n;
  document.AddParagraph();
  document.SetText(n, "    ");
  const ComparisonChart comparison(viewer, evaluation);
  // The spacer text is replaced by the comparison chart's picture in the same paragraph.
  document.PasteAtLastSentence(comparison.chart);
  document.SetKeepWithNext(n);
  if (!form.picture_caption.empty()) {
    ++n;
    document.AddParagraph();
    document.SetText(n, form.picture_caption);
    document.SetStyle(n, ParagraphStyle::Caption);
    document.SetKeepWithNext(n);
  }

  // The section stays on one page from its heading to the conclusion, so that the items are read
  // beside their chart and under their rule.
  std::vector<std::string> lines;
  for (const ItemRow& row : ItemRows(evaluation, form.units, &viewer.Summary)) {
    lines.push_back(ItemLine(row));
  }
  lines.push_back(kDecisionRule);
  lines.push_back(form.units == Units::Statutory ? kStatutoryResolutionRule : kResolutionRule);
  lines.push_back(kPlottedPointsRule);
  // The index of the conclusion line: with three item rows, the items take 0–2 and the three rules
  // 3–5, so the conclusion is 6.
  const std::size_t conclusion = lines.size();
  if (form.test_report) {
    lines.push_back("评定结果：" + ConclusionStatement(evaluation));
  } else {
    lines.push_back(ConclusionText(evaluation));
    lines.push_back(kEvaluationCaution);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ++n;
    document.AddParagraph();
    document.SetText(n, lines[i]);
    document.SetAlignment(n, Alignment::Left);
    if (i == conclusion) document.SetBold(n);
    // Neither the conclusion nor the caution after it is kept with what follows, so a page may
    // break after the conclusion.
    if (i < conclusion) document.SetKeepWithNext(n);
  }
  return n;
}

}  // namespace qta
