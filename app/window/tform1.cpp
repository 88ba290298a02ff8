/*
 * Builds the main window, wires each widget's signal to a core command of the viewer and redraws
 * from the viewer's models afterwards. Commands go through Run, which wraps them in Guarded so
 * that an escaping exception becomes a console line and a message box, then calls Refresh. Opening
 * is split: RunOpen runs the first step and shows the reset look, RecordLoader reads, and
 * FinishOpen completes the load. Resizes and splitter drags change geometry_, and LayOutAgain
 * re-places the stage labels and applies every box.
 */
#include "app/window/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "app/form/form_commands.h"
#include "app/window/chart_widget.h"
#include "app/window/evaluation_view.h"
#include "app/window/form_font.h"
#include "app/window/local_path.h"
#include "app/window/model_label.h"
#include "app/window/notes_indicator.h"
#include "app/window/qt_shell.h"
#include "app/window/record_loader.h"
#include "app/window/split_button.h"
#include "app/window/splitter_bar.h"
#include "app/window/status_line.h"
#include "app/window/text_sync.h"
#include "chart/chart_geometry.h"
#include "chart/render/axis_painter.h"
#include "display/paging.h"
#include "display/readout.h"
#include "record/open_command.h"
#include "report/docx/word_report.h"
#include "report/pdf/pdf_report.h"
#include "system/console_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

void SetBox(QWidget* widget, const Box& box) {
  widget->setGeometry(box.left, box.top, box.width, box.height);
}

// The chart's axes and titles at the size of `box`, to be laid out.
std::unique_ptr<Chart> SizedChart(const Chart& chart, const Box& box) {
  // Built from the name and the two axes only, then given the box's size, which is enough for
  // LayOut to place the plot and its axis labels.
  auto sized = std::make_unique<Chart>(chart.name, chart.bottom, chart.left);
  sized->width = box.width;
  sized->height = box.height;
  return sized;
}

// The band at the top of the plot that no grid line crosses.
GridFreeBand GridFreeBandOf(const ChartLayout& layout) {
  // Starts as the whole plot height and pulls the bottom up to the highest left-axis label below
  // the top. Example: plot 10 to 200 with labels at 10, 60 and 110 gives the band 10 to 60; the
  // label at exactly 10 is skipped.
  GridFreeBand band{layout.plot.top, layout.plot.bottom};
  for (const AxisLabel& label : layout.left_labels) {
    if (label.pixel > layout.plot.top) band.bottom = std::min(band.bottom, label.pixel);
  }
  return band;
}

