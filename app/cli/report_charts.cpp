#include "app/cli/report_charts.h"

#include <utility>

#include "app/form/layout.h"
#include "viewer/viewer.h"

namespace qta::cli {
namespace {

// The window filling a work area of 1280 x 720 pixels: its client area is the work area less the
// standard frame (the designed outer size less the start client size), laid out by the creation
// rule, which halves the panes of that client area.
FormGeometry FilledWindow() {
  constexpr int kWorkAreaWidth = 1280;
  constexpr int kWorkAreaHeight = 720;
  constexpr int kDesignedOuterWidth = 686;
  constexpr int kDesignedOuterHeight = 486;
  FormGeometry g;
  g.client_width = kWorkAreaWidth - (kDesignedOuterWidth - kDesignedClientWidth);
  g.client_height = kWorkAreaHeight - (kDesignedOuterHeight - kDesignedClientHeight);
  CreatePanes(g);
  return g;
}

}  // namespace

void SetReportChartSizes(Viewer& v, const std::optional<ChartSize>& size) {
  const FormGeometry window = FilledWindow();
  const std::pair<Chart*, Box> charts[] = {{&v.Chart_Scan, window.Chart_Scan},
                                           {&v.Chart_Work_0, window.Chart_Work_0},
                                           {&v.Chart_Check, window.Chart_Check}};
  for (const auto& [chart, pane] : charts) {
    chart->width = size ? size->width : pane.width;
    chart->height = size ? size->height : pane.height;
  }
}

}  // namespace qta::cli
