#include "report/report_content.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "chart/chart_view.h"
#include "display/paging.h"
#include "display/stage_view.h"
#include "numbers/numbers.h"
#include "record/record_text.h"
#include "report/document.h"
#include "report/evaluation_section.h"
#include "report/lab_report.h"
#include "system/gb18030.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kNameLabel[] = "构件名称：";
constexpr std::size_t kNameLabelBytes = 10;  // the label's length in GBK
constexpr char kWorkAxisTitle[] = "Time_S（时效曲线）";
constexpr char kPictureSpacer[] = "    ";
constexpr char kStagePictureSpacer[] = "   ";

// The bottom title of a stage picture: the stage's number (none for a one-stage record), its speed
// and its time, as the stage display reads them from the block.
std::string StageAxisTitle(const std::string& stage_number, const StageView& stage) {
  return "Time_S（时效曲线" + stage_number + "）" + RealText(stage.speed) + " rpm " +
         RealText(stage.time) + "分钟";
}

}  // namespace

std::string ComponentName(std::string_view summary_line) {
  const std::string line = ToGbk(summary_line);
  const std::size_t found = line.find(ToGbk(kNameLabel));
  // Example: if the label starts at byte 4, position is 5 and start is 14, the first byte after
  // the label's 10 bytes. If the label is missing, start is 9.
  const std::size_t position = found == std::string::npos ? 0 : found + 1;  // counted from 1
  const std::size_t start = position + kNameLabelBytes - 1;                 // byte p + 10
  // If the line ends before start, the name is empty rather than out of range.
  return start < line.size() ? Gb18030ToUtf8(std::string_view(line).substr(start)) : std::string{};
}

// Stage counts 0, 1 and 2 give 8; 3 gives 10; 5 gives 12.
int CompletionLineIndex(int stage_count) { return stage_count < 3 ? 8 : stage_count + 7; }

void ForEachReportStage(Viewer& v, const std::function<void(const StageView&, int)>& picture) {
  // Below 3 there is no paging: only stage 0 is pictured, with number 0, and Stage_Now and Label_n
  // are left as they were.
  if (v.Stage_Count < 3) {
    const StageView stage = ViewOfStage(v, 0);
    v.Chart_Work_0.bottom.title = StageAxisTitle("", stage);
    picture(stage, 0);
  } else {
    // Example: Stage_Count 5 pictures stages 0 to 3 as numbers 1 to 4. The cap keeps s within the
    // stage capacity.
    const int last_stage = std::min(v.Stage_Count - 2, kStageCapacity - 1);
    v.Stage_Now = 0;
    for (int s = 0; s <= last_stage; ++s) {
      v.Label_n.text = IntText(s + 1);
      ShowStage(v);
      const StageView stage = ViewOfStage(v, s);
      v.Chart_Work_0.bottom.title = StageAxisTitle(IntText(s + 1), stage);
      // Stage_Now is advanced before the callback runs, so it is already one past s while the
      // picture is taken.
      ++v.Stage_Now;
      picture(stage, s + 1);
    }
    v.SpeedButton_Reft.text = ">> ]";
    // After the loop Stage_Now is last_stage + 1, so this shows last_stage. The decrement then
    // brings Stage_Now back to the stage left on view. Example: Stage_Count 5 gives "3<<" and
    // Stage_Now 3.
    v.SpeedButton_Left.text = IntText(v.Stage_Now - 1) + "<<";
    --v.Stage_Now;
  }
  // Every picture was taken under its stage title; only afterwards does the chart get its plain
  // title back.
  v.Chart_Work_0.bottom.title = kWorkAxisTitle;
}

std::vector<std::string> ReportSummaryLines(const Viewer& v) {
  std::vector<std::string> lines;
  const int k = CompletionLineIndex(v.Stage_Count);
  for (int i = 1; i <= k; ++i) {
    lines.push_back(v.Stage_Count >= 3 && i == 3 ? std::string(kReportMultiStageHeading)
                                                 : v.Memo.Line(i));
  }
  return lines;
}

std::string IgnoredLinesText(const Viewer& v) {
  return "记录文件中有 " + IntText(v.Lines_Ignored) + " 行数据有误，读取时已忽略或取默认值";
}

void WriteReportContent(Viewer& v, Document& document, const std::string& component_name) {
  const bool several_stages = v.Stage_Count >= 3;
  const int k = CompletionLineIndex(v.Stage_Count);
  // n must always equal the index of the paragraph just added. Every AddParagraph is paired with n
  // advancing, or text and formatting would land on the wrong paragraph.
  int n = 1;
  // n is captured by reference, so write always targets the current n.
  const auto write = [&](const std::string& text) {
    document.AddParagraph();
    document.SetText(n, text);
  };
  // Each chart as it stands at home, whatever the operator zoomed into.
  const auto insert_picture = [&](const Chart& chart) {
    // The picture is pasted at the document's last sentence, so it follows the spacer paragraph
    // written just before.
    document.PasteAtLastSentence(*ChartAtHome(chart));
  };

  document.AddParagraph();
  document.SetFontName(n, "黑体 ");
  document.SetFontSize(n, 14);
  document.SetText(n, component_name + "时效报告");
  document.SetAlignment(n, Alignment::Centred);
  n = 2;

  // Paragraph 2 is Memo line k, the line CompletionLineIndex picks.
  write(v.Memo.Line(k));
  document.SetAlignment(n, Alignment::Centred);
  n = 3;

  write(kPictureSpacer);
  insert_picture(v.Chart_Scan);
  n = 4;
  write(kPictureSpacer);

  // The stage and its number are not used here. Each stage adds its picture and then a new spacer
  // paragraph, which is why n grows once per stage.
  ForEachReportStage(v, [&](const StageView&, int) {
    insert_picture(v.Chart_Work_0);
    ++n;
    write(several_stages ? kStagePictureSpacer : kPictureSpacer);
  });

  // The re-scan picture follows the last spacer. The heading after it is kept with the next
  // paragraph so that it stays with the summary.
  insert_picture(v.Chart_Check);
  ++n;
  document.AddParagraph();
  document.SetFontSize(n, 14);
  document.SetText(n, "时效小结");
  document.SetKeepWithNext(n);

  for (const std::string& line : ReportSummaryLines(v)) {
    ++n;
    write(line);
    document.SetAlignment(n, Alignment::Left);
  }
  // The note is only written when the load dropped lines, so a clean record ends at its summary.
  if (v.Lines_Ignored > 0) {
    ++n;
    write("注：" + IgnoredLinesText(v) + "（见查看器的错误提示）。");
    document.SetAlignment(n, Alignment::Left);
  }
  // n is passed on so that the evaluation section continues the paragraph numbering.
  if (v.Report_Evaluation) WriteEvaluationSection(v, document, n);
}

void WriteReport(Viewer& viewer, Document& document) {
  // With a form, nothing below runs, including Show.
  if (viewer.Report_Form) {
    WriteTestReport(viewer, document);
    return;
  }
  const std::string component_name = ComponentName(viewer.Memo.Line(1));
  WriteReportContent(viewer, document, component_name);
  document.Show();
}

}  // namespace qta
