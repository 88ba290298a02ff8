/*
 * Builds the test report in a Document from the viewer's record and the report form.
 * WriteTestReport takes a report number from the lab's counter, unless the form kept one, and then
 * calls WriteTestReportContent. That function adds paragraphs and tables in a fixed order, and
 * counts them in `n` so that style, alignment and page-break calls can address the element just
 * added. The fields, process and signature tables are built as Table values and handed to
 * AddTable. Each chart is pasted as it stands at home and gets a numbered caption.
 */
#include "report/test_report_content.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_view.h"
#include "display/stage_view.h"
#include "record/path_text.h"
#include "report/calendar_time.h"
#include "report/document.h"
#include "report/evaluation_section.h"
#include "report/lab_settings.h"
#include "report/report_content.h"
#include "report/report_fields.h"
#include "report/report_number.h"
#include "viewer/native_path.h"
#include "viewer/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kNone[] = "—";
constexpr char kPictureSpacer[] = "    ";

std::string DateText(const std::tm& date) {
  char text[32];
  // strftime returns the number of bytes it wrote, or 0 when the text does not fit, so the string
  // holds exactly the date without its terminator; the ten-character form fits easily in 32 bytes.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &date));
}

// Finds the field's label through its member pointer in FieldDefinitions; a member with no
// definition gets an empty label.
std::string LabelOf(std::string ReportFields::*member) {
  for (const FieldDefinition& field : FieldDefinitions()) {
    if (field.member == member) return field.label;
  }
  return {};
}

TableCell LabelCell(const std::string& text) { return {text, 1, true, Alignment::Centred}; }
TableCell ValueCell(const std::string& text, int span = 1) {
  return {text, span, false, Alignment::Left};
}
TableCell FigureCell(const std::string& text) {
  // An empty figure shows as the dash kNone, so an unused cell of the process table is marked
  // rather than left blank.
  return {text.empty() ? kNone : text, 1, false, Alignment::Centred};
}

// The fields, the method, the record and the date of issue, two to a row where they are short.
Table FieldsTable(const Viewer& v, const ReportFields& f, const std::tm& issued) {
  // Two fields side by side in the four columns: label, value, label, value.
  const auto pair = [&](std::string ReportFields::*left, std::string ReportFields::*right) {
    return TableRow{{LabelCell(LabelOf(left)), ValueCell(f.*left), LabelCell(LabelOf(right)),
                     ValueCell(f.*right)}};
  };
  // A field that takes a whole row: its label, then its value spanning the other three columns.
  const auto whole = [](const std::string& label, const std::string& value) {
    return TableRow{{LabelCell(label), ValueCell(value, 3)}};
  };
  const std::string record = PathText(NativePath(v.File_Name).filename().string());
  return {{9, 11, 9, 11},
          {whole(LabelOf(&ReportFields::customer), f.customer),
           pair(&ReportFields::workpiece_name, &ReportFields::workpiece_number),
           pair(&ReportFields::material, &ReportFields::weight),
           whole(LabelOf(&ReportFields::equipment), f.equipment),
           pair(&ReportFields::location, &ReportFields::test_date),
           TableRow{{LabelCell(LabelOf(&ReportFields::inspector)), ValueCell(f.inspector),
                     LabelCell("签发日期"), ValueCell(DateText(issued))}},
           whole("检测依据", kTestMethod), whole("记录文件", record)},
          true};
}

// A change as its direction and size ("右移 10"); none for no change.
std::string Signed(const std::optional<double>& value, const char* rise, const char* fall) {
  // Zero shows as "0" with no direction. Otherwise the sign picks the word and fabs gives the
  // size, so -10 with "右移" and "左移" reads "左移 10".
  if (!value) return kNone;
  if (*value == 0) return "0";
  return std::string(*value > 0 ? rise : fall) + " " + RealText(std::fabs(*value));
}

}  // namespace

Table ProcessTable(const Viewer& v) {
  const RecordSummary& s = v.Summary;
  const auto row = [](const std::string& what, const std::string& rpm, const std::string& g,
                      const std::string& minutes) {
    return TableRow{{LabelCell(what), FigureCell(rpm), FigureCell(g), FigureCell(minutes)}};
  };
  Table table{{3, 2, 2, 2}, {}, true};
  table.rows.push_back(row("项目", "转速（rpm）", "加速度（G）", "时间（分钟）"));
  // row() builds every cell as a figure cell, so the heading row's cells are turned into labels
  // afterwards.
  for (TableCell& heading : table.rows.back().cells) heading.label = true;
  table.rows.push_back(row("扫频范围", s.sweep_from + " 至 " + s.sweep_to, "", ""));
  table.rows.push_back(row("时效前谐振点", s.before.rpm_text, s.before.g_text, ""));
  const int stages = StagesOfLoad(v);
  for (int k = 0; k < stages; ++k) {
    const StageView stage = ViewOfStage(v, k);
    // A single stage gets the plain name. With several, k counts from 0, so the names run 第1阶时效,
    // 第2阶时效 and so on.
    const std::string name = stages == 1 ? "时效" : "第" + IntText(k + 1) + "阶时效";
    table.rows.push_back(row(name, RealText(stage.speed), "", RealText(stage.time)));
  }
  table.rows.push_back(row("时效后谐振点", s.after.rpm_text, s.after.g_text, ""));
  table.rows.push_back(row("时效前后谐振点变化", Signed(s.shift_rpm, "右移", "左移"),
                           Signed(s.acceleration_change_g, "升高", "降低"), ""));
  return table;
}