// The first local file of a drag, if it carries one, as the file system's bytes.
std::optional<std::string> LocalFileOf(const QMimeData* data) {
  if (data == nullptr) return std::nullopt;
  // Only the first local URL counts; a drag of nothing but remote URLs yields no file.
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return LocalPathOf(url);
  }
  return std::nullopt;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, std::unique_ptr<DesktopOpener> opener,
               const QString& settings_file) {
  setObjectName(QStringLiteral("Form1"));
  setFont(FormFont());
  setAcceptDrops(true);
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  BuildToolbar();
  settings_ = std::make_unique<ViewerSettings>(settings_file);
  // These callbacks dereference viewer_, so they must not run before viewer_ is set just below.
  shell_ = std::make_unique<QtShell>(
      *this, *Button2_, std::move(dialogs), std::move(opener), *settings_, [this] { Refresh(); },
      [this] { return viewer_->File_Name; }, [this](const std::string& path) { ShowSaved(path); });
  viewer_ = std::make_unique<Viewer>(*shell_);
  loader_ = std::make_unique<RecordLoader>(*this);
  BuildPanes();
  BuildNotesPanel();
  BuildStageLabels();
  // Connecting comes after the panes are built, since the readouts take the Chart_* widgets and
  // the addresses of the viewer's charts.
  ConnectCommands();
  BuildOutputMenus();
  BuildRecentMenu();
  BuildKeyboard();
  Time_Move_.setSingleShot(true);

  // Resizing to the size geometry_ already holds makes resizeEvent find nothing to lay out.
  resize(geometry_.client_width, geometry_.client_height);
  FormCreate(*viewer_, geometry_, FileSystemPathOf(QCoreApplication::applicationDirPath()));
  ApplyGeometry();
  Refresh();
  // Centres the window in the screen's available area; without a screen the position is left as it
  // is.
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

TForm1::~TForm1() {
  // The controls go before the viewer whose models they show and whose fields their signals
  // write.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TForm1::ConnectCommands() {
  connect(Button1_, &QPushButton::clicked, this, [this] {
    // Opening resets the summary, so an edited one must be agreed to be dropped first.
    if (SummaryMayBeDropped()) RunOpen(BeginButton1Click);
  });
  // The greyed report button's caption, clicked or pressed with Space, says why in the status
  // line.
  connect(Button2_, &QPushButton::clicked, this, [this] {
    // A non-empty refusal means the command cannot act now: only the reason is shown, and no
    // report is written.
    if (const QString refusal = RefusalOf(Button2_); !refusal.isEmpty()) {
      status_->ShowMessage(refusal);
    } else {
      RunReport();
    }
  });
  // A click on the greyed caption takes the same path as the button's keys, which shows the reason
  // in the status line.
  connect(Button2_, &SplitButton::refused, this, [this] { PressButton(Button2_); });
  connect(status_, &StatusLine::openFolder, this,
          [this](const QString& folder) { OpenFolder(folder); });
  connect(Button3_, &QPushButton::clicked, this, [this] {
    if (!SummaryMayBeDropped()) return;
    // Clearing is confirmed like opening; afterwards no record is on view and the summary counts
    // as unedited.
    record_on_view_ = false;
    summary_edited_ = false;
    Run(Button3Click);
  });
  connect(Button4_, &QPushButton::clicked, this, [this] { Run(Button4Click); });
  connect(Button5_, &QPushButton::clicked, this, [this] { Run(Button5Click); });
  connect(Button6_, &QPushButton::clicked, this, [this] { Run(Button6Click); });
  connect(Image_Notes_, &NotesIndicator::clicked, this, [this] { Run(Image_NotesClick); });
  connect(Button_Evaluation_, &QPushButton::clicked, this,
          [this] { Guarded([this] { (new EvaluationView(*viewer_, this))->open(); }); });
  connect(SpeedButton_Left_, &ModelLabel::clicked, this, [this] { Run(SpeedButton_Left_0Click); });
  connect(SpeedButton_Reft_, &ModelLabel::clicked, this, [this] { Run(Label2Click); });
  connect(&Time_Move_, &QTimer::timeout, this, [this] { Run(Time_MoveTimer); });

  // Each chart's widget, its core mouse-move handler and its chart model, so that one loop
  // connects all three charts.
  const struct {
    ChartWidget* widget;
    void (*handler)(Viewer&, int, int);
    const Chart* chart;
  } readouts[] = {{Chart_Scan_, Chart_ScanMouseMove, &viewer_->Chart_Scan},
                  {Chart_Work_0_, Chart_Work_0MouseMove, &viewer_->Chart_Work_0},
                  {Chart_Check_, Chart_CheckMouseMove, &viewer_->Chart_Check}};
  for (const auto& [widget, handler, chart] : readouts) {
    connect(widget, &ChartWidget::mouseMoved, this,
            [this, widget, handler](int x, int y) { ShowMouseMove(handler, widget, x, y); });
    // A zoom or a pan moves the curve under a still pointer: the readout follows the pointer.
    connect(widget, &ChartWidget::viewChanged, this, [this, widget, handler, chart] {
      if (const std::optional<QPoint> at = widget->Pointer()) {
        ShowMouseMove(handler, widget, at->x(), at->y());
      } else {
        HideReadout(*viewer_, *chart);
        widget->ReadoutChanged();
      }
    });
  }

  // What the operator types is what the report reads.
  connect(Memo_, &QPlainTextEdit::textChanged, this, [this] {
    // Setting the texts from the models fires textChanged too; refreshing_ keeps that from being
    // copied back or marking the summary as edited.
    if (refreshing_) return;
    viewer_->Memo.lines = LinesOf(*Memo_);
    summary_edited_ = true;
  });
  connect(Memo_Notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (!refreshing_) viewer_->Memo_Notes.lines = LinesOf(*Memo_Notes_);
  });

  // The pane's size is kept at the press because dragged() gives the distance from the press.
  // Example: Panel_L 300 wide at the press, then moves of 40 and 25, gives 340 then 325.
  connect(Splitter1_, &SplitterBar::dragStarted, this,
          [this] { drag_start_size_ = geometry_.Panel_L.width; });
  connect(Splitter1_, &SplitterBar::dragged, this,
          [this](int distance) { DragSplitter(geometry_.Panel_L.width, distance); });
  connect(Splitter2_, &SplitterBar::dragStarted, this,
          [this] { drag_start_size_ = geometry_.Panel_LTop.height; });
  connect(Splitter2_, &SplitterBar::dragged, this,
          [this](int distance) { DragSplitter(geometry_.Panel_LTop.height, distance); });
  connect(Splitter3_, &SplitterBar::dragStarted, this,
          [this] { drag_start_size_ = geometry_.Panel_RTop.height; });
  connect(Splitter3_, &SplitterBar::dragged, this,
          [this](int distance) { DragSplitter(geometry_.Panel_RTop.height, distance); });
}

