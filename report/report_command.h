#pragma once

#include <filesystem>
#include <string>

#include "report/atomic_file.h"

namespace qta {

struct Viewer;

inline constexpr char kCloseEarlierReport[] = "请关闭或保存已打开的Word文档！ ";
inline constexpr char kReportNotWritten[] = "报告文件写入失败：";
inline constexpr char kReportNotOpened[] = "未找到可打开报告的文字处理程序，报告已保存在：";

// Whether Series1, Series20 and Series3 hold more than 3 points each: only then is there a
// report to write.
bool HasCurvesToReport(const Viewer& viewer);

// The report command (click on Button2): when all three curves hold more than 3 points and no
// earlier report is still open, writes the report of the loaded record as a new document in the
// report folder and opens it with the desktop's word processor.
void Button2Click(Viewer& viewer);
// The same with the reports going into `folder`.
void Button2Click(Viewer& viewer, const std::filesystem::path& folder);

// The report from the hourglass on, written to `path` (its folder created when missing; where a
// file is there, as `when_taken` says) and handed to the desktop. A failure is told in a message
// box that names it; the cursor is back to normal on return. Returns whether the document was
// written.
bool WriteReportFile(Viewer& viewer, const std::filesystem::path& path, WhenTaken when_taken);

}  // namespace qta
