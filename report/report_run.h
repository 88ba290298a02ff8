#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "report/document.h"

namespace qta {

inline constexpr char kReportNotWritten[] = "报告文件写入失败：";
inline constexpr char kReportNotOpened[] = "未找到可打开报告的文字处理程序，报告已保存在：";
// After kReportNotOpened and the path, where the report took a test-report number: the number.
inline constexpr char kReportNumberTaken[] = "\n此报告已占用报告编号：";

inline constexpr char kOfferPdfQuestion[] = "\n是否另存为 PDF 文件？";

struct Viewer;

// Another way to have the report, offered when no program opens the written .docx (the report
// as a PDF file): a command run when the operator accepts.
using ReportOffer = void (*)(Viewer&);

// Whether Series1, Series20 and Series3 hold more than 3 points each: only then is there a
// report to write.
bool HasCurvesToReport(const Viewer& viewer);

// The report written into `document` with the hourglass on the report button: its content, then
// the document shown. The folder of `path` is created first where it is missing (an empty path has
// none). Returns the failure that stopped it, or nothing.
std::optional<DocumentError> RunReport(Viewer& viewer, Document& document,
                                       const std::filesystem::path& path);

// The report from the hourglass on, written into `document` for `path` (its folder created when
// missing) and handed to the desktop. A failure is told in a message box that names it (with
// `offer` as a question where the written report was not opened); the cursor is back to normal
// on return. Returns whether the document was written.
bool WriteReportFile(Viewer& viewer, Document& document, const std::filesystem::path& path,
                     ReportOffer offer = nullptr);

}  // namespace qta
