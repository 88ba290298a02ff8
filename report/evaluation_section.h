#pragma once

namespace qta {

struct Viewer;
class Document;

// The section that ends the report when the operator asked for the evaluation: the heading
// "时效效果评定" at font size 14, the picture of the comparison chart, one left-aligned paragraph
// per item with its measured values, the decision rule and the resolution of the values, the
// conclusion in bold, and the caution; each paragraph up to the conclusion kept with the next, so
// that the heading, the chart, the items and the conclusion share a page. `last` is the number of
// the last paragraph written so far; returns that of the last paragraph the section wrote.
int WriteEvaluationSection(const Viewer& viewer, Document& document, int last);

}  // namespace qta
