#pragma once

#include <string>

namespace qta {

struct Viewer;
class Document;

// The section that ends the report when the operator asked for the evaluation: the heading
// "时效效果评定" at font size 14, the picture of the comparison chart, one left-aligned paragraph
// per item with its measured values, the conclusion and the caution. `last` is the number of the
// last paragraph written so far; returns that of the last paragraph the section wrote. With a
// `picture_caption`, the picture is kept with that caption under it.
int WriteEvaluationSection(const Viewer& viewer, Document& document, int last,
                           const std::string& picture_caption = {});

}  // namespace qta
