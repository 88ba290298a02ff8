#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/form/layout.h"
#include "app/window/desktop_opener.h"
#include "app/window/dialogs.h"
#include "app/window/viewer_settings.h"
#include "record/open_command.h"

class QAction;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace qta {

struct Chart;
struct Viewer;
class ChartWidget;
class CommandButton;
class ModelLabel;
class NotesIndicator;
class QtShell;
class RecordLoader;
class SplitButton;
class SplitterBar;
class StatusLine;

// The main window: it draws the viewer's control models and hands every event to the core's
// handler, then shows what the handler changed. Its only state of its own is the pane geometry;
// the summary and notes texts as edited by the operator go back into the viewer's lines.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `settings_file` is where the viewer remembers folders and the records opened last.
  explicit TForm1(std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>(),
                  std::unique_ptr<DesktopOpener> opener = SystemDesktopOpener(),
                  const QString& settings_file = ViewerSettings::DefaultFile());
  ~TForm1() override;

  const Viewer& viewer() const { return *viewer_; }
  // Whether a record is being read on the loader's thread.
  bool ReadingRecord() const;

  // Opens a record as if it had been chosen in the Open dialog; `path` is the file system's bytes.
  void OpenRecord(const std::string& path);

  // The question asked before 打开, 清除 and 关闭 drop a summary the operator edited since the
  // last load or report.
  static constexpr char kDiscardSummaryQuestion[] = "小结已修改，尚未写入报告。是否放弃修改？";
  // What the operator is told when a record of the recent list is gone, followed by its path.
  static constexpr char kRecentRecordMissing[] = "记录文件已不存在，已从最近打开的记录中删除：";
  static constexpr char kRecentRecordUnreachable[] = "记录文件无法打开（";

  // After a report has been handed to the desktop, the report button rests this long, so that the
  // clicks of an impatient operator do not write a second report while the word processor starts.
  static constexpr int kReportRestMs = 3000;
  // Why a command cannot act, in the tooltip of its greyed button and, when its keys are pressed,
  // in the status line.
  static constexpr char kNoRecord[] = "请先打开时效记录";
  static constexpr char kTooFewPoints[] = "曲线点数不足：三条曲线都多于 3 个点时才能形成报告";
  static constexpr char kReportResting[] = "报告正在打开，请稍候";
  // What the menus of the split buttons hold, in their tooltips.
  static constexpr char kRecentMenuHint[] = "箭头或右键菜单：最近打开的记录";
  static constexpr char kReportMenuHint[] =
      "箭头或右键菜单：保存为 PDF…、另存为 Word 文档…、打印…、报告设置…";
  // Told when no program opens the folder of a file saved, followed by the folder.
  static constexpr char kFolderNotOpened[] = "未找到可打开文件夹的程序，文件夹在：";

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildToolbar();
  void BuildPanes();
  void BuildNotesPanel();
  void BuildStageLabels();
  void ConnectCommands();
  // The keyboard: shortcuts, Enter on buttons, the tab order (tform1_keyboard.cpp).
  void BuildKeyboard();
  void SetTabOrder();
  // The context menus of the report button and of the charts (tform1_outputs.cpp), their entries
  // enabled where there is something to write.
  void BuildOutputMenus();
  void AddChartMenu(ChartWidget* widget, const Chart& chart);
  // The report's and the charts' entries and the buttons whose commands may be unavailable,
  // greyed with their reasons.
  void RefreshOutputEntries();
  // Why the button's command cannot act now, or nothing.
  QString RefusalOf(const QPushButton* button) const;
  // A button's keys: its click where its command can act, else the reason in the status line.
  void PressButton(QPushButton* button);
  // The status line after a file was saved at `path` (the file system's bytes).
  void ShowSaved(const std::string& path);
  void OpenFolder(const QString& folder);
  void PrintReportOnPrinter();
  // Before a report: the test-report form of the PC's lab settings with the fields the operator
  // fills in; whether the report is to be written.
  bool PrepareReport();
  // The records opened last, in the open button's context menu (tform1_recent.cpp).
  void BuildRecentMenu();
  void RefreshRecentRecords();
  void OpenRecentRecord(const std::string& path);

