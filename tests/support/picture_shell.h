#pragma once

#include <string>

#include "chart/chart.h"
#include "fake_shell.h"
#include "test_png.h"

namespace qta::test {

// The fake desktop with white PNG pictures of the charts' sizes.
class PictureShell : public FakeShell {
 public:
  std::string ChartPicture(const Chart& chart) override {
    return TestPng(chart.width, chart.height);
  }
};

}  // namespace qta::test
