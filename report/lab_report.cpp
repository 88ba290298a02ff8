/*
 * Builds the lab's test report in any Document: the frame with logo, lab and report number, the
 * title, the information and process tables, the curves with numbered captions, the summary, the
 * optional evaluation section, the conclusion, the appendix of faulty record lines and the closing
 * statements with signatures. WriteTestReportContent writes all of it in order through a running
 * paragraph counter, numbering tables and figures as it goes. WriteTestReport first takes a report
 * number from the lab's counter, or reuses the one kept from the last report. It then writes and
 * shows the document, and gives a new number back when the document was not written.
 */
#include "report/lab_report.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_view.h"
#include "display/stage_view.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluation_text.h"
#include "evaluation/resolution.h"
#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "lab/report_number.h"
#include "numbers/numbers.h"
#include "output/clock.h"
#include "report/document.h"
#include "report/evaluation_section.h"
#include "report/report_content.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kNone[] = "—";
constexpr char kPictureSpacer[] = "    ";
constexpr double kSealHeight = 40;  // points: room for the seal, which covers the rows above too
constexpr char kUnitsNote[] =
    "注：时效阶段的加速度为该阶时效曲线最后20%时间内各点的平均值；加速度括号内为仪器所用的 g，"
    "1 g = 9.806 65 m/s²。";

std::string DateText(const std::tm& date) {
  char text[32];
  // strftime returns 0 when the text does not fit, which yields an empty date.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &date));
}

// A member with no field definition gets an empty label.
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
  // An empty figure shows a dash, so no cell of the process table stays blank.
  return {text.empty() ? kNone : text, 1, false, Alignment::Centred};
}

// The fields, the method, the record, the date of issue and the place of the seal, two to a row
// where they are short.
Table FieldsTable(const Viewer& v, const ReportFields& f, const std::tm& issued) {
  const auto pair = [&](std::string ReportFields::*left, std::string ReportFields::*right) {
    // Two short fields share a row: label, value, label, value in the four columns.
    return TableRow{{LabelCell(LabelOf(left)), ValueCell(f.*left), LabelCell(LabelOf(right)),
                     ValueCell(f.*right)}};
  };
  const auto whole = [](const std::string& label, const std::string& value) {
    // A long value spans the three columns after its label.
    return TableRow{{LabelCell(label), ValueCell(value, 3)}};
  };
  const auto field = [&](std::string ReportFields::*member) {
    return whole(LabelOf(member), f.*member);
  };
  // Only the record's file name is shown, not its folder.
  const std::string record = PathText(NativePath(v.File_Name).filename().string());
  return {{9, 11, 9, 11},
          {field(&ReportFields::customer), field(&ReportFields::customer_address),
           field(&ReportFields::customer_contact),
           pair(&ReportFields::workpiece_name, &ReportFields::workpiece_number),
           pair(&ReportFields::material, &ReportFields::weight),
           field(&ReportFields::sample_condition), field(&ReportFields::equipment),
           field(&ReportFields::location), whole("检测依据", kTestMethod),
           whole("记录文件", record), pair(&ReportFields::test_date, &ReportFields::inspector),
           TableRow{{LabelCell("签发日期"), ValueCell(DateText(issued)),
                     LabelCell("检验检测专用章"), ValueCell("")},
                    kSealHeight}},
          true};
}

// A change as its direction and size ("右移 10"); none for no change.
std::string Signed(const std::optional<double>& value, const char* rise, const char* fall,
                   const std::function<std::string(double)>& text) {
  // Zero is shown without a direction: with "右移" and "左移", -10 gives "左移 10", 0 only the text of
  // 0, and no value a dash.
  if (!value) return kNone;
  if (*value == 0) return text(0);
  return std::string(*value > 0 ? rise : fall) + " " + text(std::fabs(*value));
}

// An acceleration in m/s² with the instrument's g beside as `g_text` gives it: "40.2（4.1 g）".
std::string AccelerationText(double g, const std::string& g_text) {
  return MetricAccelerationText(g) + "（" + g_text + " g）";
}

// The g beside is the record's own value as RealText gives it, while the stages' end g is given at
// kAccelerationResolution.
std::string RecordAcceleration(double g) { return AccelerationText(g, RealText(g)); }

std::string ResonanceAcceleration(const SummaryResonance& resonance) {
  // Where the record gives no number for the acceleration, its text is shown as it stands.
  return resonance.g ? RecordAcceleration(*resonance.g) : resonance.g_text;
}

}  // namespace

