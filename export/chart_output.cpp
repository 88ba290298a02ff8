/*
 * Both commands ask for a path in the save dialog and stop without one, then hand the bytes to
 * SaveOutput. The picture command can also stop on an empty picture, after telling the operator
 * which path was not written.
 */
#include "export/chart_output.h"

#include <filesystem>
#include <optional>
#include <string>

#include "chart/chart_view.h"
#include "export/curve_export.h"
#include "report/output_names.h"
#include "report/save_output.h"
#include "viewer/viewer.h"

namespace qta {

void SaveChartPicture(Viewer& v, const Chart& chart) {
  constexpr char kFilter[] = "PNG 图片(*.png)|*.png";
  const std::string name = ChartFileName(v, chart, ".png");
  // A zoomed chart is saved at home unless the operator asks for the view on screen.
  SaveDialogOption as_zoomed{kPictureAsZoomed, false};
  const std::optional<std::filesystem::path> path =
      IsZoomed(chart) ? ChooseOutputPath(v, kFilter, name, as_zoomed)
                      : ChooseOutputPath(v, kFilter, name);
  if (!path) return;
  const std::string picture =
      v.shell.ChartPicture(as_zoomed.checked ? chart : *ChartAtHome(chart), 1);
  // An empty picture means nothing could be drawn; the message names the chosen path and no file
  // is written.
  if (picture.empty()) {
    v.shell.ShowMessage(kFileNotWritten + path->string() + "（图片无法生成）", kMessageCaption);
    return;
  }
  SaveOutput(v, *path, picture);
}

void ExportChartData(Viewer& v, const Chart& chart) {
  const std::optional<std::filesystem::path> path =
      ChooseOutputPath(v, "CSV 文件(*.csv)|*.csv", ChartFileName(v, chart, ".csv"));
  if (path) SaveOutput(v, *path, ChartCurveCsv(v, chart));
}

}  // namespace qta
