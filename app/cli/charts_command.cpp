// qta-cli charts RECORD DIR [--size WxH] [--force]: the three charts of a loaded record, stage 1
// on view, as PNG pictures drawn by the window's renderer. Existing pictures are replaced only
// with --force, the record itself never; nothing is written unless all three can be.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/output_set.h"
#include "app/cli/size_option.h"
#include "chart/render/chart_renderer.h"
#include "system/console_text.h"
#include "system/native_path.h"

namespace qta::cli {

int RunCharts(const std::vector<std::string>& args) {
  ChartSize size{640, 400};
  bool force = false;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size") {
      const std::optional<ChartSize> given =
          i + 1 < args.size() ? ParseChartSize(args[++i]) : std::nullopt;
      if (!given) {
        PrintText(stderr, "qta-cli charts: %s", kSizeRule);
        return 2;
      }
      size = *given;
    } else if (args[i] == "--force") {
      force = true;
    } else {
      places.push_back(args[i]);
    }
  }
  if (places.size() != 2) {
    WriteText(stderr, UsageOf("charts"));
    return 2;
  }

  OffscreenGui gui;
  LoadedRecord record(places[0]);
  if (!record.Loaded()) return 1;

  Viewer& viewer = record.viewer();
  Chart* const charts[] = {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Check};
  std::string pictures[std::size(charts)];
  std::vector<NamedBytes> files;
  for (std::size_t i = 0; i < std::size(charts); ++i) {
    charts[i]->width = size.width;
    charts[i]->height = size.height;
    pictures[i] = ChartPng(*charts[i]);
    if (pictures[i].empty()) {
      PrintText(stderr, "qta-cli charts: cannot draw %s; nothing written\n",
                charts[i]->name.c_str());
      return 1;
    }
    files.push_back({charts[i]->name + ".png", pictures[i]});
  }
  return WriteOutputSet("charts", NativePath(places[1]), NativePath(places[0]), files, force) ? 0
                                                                                              : 1;
}

}  // namespace qta::cli