Table ProcessTable(const Viewer& v) {
  const RecordSummary& s = v.Summary;
  const auto row = [](const std::string& what, const std::string& rpm, const std::string& g,
                      const std::string& minutes) {
    return TableRow{{LabelCell(what), FigureCell(rpm), FigureCell(g), FigureCell(minutes)}};
  };
  Table table{{3, 2, 3, 2}, {}, true, 1};
  table.rows.push_back(row("项目", "转速（r/min）", "加速度（m/s²）", "时间（min）"));
  // The first row is the header: all its cells are marked as labels.
  for (TableCell& heading : table.rows.back().cells) heading.label = true;
  table.rows.push_back(row("扫频范围", s.sweep_from + " 至 " + s.sweep_to, "", ""));
  table.rows.push_back(row("时效前谐振点", s.before.rpm_text, ResonanceAcceleration(s.before), ""));
  const int stages = StagesOfLoad(v);
  const Evaluation evaluation = EvaluateRecord(v);
  for (int k = 0; k < stages; ++k) {
    const StageView stage = ViewOfStage(v, k);
    // A single stage is just "时效"; with several, the second is "第2阶时效".
    const std::string name = stages == 1 ? "时效" : "第" + IntText(k + 1) + "阶时效";
    // A stage the evaluation has no figures for gets no acceleration, and so a dash.
    const std::optional<StageFigures>& figures =
        static_cast<std::size_t>(k) < evaluation.stages.size()
            ? evaluation.stages[static_cast<std::size_t>(k)].figures
            : std::nullopt;
    const std::string acceleration =
        figures ? AccelerationText(figures->end_g,
                                   ResolvedText(kAccelerationResolution, figures->end_g))
                : "";
    table.rows.push_back(row(name, RealText(stage.speed), acceleration, RealText(stage.time)));
  }
  table.rows.push_back(row("时效后谐振点", s.after.rpm_text, ResonanceAcceleration(s.after), ""));
  // Right and left for the speed's shift, higher and lower for the acceleration's change.
  table.rows.push_back(row("时效前后谐振点变化", Signed(s.shift_rpm, "右移", "左移", RealText),
                           Signed(s.acceleration_change_g, "升高", "降低", RecordAcceleration),
                           ""));
  return table;
}

