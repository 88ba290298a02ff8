#pragma once

namespace qta {

struct Chart;
struct Viewer;

// The check box of a zoomed chart's save dialog that keeps the picture as zoomed.
inline constexpr char kPictureAsZoomed[] = "按当前缩放";

// 保存图片…: the chart's picture at its size on screen as a PNG file, chosen in the save dialog,
// at home; a zoomed chart's dialog offers kPictureAsZoomed for the view on screen.
void SaveChartPicture(Viewer& viewer, const Chart& chart);

// 导出数据…: the curve on the chart as a CSV file, chosen in the save dialog.
void ExportChartData(Viewer& viewer, const Chart& chart);

}  // namespace qta
