// The benchmarks' program: one QApplication for all of them, made before any runs, so that the
// window's benchmark has its widgets whichever benchmark comes first (the drawing ones only need
// the GUI part of it).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "chart/render/face_set.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qta::PrepareFaceSet();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