namespace {

// The resonances the record states where they differ from the peaks of its curves, which the
// evaluation judges: "时效后谐振点记录值 2210 r/min、37.3 m/s²（3.80 g），曲线峰值 2200 r/min、
// 37.3 m/s²（3.80 g）"; empty where they agree.
std::string StatedResonances(const Viewer& v) {
  const Evaluation evaluation = EvaluateRecord(v);
  const auto point = [](double rpm, double g) {
    // Both sides are compared as statutory text, so a difference below the shown resolution counts
    // as none.
    return SpeedText(rpm, Units::Statutory) + "、" + AccelerationText(g, Units::Statutory);
  };
  std::string notes;
  const auto side = [&](const char* name, const SummaryResonance& stated,
                        const std::optional<SweepMeasure>& curve) {
    // A side is left out when the record lacks its speed or acceleration, or the evaluation found
    // no peak on that curve.
    if (!stated.rpm || !stated.g || !curve) return;
    const std::string record = point(*stated.rpm, *stated.g);
    const std::string peak = point(curve->resonance_rpm, curve->peak_g);
    if (record == peak) return;
    // The notes for before and after are joined with "；".
    notes +=
        (notes.empty() ? "" : "；") + std::string(name) + "记录值 " + record + "，曲线峰值 " + peak;
  };
  side("时效前谐振点", v.Summary.before, evaluation.before);
  side("时效后谐振点", v.Summary.after, evaluation.after);
  return notes;
}

Table SignatureTable() {
  const auto cell = [](const char* text) { return TableCell{text, 1, false, Alignment::Left}; };
  const char* date = "日期：　　年　　月　　日";
  // Three equal columns: a row of 36 points for the signatures, a row of dates, and a row of the
  // seal's height with its place at the right across all three.
  return {{1, 1, 1},
          {TableRow{{cell("检测："), cell("审核："), cell("批准：")}, 36},
           TableRow{{cell(date), cell(date), cell(date)}, 0},
           TableRow{{TableCell{kSealPlace, 3, false, Alignment::Right}}, kSealHeight}},
          false};
}

// The faulty lines the load went without, by their line numbers and notes, under a header row.
Table IgnoredLinesTable(const Viewer& v) {
  Table table{{1, 2, 9}, {}, true, 1};
  // The note column's heading is left-aligned like its values.
  table.rows.push_back({{LabelCell("序号"), LabelCell("行号"),
                         TableCell{"查看器的提示", 1, true, Alignment::Left}}});
  for (std::size_t i = 0; i < v.Lines_Ignored_First.size(); ++i) {
    const IgnoredLine& line = v.Lines_Ignored_First[i];
    // Rows are numbered from 1; the line numbers are given as stored.
    table.rows.push_back({{FigureCell(IntText(static_cast<std::int64_t>(i + 1))),
                           FigureCell(IntText(line.line)), ValueCell(line.note)}});
  }
  return table;
}

std::string StageCaption(const StageView& stage, int number) {
  const std::string which = number == 0 ? "时效曲线" : "第" + IntText(number) + "阶时效曲线";
  return which + "（" + RealText(stage.speed) + " r/min，" + RealText(stage.time) + " min）";
}

// The lines of a text that may hold line breaks, the empty ones left out.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // find returns npos for the last line, which min turns into the text's end.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Empty lines are skipped: "a\n\nb\n" gives "a" and "b".
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void WriteTestReportContent(Viewer& v, Document& document, const ReportForm& form,
                            const std::string& number, const std::tm& issued) {
  // n is the number of the last paragraph written; each setter below addresses it.
  int n = 0;
  const auto write = [&](const std::string& text, ParagraphStyle style) {
    document.AddParagraph();
    ++n;
    document.SetText(n, text);
    if (style != ParagraphStyle::Normal) document.SetStyle(n, style);
  };
  int table_number = 0;
  // A numbered caption above the table, kept with its first rows.
  const auto table = [&](const std::string& caption, const Table& content) {
    write(caption, ParagraphStyle::Caption);
    document.SetKeepWithNext(n);
    document.AddTable(content);
    // n is advanced past the table as past a paragraph, so the numbers given to later setters
    // count it.
    ++n;
  };
  int figure = 0;
  const auto picture = [&](const Chart& chart, const std::string& caption) {
    // The spacer paragraph exists for PasteAtLastSentence to put the chart in.
    write(kPictureSpacer, ParagraphStyle::Normal);
    // Each chart as it stands at home, whatever the operator zoomed into.
    document.PasteAtLastSentence(*ChartAtHome(chart));
    document.SetAlignment(n, Alignment::Centred);
    document.SetKeepWithNext(n);
    // Figure numbers run on into the evaluation section, whose comparison chart takes the next
    // number.
    write("图" + IntText(++figure) + " " + caption, ParagraphStyle::Caption);
  };

  document.SetPageFrame(
      {form.logo_png, {}, form.lab.lab_name, ContactLines(form.lab), kReportNumberLabel + number});
  write(kTestReportTitle, ParagraphStyle::Title);
  table("表" + IntText(++table_number) + " 检测信息", FieldsTable(v, form.fields, issued));
  table("表" + IntText(++table_number) + " 时效工艺参数", ProcessTable(v));
  write(kUnitsNote, ParagraphStyle::Normal);
  if (v.Report_Evaluation) {
    if (const std::string stated = StatedResonances(v); !stated.empty()) {
      // Only with the evaluation: the note says the evaluation judged the curves' peaks where
      // these differ from the stated resonances.
      write("注：时效效果评定按图中曲线的峰值，与记录文件所记的谐振点不同：" + stated + "。",
            ParagraphStyle::Normal);
    }
  }

  write("检测结果", ParagraphStyle::Heading1);
  write("检测曲线", ParagraphStyle::Heading2);
  picture(v.Chart_Scan, "时效前扫频曲线");
  ForEachReportStage(v, [&](const StageView& stage, int stage_number) {
    picture(v.Chart_Work_0, StageCaption(stage, stage_number));
  });
  picture(v.Chart_Check, "时效后扫频曲线");
  write("时效小结", ParagraphStyle::Heading2);
  for (const std::string& line : ReportSummaryLines(v)) write(line, ParagraphStyle::Normal);
  // With faulty lines, the summary points to appendix table 1, which is written further down under
  // the same condition.
  write(v.Lines_Ignored == 0 ? std::string("记录文件中没有有误的行。")
                             : IgnoredLinesText(v) + "，见附表1。",
        ParagraphStyle::Normal);
  if (v.Report_Evaluation) {
    // The section's first paragraph, its heading, is restyled as a second-level heading after the
    // section is written.
    const int heading = n + 1;
    n = WriteEvaluationSection(
        v, document, n,
        {Units::Statutory, "图" + IntText(++figure) + " 时效前后扫频曲线对比", true});
    document.SetStyle(heading, ParagraphStyle::Heading2);
  }

  write("检测结论", ParagraphStyle::Heading1);
  const std::vector<std::string> conclusion = LinesOf(form.fields.conclusion);
  // An empty conclusion still gets a paragraph, a dash.
  if (conclusion.empty()) write(kNone, ParagraphStyle::Normal);
  for (const std::string& line : conclusion) write(line, ParagraphStyle::Normal);

  if (v.Lines_Ignored > 0) {
    write("附表", ParagraphStyle::Heading1);
    table("附表1 记录文件中有误的行（行号从0起）", IgnoredLinesTable(v));
    // The table lists only the faulty lines the load kept; the count of those left out follows.
    const std::int64_t unlisted =
        v.Lines_Ignored - static_cast<std::int64_t>(v.Lines_Ignored_First.size());
    if (unlisted > 0) write("另有 " + IntText(unlisted) + " 行未列出。", ParagraphStyle::Normal);
  }

  // The statements, the signatures and the end stay together on the last page.
  const auto kept = [&](const std::string& text, ParagraphStyle style) {
    write(text, style);
    document.SetKeepWithNext(n);
  };
  kept("声明", ParagraphStyle::Heading1);
  for (const char* statement : {kOnlyItemTested, kNoPartialCopy, kValidOnlySigned, kObjections}) {
    kept(statement, ParagraphStyle::Normal);
  }
  // The empty paragraph before the signatures is kept too, and the table is kept with the end
  // line, so the chain runs from 声明 to the end line.
  kept("", ParagraphStyle::Normal);
  document.AddTable(SignatureTable());
  ++n;
  document.SetKeepWithNext(n);
  write(kEndOfReport, ParagraphStyle::Normal);
  document.SetAlignment(n, Alignment::Centred);
}

void WriteTestReport(Viewer& v, Document& document) {
  ReportForm& form = *v.Report_Form;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::tm today = LocalCalendarTime(now);
  // std::exchange reads the flag and clears it, so a kept number serves one more report only.
  if (std::exchange(form.number_kept, false)) {
    // The same report again in another format: it takes the number spent on the one written.
    WriteTestReportContent(v, document, form, form.number, today);
    // No number is taken or given back on this path.
    document.Show();
    return;
  }
  const TakenNumber taken = TakeReportNumber(NativePath(form.lab.counter_path),
                                             form.lab.number_pattern, today, form.lab.pc_code);
  // An empty number means the counter failed; the operator may go on without a number or refuse,
  // and refusing ends with a NotWritten error naming no path.
  if (taken.number.empty() &&
      !v.shell.Ask("报告编号无法分配：" + taken.failure + kNumberDeclined, kMessageCaption)) {
    throw DocumentError(DocumentError::Kind::NotWritten, "", "未分配报告编号：" + taken.failure);
  }
  // Kept in the form, from which a repeat in another format takes it.
  form.number = taken.number;
  // A number is spent only on a report that was written: one that was not gives it back.
  const auto give_back = [&](const std::string& reason) {
    // Any text ReturnReportNumber gives is appended to the reason after "；"; none appends nothing.
    const std::optional<std::string> kept = ReturnReportNumber(taken, reason);
    return kept ? "；" + *kept : std::string();
  };
  try {
    WriteTestReportContent(v, document, form, taken.number, today);
    document.Show();
  } catch (DocumentError& error) {
    // Only NotWritten gives the number back: after NotOpened the file exists and the number stays
    // spent.
    if (error.kind == DocumentError::Kind::NotWritten) error.reason += give_back(error.reason);
    throw;
  } catch (const std::exception& error) {
    const std::string returned = give_back(error.what());
    // Where giving back adds no text, the original exception goes on unchanged; otherwise it
    // becomes a NotWritten error carrying both texts.
    if (returned.empty()) throw;
    throw DocumentError(DocumentError::Kind::NotWritten, "", error.what() + returned);
  }
}

}  // namespace qta
