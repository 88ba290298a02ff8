#pragma once

#include <optional>

#include "app/cli/size_option.h"

namespace qta {
struct Viewer;
}

namespace qta::cli {

// Sizes the three charts for a report written without a window: `size` when given, else each
// chart's pane in a window filling a 1280 x 720 work area.
void SetReportChartSizes(Viewer& viewer, const std::optional<ChartSize>& size);

}  // namespace qta::cli
