#pragma once

#include <filesystem>

#include "output/output_file.h"
#include "report/report_run.h"

namespace qta {

inline constexpr char kCloseEarlierReport[] = "请关闭或保存已打开的Word文档！ ";
inline constexpr char kDocxFilter[] = "Word 文档(*.docx)|*.docx";

struct Viewer;

// The report command (click on Button2): when all three curves hold more than 3 points and no
// earlier report is still open, writes the report of the loaded record as a new document in the
// report folder and opens it with the desktop's word processor; where none opens it, the message
// offers `offer` when given. Returns whether the report was written.
bool Button2Click(Viewer& viewer, ReportOffer offer = nullptr);
// The same with the reports going into `folder`.
bool Button2Click(Viewer& viewer, const std::filesystem::path& folder, ReportOffer offer = nullptr);

// 另存为 Word 文档…: as 保存为 PDF…, the same report as a .docx document at the path chosen in
// the save dialog, which is not opened; where it went is told. Returns whether it was written.
bool SaveReportAsDocx(Viewer& viewer);

// The report as a .docx document at `path`, written as `rule` says; told and returned as the
// run with a document is.
bool WriteReportFile(Viewer& viewer, const std::filesystem::path& path, const WriteRule& rule,
                     ReportOffer offer = nullptr);

}  // namespace qta