namespace {

Table SignatureTable() {
  const auto cell = [](const char* text) { return TableCell{text, 1, false, Alignment::Left}; };
  const char* date = "日期：　　年　　月　　日";
  return {{1, 1, 1},
          {TableRow{{cell("检测："), cell("审核："), cell("批准：")}, 36},
           TableRow{{cell(date), cell(date), cell(date)}, 0}},
          false};
}

std::string StageCaption(const StageView& stage, int number) {
  // A number of 0 gives the plain caption; stage 2 at 3000 rpm for 10 minutes reads 第2阶时效曲线（3000
  // rpm，10 分钟）.
  const std::string which = number == 0 ? "时效曲线" : "第" + IntText(number) + "阶时效曲线";
  return which + "（" + RealText(stage.speed) + " rpm，" + RealText(stage.time) + " 分钟）";
}

}  // namespace

void WriteTestReportContent(Viewer& v, Document& document, const ReportForm& form,
                            const std::string& number, const std::tm& issued) {
  // `n` counts the elements added so far, paragraphs and tables alike. After each write it is the
  // index of the paragraph just added, counted from 1.
  int n = 0;
  const auto write = [&](const std::string& text, ParagraphStyle style) {
    document.AddParagraph();
    ++n;
    document.SetText(n, text);
    if (style != ParagraphStyle::Normal) document.SetStyle(n, style);
  };
  const auto table = [&](const Table& content) {
    document.AddTable(content);
    // A table takes an index too, so later paragraph numbers stay in step with the document.
    ++n;
  };
  int figure = 0;
  const auto picture = [&](const Chart& chart, const std::string& caption) {
    // The spacer paragraph gives the paste a sentence to land in. The picture then sits in
    // paragraph n, where it is centred and kept with the caption that follows.
    write(kPictureSpacer, ParagraphStyle::Normal);
    // Each chart as it stands at home, whatever the operator zoomed into.
    document.PasteAtLastSentence(*ChartAtHome(chart));
    document.SetAlignment(n, Alignment::Centred);
    document.SetKeepWithNext(n);
    // `figure` counts across the whole report, so the evaluation's figure continues the numbering.
    write("图" + IntText(++figure) + " " + caption, ParagraphStyle::Caption);
  };

  document.SetPageFrame(
      {form.logo_png, {}, form.lab.lab_name, ContactLine(form.lab), kReportNumberLabel + number});
  write(kTestReportTitle, ParagraphStyle::Title);
  write("检测信息", ParagraphStyle::Heading1);
  table(FieldsTable(v, form.fields, issued));
  write("时效工艺参数", ParagraphStyle::Heading1);
  table(ProcessTable(v));

  // The results begin on a page of their own, after the page of the tables.
  write("检测结果", ParagraphStyle::Heading1);
  // Here n is the 检测结果 heading, so the page breaks before that heading.
  document.SetPageBreakBefore(n);
  write("检测曲线", ParagraphStyle::Heading2);
  picture(v.Chart_Scan, "时效前扫频曲线");
  ForEachReportStage(v, [&](const StageView& stage, int stage_number) {
    picture(v.Chart_Work_0, StageCaption(stage, stage_number));
  });
  picture(v.Chart_Check, "时效后扫频曲线");
  write("时效小结", ParagraphStyle::Heading2);
  for (const std::string& line : ReportSummaryLines(v)) write(line, ParagraphStyle::Normal);
  if (v.Report_Evaluation) {
    // The section's first paragraph will have index n+1. WriteEvaluationSection returns the new
    // last index, and the remembered first index is then styled as a heading.
    const int heading = n + 1;
    n = WriteEvaluationSection(v, document, n, "图" + IntText(++figure) + " 时效前后扫频曲线对比");
    document.SetStyle(heading, ParagraphStyle::Heading2);
  }

  write("声明", ParagraphStyle::Heading1);
  write(kOnlyItemTested, ParagraphStyle::Normal);
  write(kNoPartialCopy, ParagraphStyle::Normal);
  // Empty paragraphs separate the statements from the signature block, and the block from the end
  // mark.
  write("", ParagraphStyle::Normal);
  table(SignatureTable());
  write("", ParagraphStyle::Normal);
  write(kEndOfReport, ParagraphStyle::Normal);
  document.SetAlignment(n, Alignment::Centred);
}

void WriteTestReport(Viewer& v, Document& document) {
  ReportForm& form = *v.Report_Form;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::tm today = LocalCalendarTime(now);
  // exchange reads number_kept and clears it, so a kept number serves one report only and the next
  // report takes a fresh number.
  if (!std::exchange(form.number_kept, false)) {
    const TakenNumber taken =
        TakeReportNumber(NativePath(form.lab.counter_path), form.lab.number_pattern, today);
    // An empty number means none could be taken. The operator either goes on, with form.number
    // left empty, or stops, and stopping throws NotWritten.
    if (taken.number.empty() &&
        !v.shell.Ask("报告编号无法分配：" + taken.failure + kNumberDeclined, kMessageCaption)) {
      throw DocumentError(DocumentError::Kind::NotWritten, "", "未分配报告编号：" + taken.failure);
    }
    form.number = taken.number;
  }
  WriteTestReportContent(v, document, form, form.number, today);
  document.Show();
}

}  // namespace qta
