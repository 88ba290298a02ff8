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
inline constexpr char kValidOnlySigned[] = "报告无批准人签字或未加盖本实验室专用章无效。";
inline constexpr char kObjections[] = "对本报告有异议，应于收到报告之日起十五日内向本实验室提出。";
inline constexpr char kSealPlace[] = "（检验检测专用章）";
inline constexpr char kEndOfReport[] = "（以下空白）";
inline constexpr char kReportNumberLabel[] = "报告编号：";
inline constexpr char kNumberDeclined[] =
    "\n是否写出不带报告编号的报告？（报告编号一栏留空，由实验室另行编号）";

// The process as the record states it, in the statutory units (r/min, m/s² with g beside, min),
// one row per quantity with its speed, acceleration and time under a header row: the sweep range,
// the resonance before, every stage (its acceleration the mean of its aging curve's last 20 % of
// time, where the curve has the points for it), the resonance after and its change.
Table ProcessTable(const Viewer& viewer);

// Writes the report in the test-report form into the document, issued on `issued` with the
// number given (empty: none): on every page a header with the lab's logo, name, address and
// telephone and the number, and a footer with the page's number; the title; the numbered tables
// of the report's fields (the customer with address and contact, the workpiece and its condition,
// the test method, the record's file, the date of issue and a place for the lab's seal) and of
// the process parameters, with a note on the units and, with the evaluation, on the resonances
// where the record states others than its curves show; the pictures of the sweep, of every stage
// (paging Chart_Work_0 through them as the report does) and of the re-scan, each numbered with
// its caption; the summary lines as they stand in Memo; how many faulty lines of the record the
// load went without; the evaluation when Report_Evaluation is set; the lab's conclusion; the
// faulty lines in an annex table; and, kept together on one page, the statements, the signature
// block with a place for the seal and the mark of the end. Headings form the outline. A
// DocumentError ends it where it occurred.
void WriteTestReportContent(Viewer& viewer, Document& document, const ReportForm& form,
                            const std::string& number, const std::tm& issued);

// The report in the viewer's test-report form into the document: a report number taken from the
// lab's counter (where none can be taken, the operator is asked whether to write the report
// without one), the content issued today, then the document shown. Throws DocumentError, NotWritten
// when the operator wanted no report without a number.
void WriteTestReport(Viewer& viewer, Document& document);

}  // namespace qta
