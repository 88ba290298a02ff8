#pragma once

namespace qta {

struct Chart;
struct Viewer;

// 保存图片…: the chart's picture at its size on screen as a PNG file, chosen in the save dialog.
void SaveChartPicture(Viewer& viewer, const Chart& chart);

// 导出数据…: the curve on the chart as a CSV file, chosen in the save dialog.
void ExportChartData(Viewer& viewer, const Chart& chart);

}  // namespace qta
