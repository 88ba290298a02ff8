#pragma once

#include <filesystem>
#include <string>

#include "output/output_file.h"

class QPagedPaintDevice;

namespace qta {

struct Viewer;

inline constexpr char kPdfFilter[] = "PDF 文件(*.pdf)|*.pdf";
inline constexpr char kReportNotPrinted[] = "报告打印失败：";

// 保存为 PDF…: when Series1, Series20 and Series3 hold more than 3 points each, the report of
// the loaded record as a PDF file chosen in the save dialog, its name offered from the component
// name and the completion time. Where it went is told (Shell::TellSaved), and so is a failure; a
// file there is replaced only when the operator agreed, the record on view never. Returns whether
// the file was written.
bool SaveReportAsPdf(Viewer& viewer);

// The PDF offered where no program opened the .docx report just written: the same save dialog
// and report, with no second look at the curves, since the report pages the aging chart to its
// last stage, which may hold fewer points than the one on view at the click.
void OfferReportAsPdf(Viewer& viewer);

// 打印…: the report laid out as the PDF on the printer the operator chose, named `printer_name`
// in a failure, which is told. Returns whether it was printed.
bool PrintReport(Viewer& viewer, QPagedPaintDevice& printer, const std::string& printer_name);

// Whether the path's extension names a report's format: ".docx" or ".pdf", in any case. No other
// name is written as a report (a Word document named "out.png" would mislead whoever opens it).
bool HasReportExtension(const std::filesystem::path& path);

// The report written to `path` (HasReportExtension) in the format its extension names: PDF for
// ".pdf", .docx for ".docx", written as `rule` says. Told and returned as WriteReportFile does.
bool WriteReportFileOfFormat(Viewer& viewer, const std::filesystem::path& path,
                             const WriteRule& rule);

}  // namespace qta
