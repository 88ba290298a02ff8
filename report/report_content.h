#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qta {

struct StageView;
struct Viewer;
class Document;

// The multi-stage heading that takes the place of summary line 3 in the report.
inline constexpr char kReportMultiStageHeading[] = "多阶时效:（各阶时效时间及转速如下）";

// The component name of summary line 1: the text after the label "构件名称：", positions counted
// in GBK bytes; without the label, the text from the 10th byte on.
std::string ComponentName(std::string_view summary_line);

// The index of the completion-time line in a summary with its comparison lines.
int CompletionLineIndex(int stage_count);

// Pages Chart_Work_0 through the stages for their pictures as the report does: `picture` is called
// while each stage is on view under its own axis title (its number, speed and time), with the
// stage and its number (0 for the only stage of a one-stage record). The last stage stays on view
// with the paging texts of the report, and the axis title goes back to "Time_S（时效曲线）".
void ForEachReportStage(Viewer& viewer, const std::function<void(const StageView&, int)>& picture);

// The summary as the report writes it: lines 1 to k of Memo, the multi-stage heading in place of
// line 3 for a record of two or more stages.
std::vector<std::string> ReportSummaryLines(const Viewer& viewer);

// How many faulty lines of the record the load went without (Lines_Ignored): "记录文件中有 3 行
// 数据有误，读取时已忽略或取默认值".
std::string IgnoredLinesText(const Viewer& viewer);

// Writes the content into the document: the title, the completion time, the pictures of the
// sweep, of every stage (paging Chart_Work_0 through them) and of the re-scan, the summary lines
// as they stand in Memo, a note of the faulty lines the load went without where there were any,
// and the evaluation section when Report_Evaluation is set. A DocumentError ends it where it
// occurred.
void WriteReportContent(Viewer& viewer, Document& document, const std::string& component_name);

// The whole report into the document: the component name, the content, then the document shown;
// in the test-report form when the viewer has one (WriteTestReport). Throws DocumentError.
void WriteReport(Viewer& viewer, Document& document);

}  // namespace qta
