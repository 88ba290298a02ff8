#include "report/evaluation_section.h"

#include <string>
#include <vector>

#include "evaluation/comparison_chart.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluation_text.h"
#include "report/document.h"
#include "viewer/viewer.h"

namespace qta {

int WriteEvaluationSection(const Viewer& viewer, Document& document, int last,
                           const std::string& picture_caption) {
  const Evaluation evaluation = EvaluateRecord(viewer);
  int n = last + 1;
  document.AddParagraph();
  document.SetFontSize(n, 14);
  document.SetText(n, kEvaluationTitle);

  ++n;
  document.AddParagraph();
  document.SetText(n, "    ");
  const ComparisonChart comparison(viewer, evaluation);
  document.PasteAtLastSentence(viewer.shell.ChartPicture(comparison.chart));
  if (!picture_caption.empty()) {
    document.SetKeepWithNext(n);
    ++n;
    document.AddParagraph();
    document.SetText(n, picture_caption);
    document.SetStyle(n, ParagraphStyle::Caption);
  }

  std::vector<std::string> lines;
  for (const ItemRow& row : ItemRows(evaluation)) lines.push_back(ItemLine(row));
  lines.push_back(ConclusionText(evaluation));
  lines.push_back(kEvaluationCaution);
  for (const std::string& line : lines) {
    ++n;
    document.AddParagraph();
    document.SetText(n, line);
    document.SetAlignment(n, Alignment::Left);
  }
  return n;
}

}  // namespace qta
