#pragma once

#include "app/cli/json_writer.h"
#include "app/cli/load_record.h"

namespace qta::cli {

// The viewer after a load as one JSON object: the outcome, the texts, the stage table and its
// values, the charts with their series, the stage and paging labels and the timer.
void WriteDump(JsonWriter& json, const LoadedRecord& record);

}  // namespace qta::cli