  // Whether what the operator typed into the summary may go: nothing typed since the last load or
  // report, or the operator agrees to drop it.
  bool SummaryMayBeDropped();
  // Runs a command of the core, then shows its effects.
  void Run(const std::function<void(Viewer&)>& command);
  // Runs a command that writes a report; a report written holds the summary as typed.
  void RunReportWriter(bool (*command)(Viewer&));
  // Runs the report command with the report button resting meanwhile and for kReportRestMs.
  void RunReport();
  // Runs the Open command (with its dialog or for a named file): its first step, which resets
  // the view and names the file, then the reading on the loader's thread, then FinishOpen.
  void RunOpen(const std::function<std::optional<PreparedLoad>(Viewer&)>& begin);
  // The Open command's last step, then its effects shown; the reason of a general failure goes
  // to standard error.
  void FinishOpen(PreparedLoad load);
  void ShowMouseMove(void (*handler)(Viewer&, int, int), ChartWidget* chart, int x, int y);
  // Runs a core handler; an exception that escapes it is told in a message box.
  void Guarded(const std::function<void()>& action);
  void Refresh();
  void RefreshTexts();
  void RefreshStageLabels();
  void RefreshTimer();
  void ApplyGeometry();
  // The panes and the labels over Chart_Work_0 take the geometry laid out anew; the readouts go,
  // since their panels would no longer stand by their points.
  void LayOutAgain();
  void DragSplitter(int& size, int distance);

  // Widgets first: the shell needs Button2 and the viewer needs the shell.
  QFrame* Panel2_ = nullptr;
  SplitButton* Button1_ = nullptr;
  SplitButton* Button2_ = nullptr;
  QAction* settings_entry_ = nullptr;  // 报告设置…, open with or without a record
  QPushButton* Button3_ = nullptr;
  QPushButton* Button4_ = nullptr;
  QPushButton* Button5_ = nullptr;
  NotesIndicator* Image_Notes_ = nullptr;
  CommandButton* Button_Evaluation_ = nullptr;  // opens the evaluation view; only with a record
  StatusLine* status_ = nullptr;
  std::unique_ptr<ViewerSettings> settings_;
  std::unique_ptr<QtShell> shell_;
  std::unique_ptr<Viewer> viewer_;
  std::unique_ptr<RecordLoader> loader_;  // goes before the viewer its loads finish in

  QFrame* Panel_0_ = nullptr;
  QFrame* Panel_L_ = nullptr;
  QFrame* Panel_R_ = nullptr;
  QFrame* Panel_LTop_ = nullptr;
  QFrame* Panel_LBottom_ = nullptr;
  QFrame* Panel_RTop_ = nullptr;
  QFrame* Panel_RBottom_ = nullptr;
  SplitterBar* Splitter1_ = nullptr;
  SplitterBar* Splitter2_ = nullptr;
  SplitterBar* Splitter3_ = nullptr;
  ChartWidget* Chart_Scan_ = nullptr;
  ChartWidget* Chart_Check_ = nullptr;
  ChartWidget* Chart_Work_0_ = nullptr;
  QPlainTextEdit* Memo_ = nullptr;
  QFrame* Panel_Notes_ = nullptr;
  QPlainTextEdit* Memo_Notes_ = nullptr;
  QFrame* Panel1_ = nullptr;
  QPushButton* Button6_ = nullptr;
  ModelLabel* Label_Sv_ = nullptr;
  ModelLabel* Label_Time_ = nullptr;
  ModelLabel* Label_n_ = nullptr;
  ModelLabel* SpeedButton_Left_ = nullptr;
  ModelLabel* SpeedButton_Reft_ = nullptr;

  QTimer Time_Move_;
  FormGeometry geometry_;
  int drag_start_size_ = 0;
  bool refreshing_ = false;      // texts being set from the models, not typed
  bool summary_edited_ = false;  // typed into the summary since the last load or report
  bool record_on_view_ = false;  // the last load succeeded and nothing has reset it since
  bool report_resting_ = false;  // a report was handed to the desktop less than kReportRestMs ago
};

}  // namespace qta
