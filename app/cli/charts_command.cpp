// qta-cli charts RECORD DIR [--size WxH]: the three charts of a loaded record, stage 1 on view,
// as PNG pictures drawn by the window's renderer.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/size_option.h"
#include "chart/render/chart_renderer.h"
#include "report/output_file.h"

namespace qta::cli {

int RunCharts(const std::vector<std::string>& args) {
  ChartSize size{640, 400};
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size") {
      const std::optional<ChartSize> given =
          i + 1 < args.size() ? ParseChartSize(args[++i]) : std::nullopt;
      if (!given) {
        std::fputs("qta-cli charts: --size takes WxH, each from 1 to 10000\n", stderr);
        return 2;
      }
      size = *given;
    } else {
      places.push_back(args[i]);
    }
  }
  if (places.size() != 2) {
    std::fputs("usage: qta-cli charts RECORD DIR [--size WxH]\n", stderr);
    return 2;
  }

  OffscreenGui gui;
  LoadedRecord record(places[0]);
  if (!record.Loaded()) return 1;

  const std::filesystem::path dir = places[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  Viewer& viewer = record.viewer();
  int status = 0;
  for (Chart* chart : {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
    chart->width = size.width;
    chart->height = size.height;
    const std::filesystem::path file = dir / (chart->name + ".png");
    const std::string png = ChartPng(*chart);
    if (png.empty()) {
      std::fprintf(stderr, "qta-cli charts: cannot draw %s\n", file.string().c_str());
      status = 1;
      continue;
    }
    if (const std::optional<std::string> failure = WriteFileAtomically(file, png)) {
      std::fprintf(stderr, "qta-cli charts: cannot write %s: %s\n", file.c_str(), failure->c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace qta::cli
