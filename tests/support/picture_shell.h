#pragma once

#include <string>

#include "chart/chart.h"
#include "fake_shell.h"
#include "test_png.h"

namespace qta::test {

// The fake desktop with white PNG pictures of the charts' sizes times the scale asked for.
class PictureShell : public FakeShell {
 public:
  std::string ChartPicture(const Chart& chart, int scale) override {
    return TestPng(chart.width * scale, chart.height * scale);
  }
};

}  // namespace qta::test
