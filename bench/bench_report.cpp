#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/render/chart_renderer.h"
#include "chart/render/png_encoder.h"
#include "record/open_command.h"
#include "report/docx/word_report.h"
#include "report/page_geometry.h"
#include "tests/support/gui_app.h"
#include "viewer/shell.h"
#include "viewer/viewer.h"

namespace {

// The desktop for a report run without one: pictures are the renderer's, nothing is opened.
class BenchShell : public qta::Shell {
 public:
  std::optional<std::string> ShowOpenDialog(const std::string&) override { return std::nullopt; }
  void ShowMessage(const std::string& text, const std::string&) override {
    messages.push_back(text);
  }
  std::optional<std::string> ShowSaveDialog(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool Ask(const std::string&, const std::string&) override { return false; }
  void FillWorkArea() override {}
  bool OpenWithDesktop(const std::string&) override { return true; }
  std::string ChartPicture(const qta::Chart& chart, int scale) override {
    return qta::ChartPng(chart, scale);
  }
  void SetBusyCursor(bool) override {}
  void CloseWindow() override {}

  std::vector<std::string> messages;
};

// The example loaded once, its charts at the pane sizes of a window filling 1280 x 720.
qta::Viewer& LoadedExample() {
  qta::test::EnsureGuiApplication();
  static BenchShell shell;
  static qta::Viewer viewer(shell);
  static const bool loaded = [] {
    qta::OpenRecordFile(viewer, QTA_SAMPLES "/example.QTA");
    for (qta::Chart* chart : {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
      chart->width = 626;
      chart->height = 317;
    }
    return shell.messages.empty();
  }();
  if (!loaded) throw std::runtime_error("the example did not load");
  return viewer;
}

// The whole report of the example written to a .docx file. Target: under 300 ms.
void BM_ReportOfExampleToDocx(benchmark::State& state) {
  qta::Viewer& viewer = LoadedExample();
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "qta-bench-report.docx";
  for (auto _ : state) {
    if (!qta::WriteReportFile(viewer, path, qta::WhenTaken::Replace))
      state.SkipWithError("report not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReportOfExampleToDocx)->Unit(benchmark::kMillisecond);

// Its peer: the four chart pictures alone (sweep, two stages, re-scan), at the scale the .docx
// draws them.
void BM_ReportPicturesOnly(benchmark::State& state) {
  qta::Viewer& viewer = LoadedExample();
  for (auto _ : state) {
    for (const qta::Chart* chart :
         {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
      benchmark::DoNotOptimize(
          qta::ChartPng(*chart, qta::PictureScale(qta::ChartPixelSize(*chart))));
    }
  }
}
BENCHMARK(BM_ReportPicturesOnly)->Unit(benchmark::kMillisecond);

// The same four pictures drawn, and their PNG encoding alone.
std::vector<QImage> ReportImages() {
  qta::Viewer& viewer = LoadedExample();
  std::vector<QImage> images;
  for (const qta::Chart* chart :
       {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
    images.push_back(qta::ChartImage(*chart, qta::PictureScale(qta::ChartPixelSize(*chart))));
  }
  return images;
}

void BM_ReportPicturesDrawn(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReportImages());
}
BENCHMARK(BM_ReportPicturesDrawn)->Unit(benchmark::kMillisecond);

void BM_ReportPicturesEncoded(benchmark::State& state) {
  const std::vector<QImage> images = ReportImages();
  for (auto _ : state) {
    for (const QImage& image : images) benchmark::DoNotOptimize(qta::EncodePng(image));
  }
}
BENCHMARK(BM_ReportPicturesEncoded)->Unit(benchmark::kMillisecond);

}  // namespace
