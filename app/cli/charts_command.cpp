// qta-cli charts RECORD DIR [--size WxH]: the three charts of a loaded record, stage 1 on view,
// as PNG pictures drawn by the window's renderer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "display/render/chart_renderer.h"

namespace qta::cli {
namespace {

constexpr int kMaxSide = 10000;

struct Size {
  int width = 640;
  int height = 400;
};

std::optional<int> SideOf(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxSide) return std::nullopt;
  return value;
}

// "WxH" with both sides from 1 to 10000 pixels.
std::optional<Size> SizeOf(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const std::optional<int> width = SideOf(text.substr(0, x));
  const std::optional<int> height = SideOf(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !bytes.empty() && out.good();
}

}  // namespace

int RunCharts(const std::vector<std::string>& args) {
  Size size;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size") {
      const std::optional<Size> given = i + 1 < args.size() ? SizeOf(args[++i]) : std::nullopt;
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
    if (!WriteFile(file, ChartPng(*chart))) {
      std::fprintf(stderr, "qta-cli charts: cannot write %s\n", file.string().c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace qta::cli
