#pragma once

#include <string>

#include "evaluation/evaluation_text.h"

namespace qta {

struct Viewer;
class Document;

// How a report writes the evaluation: the plain report in the instrument's units with the caution
// after the conclusion; the test report in statutory units, with a caption under the chart, the
// evaluation's conclusion as its result (the lab's own conclusion follows in a section of its
// own) and no caution.
struct EvaluationSectionForm {
  Units units = Units::Instrument;
  std::string picture_caption;  // empty: none
  bool test_report = false;
};

// The section that ends the report's results when the operator asked for the evaluation: the
// heading "时效效果评定" at font size 14, the picture of the comparison chart, one left-aligned
// paragraph per item with its measured values (and beside them the resonance the record states
// where it differs from the curve's peak), the decision rule, the resolution of the values and
// what the items are judged on, the conclusion in bold, and in the plain report the caution; each
// paragraph up to the conclusion kept with the next, so that the heading, the chart, the items
// and the conclusion share a page. `last` is the number of the last paragraph written so far;
// returns that of the last paragraph the section wrote.
int WriteEvaluationSection(const Viewer& viewer, Document& document, int last,
                           const EvaluationSectionForm& form = {});

}  // namespace qta
