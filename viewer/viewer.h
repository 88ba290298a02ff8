#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/series.h"
#include "viewer/controls.h"
#include "viewer/record_summary.h"
#include "viewer/report_form.h"
#include "viewer/shell.h"

namespace qta {

inline constexpr int kStageCapacity = 5;    // stages the stage table holds
inline constexpr int kWorkCapacity = 8500;  // values Work_Data holds
inline constexpr char kMessageCaption[] = "通知 ";

// A faulty line that a load went on without, as its note tells it: its line in the record
// (counted from 0) and the note's text.
struct IgnoredLine {
  std::int64_t line = 0;
  std::string note;
};
// The faulty lines a report lists; the others it counts.
inline constexpr std::size_t kListedIgnoredLines = 10;

// The main window's state and its controls, as the core sees them. Every command of the window
// is a function taking this object; the Qt window draws it and forwards its events.
struct Viewer {
  explicit Viewer(Shell& shell);
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  Shell& shell;

  // The window's own fields, in their order of declaration.
  std::string File_Name;
  std::string App_Dir;
  std::string Check_Text;
  std::int32_t Stage_Count = 0;
  std::int32_t Stage_Now = 0;
  std::array<std::int32_t, 2 * kStageCapacity> Stage_Span{};
  std::array<double, kWorkCapacity> Work_Data{};
  std::int32_t Work_Pos = 0;
  double Work_Value = 0;
  std::uint8_t Check_Ok = 0;
  std::uint8_t Move_Ready = 0;
  // Whether the report ends with the aging-effect evaluation (the evaluation view's check box);
  // an operator's choice kept for the session, not part of the reset look.
  bool Report_Evaluation = false;
  // The test-report form that the reports to come take (set by the window or qta-cli just before
  // a report); none: the plain report.
  std::optional<ReportForm> Report_Form;

  // Series, in the charts' drawing order.
  Series Series1_MK, Series1, Series1_M;
  Series Series20, Series2_M;
  Series Series3_MK, Series3, Series3_M;

  // Readout marker panels, each with its x and y text (Label_MarksN_X, Label_MarksN_Y).
  MarkerPanel Panel_Mark1, Panel_Mark2, Panel_Mark3;

  Chart Chart_Scan;
  Chart Chart_Work_0;
  Chart Chart_Check;

  // The stage and paging labels over Chart_Work_0.
  Label Label_Sv, Label_Time, Label_n, SpeedButton_Left, SpeedButton_Reft;

  TextLines Memo;                   // the aging summary, editable by the operator
  RecordSummary Summary;            // what the summary section of the record on view holds
  TextLines Memo_Notes;             // the error notes of the file loaded last
  std::int64_t Notes_Unlisted = 0;  // notes beyond those listed in full, told by the last one
  // The faulty lines of the file loaded last that the load ignored or replaced by a default (every
  // note but those of lines shown shortened): how many, and the first kListedIgnoredLines.
  std::int64_t Lines_Ignored = 0;
  std::vector<IgnoredLine> Lines_Ignored_First;
  Control Image_Notes;  // the notes indicator in the toolbar
  Panel Panel_Notes;    // the error-notes panel
  std::string Caption;  // the main window's caption
  Timer Time_Move;
};

// The window's caption in the reset look.
inline constexpr char kViewerTitle[] = "QTA-50 时效文件查看器";

}  // namespace qta
