#pragma once

#include "app/cli/json_writer.h"
#include "app/cli/load_record.h"
#include "evaluation/evaluation.h"

namespace qta::cli {

// The evaluation of a loaded record as one JSON object: the outcome, the measures of both sweeps
// and every stage, the items a-f (null where not measured), whether the aging achieved its
// effect, and what could not be measured with the reason.
void WriteEvaluation(JsonWriter& json, const LoadedRecord& record, const Evaluation& e);

}  // namespace qta::cli