bool TForm1::ReadingRecord() const { return loader_->Busy(); }

void TForm1::OpenRecord(const std::string& path) {
  if (!SummaryMayBeDropped()) return;
  RunOpen([&path](Viewer& v) { return BeginOpenRecordFile(v, path); });
}

bool TForm1::SummaryMayBeDropped() {
  // The question is asked only when the summary was typed into since the last load or report.
  return !summary_edited_ || shell_->Ask(kDiscardSummaryQuestion, kMessageCaption);
}

namespace {

// What the operator reads when a command fails in a way the command itself does not report.
constexpr char kUnexpectedError[] = "程序运行错误，当前操作未完成，请重试。";

}  // namespace

void TForm1::Run(const std::function<void(Viewer&)>& command) {
  // Refresh follows even when the command threw, so the window shows whatever state the core was
  // left in.
  Guarded([&] { command(*viewer_); });
  Refresh();
}

void TForm1::RunReportWriter(bool (*command)(Viewer&)) {
  bool written = false;
  Run([&](Viewer& v) { written = command(v); });
  // The flag is cleared only when the writer reports a report written; a cancelled or failed one
  // still asks before the summary is dropped.
  if (written) summary_edited_ = false;
}

void TForm1::RunReport() {
  if (!PrepareReport()) return;
  // The report is written inside the click, so clicks made meanwhile arrive once it is done; the
  // resting button drops them, and those made while the word processor starts.
  report_resting_ = true;
  RunReportWriter([](Viewer& v) { return Button2Click(v, OfferReportAsPdf); });
  QTimer::singleShot(kReportRestMs, this, [this] {
    report_resting_ = false;
    // Once the rest ends, the entries greyed for it are refreshed.
    RefreshOutputEntries();
  });
}

void TForm1::RunOpen(const std::function<std::optional<PreparedLoad>(Viewer&)>& begin) {
  // A read still under way is cancelled before a new one begins.
  loader_->Cancel();
  // The Open command begins with the reset, which stops Time_Move, and may start it anew.
  Time_Move_.stop();
  std::optional<PreparedLoad> load;
  Guarded([&] { load = begin(*viewer_); });
  // These are cleared even when the first step threw or returned nothing; then no read starts and
  // the reset look stays.
  record_on_view_ = false;
  summary_edited_ = false;  // the reset has dropped the summary
  Refresh();                // the reset look, while the record is read
  if (load) {
    loader_->Start(std::move(*load), [this](PreparedLoad read) { FinishOpen(std::move(read)); });
  }
}

void TForm1::FinishOpen(PreparedLoad load) {
  bool loaded = false;
  Guarded([&] {
    const LoadOutcome outcome = FinishLoad(*viewer_, std::move(load));
    // Only failures of kind General are printed here.
    if (outcome.failure && outcome.failure->kind == LoadFailure::Kind::General) {
      PrintText(stderr, "qta-viewer: %s\n", ReasonText(*outcome.failure).c_str());
    }
    loaded = outcome.Loaded();
  });
  record_on_view_ = loaded;
  // Only a successful load counts as a record on view and is added to the recent records.
  if (loaded) {
    settings_->RecordOpened(viewer_->File_Name);
    RefreshRecentRecords();
  }
  Refresh();
}

void TForm1::ShowMouseMove(void (*handler)(Viewer&, int, int), ChartWidget* chart, int x, int y) {
  Guarded([&] { handler(*viewer_, x, y); });
  // The readout is repainted even when the handler threw.
  chart->ReadoutChanged();
}

void TForm1::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    // The commands report their own failures; this keeps the window usable whatever escapes,
    // with a text for the operator and the details for whoever reads the console.
    PrintText(stderr, "qta-viewer: %s\n", error.what());
    shell_->ShowMessage(kUnexpectedError, kMessageCaption);
  }
}

void TForm1::Refresh() {
  const Viewer& v = *viewer_;
  setWindowTitle(QString::fromStdString(v.Caption));
  RefreshTexts();
  Image_Notes_->setVisible(v.Image_Notes.visible);
  // The notes panel's layout is redone only when its visibility or width changed in the model,
  // since LayOutAgain also drops the readouts.
  if (geometry_.notes_shown != v.Panel_Notes.visible ||
      geometry_.notes_width != v.Panel_Notes.width) {
    geometry_.labels = StageLabelPlacesOf(v);
    ShowNotesPanel(geometry_, v.Panel_Notes.visible, v.Panel_Notes.width);
    LayOutAgain();
  }
  RefreshStageLabels();
  for (ChartWidget* chart : {Chart_Scan_, Chart_Work_0_, Chart_Check_}) chart->ModelChanged();
  RefreshTimer();
  RefreshOutputEntries();
}

