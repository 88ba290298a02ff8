#pragma once

#include "chart/axis.h"
#include "chart/chart.h"

namespace qta::test {

// A chart of a given size with nothing on it, for a document to take a picture of.
struct SizedChart {
  SizedChart(int width, int height) {
    chart.width = width;
    chart.height = height;
  }
  Chart chart{"Chart_Scan", Axis(0, 1, 1, "####", "x"), Axis(0, 1, 1, "####", "y")};
};

}  // namespace qta::test
