#pragma once

#include <ctime>
#include <string>

namespace qta {

struct Viewer;
class Document;
struct ReportForm;
struct Table;

// The test-report form's fixed texts.
inline constexpr char kTestReportTitle[] = "振动时效检测报告";
inline constexpr char kTestMethod[] = "JB/T 5926-2005《振动时效效果 评定方法》";
inline constexpr char kOnlyItemTested[] = "本报告结果仅对所检工件有效。";
inline constexpr char kNoPartialCopy[] = "未经本实验室书面批准，不得部分复制本报告。";
inline constexpr char kEndOfReport[] = "（以下空白）";
inline constexpr char kReportNumberLabel[] = "报告编号：";
inline constexpr char kNumberDeclined[] =
    "\n是否写出不带报告编号的报告？（报告编号一栏留空，由实验室另行编号）";

// The process as the record states it, one row per quantity with its speed, acceleration and
// time: the sweep range, the resonance before, every stage, the resonance after and its change.
Table ProcessTable(const Viewer& viewer);

// Writes the report in the test-report form into the document, issued on `issued` with the
// number given (empty: none): on every page a header with the lab's logo, name, contact line and
// the number, and a footer with the page's number; the title; a table of the report's fields with
// the test method, the record's file and the date of issue; a table of the process parameters
// (sweep range, resonances before and after, every stage's speed and time, the resonance's
// change); the pictures of the sweep, of every stage (paging Chart_Work_0 through them as the
// report does) and of the re-scan, each numbered with its caption; the summary lines as they
// stand in Memo; the evaluation when Report_Evaluation is set; the statement that the results
// relate only to the workpiece tested; the signature block; and the mark of the end. Headings
// form the outline. A DocumentError ends it where it occurred.
void WriteTestReportContent(Viewer& viewer, Document& document, const ReportForm& form,
                            const std::string& number, const std::tm& issued);

// The report in the viewer's test-report form into the document: a report number taken from the
// lab's counter (where none can be taken, the operator is asked whether to write the report
// without one), the content issued today, then the document shown. Throws DocumentError, NotWritten
// when the operator wanted no report without a number.
void WriteTestReport(Viewer& viewer, Document& document);

}  // namespace qta