void TForm1::RefreshTexts() {
  refreshing_ = true;
  ShowLines(*Memo_, viewer_->Memo);
  ShowLines(*Memo_Notes_, viewer_->Memo_Notes);
  refreshing_ = false;
}

void TForm1::RefreshStageLabels() {
  for (ModelLabel* label :
       {Label_Sv_, Label_Time_, Label_n_, SpeedButton_Left_, SpeedButton_Reft_}) {
    label->Refresh();
  }
}

void TForm1::RefreshTimer() {
  const Timer& model = viewer_->Time_Move;
  if (!model.enabled) {
    Time_Move_.stop();
  } else if (!Time_Move_.isActive()) {
    Time_Move_.start(model.interval_ms);
  }
}

void TForm1::ApplyGeometry() {
  const FormGeometry& g = geometry_;
  SetBox(Panel2_, g.Panel2);
  SetBox(Panel_0_, g.Panel_0);
  SetBox(Panel_L_, g.Panel_L);
  SetBox(Splitter1_, g.Splitter1);
  SetBox(Panel_Notes_, g.Panel_Notes);
  Panel_Notes_->setVisible(g.notes_shown);
  SetBox(Panel_R_, g.Panel_R);
  SetBox(Panel_LTop_, g.Panel_LTop);
  SetBox(Splitter2_, g.Splitter2);
  SetBox(Panel_LBottom_, g.Panel_LBottom);
  SetBox(Panel_RTop_, g.Panel_RTop);
  SetBox(Splitter3_, g.Splitter3);
  SetBox(Panel_RBottom_, g.Panel_RBottom);
  SetBox(Chart_Scan_, g.Chart_Scan);
  SetBox(Chart_Check_, g.Chart_Check);
  SetBox(Chart_Work_0_, g.Chart_Work_0);
  SetBox(Memo_, g.Memo);
  SetBox(Memo_Notes_, g.Memo_Notes);
  SetBox(Panel1_, g.Panel1);
  // The status line takes what the toolbar's controls leave, with their margins.
  const int status_width = std::max(0, g.Panel2.width - kToolbarWidth - 8);
  status_->setGeometry(kToolbarWidth, 8, status_width, 25);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Nothing to lay out when the size is the one geometry_ already holds.
  if (width() == geometry_.client_width && height() == geometry_.client_height) return;
  // The labels' current places are taken from the viewer before the geometry is resized.
  geometry_.labels = StageLabelPlacesOf(*viewer_);
  ResizeTo(geometry_, width(), height());
  LayOutAgain();
}

void TForm1::DragSplitter(int& size, int distance) {
  // Clamped at 0, so a drag past the pane's far edge gives an empty pane, never a negative size.
  size = std::max(0, drag_start_size_ + distance);
  geometry_.labels = StageLabelPlacesOf(*viewer_);
  DockKeepingSizes(geometry_);
  LayOutAgain();
}

void TForm1::LayOutAgain() {
  const Label& label = viewer_->Label_Sv;
  // A chart sized like Chart_Work_0 is laid out only to learn where its grid lines and bottom
  // title fall, so that the stage labels can be moved off them before their places go back to the
  // viewer.
  const std::unique_ptr<Chart> chart = SizedChart(viewer_->Chart_Work_0, geometry_.Chart_Work_0);
  const ChartLayout& layout = LayOut(*chart);
  KeepStageLabelsOffTheGrid(geometry_.labels, GridFreeBandOf(layout), label.width, label.height);
  KeepStageNumberOffTheTitle(geometry_.labels, BottomTitleEnd(*chart, layout));
  SetStageLabelPlaces(*viewer_, geometry_.labels);
  HideReadouts(*viewer_);
  ApplyGeometry();
  RefreshStageLabels();
  for (ChartWidget* chart : {Chart_Scan_, Chart_Work_0_, Chart_Check_}) chart->ReadoutChanged();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (SummaryMayBeDropped()) {
    QWidget::closeEvent(event);
  } else {
    // The window stays open when the operator declines to drop an edited summary.
    event->ignore();
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry a local file are accepted.
  if (LocalFileOf(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = LocalFileOf(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Opened once the drop has ended, so a message box of the load does not hold up the drag.
  QTimer::singleShot(0, this, [this, file = *path] { OpenRecord(file); });
}

}  // namespace qta
