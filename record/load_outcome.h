#pragma once

#include <optional>

#include "record/load_failure.h"
#include "record/summary.h"

namespace qta {

// How a load ended: with the record on view and what its summary section holds, or with the
// failure the operator was told of.
struct LoadOutcome {
  std::optional<LoadFailure> failure;
  RecordSummary summary;

  bool Loaded() const { return !failure; }
};

}  // namespace qta
