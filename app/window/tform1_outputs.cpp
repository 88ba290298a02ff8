// The outputs beside the Word report: the report button's context menu (the report as a PDF file,
// as a Word document where the operator chooses, or on a printer; the lab settings of test reports)
// and each chart's (its picture to the clipboard or a PNG file, its curve to a CSV file). An entry
// with nothing to write is greyed, its tooltip saying why.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <initializer_list>

#include "app/window/action_menu.h"
#include "app/window/chart_widget.h"
#include "app/window/command_button.h"
#include "app/window/local_path.h"
#include "app/window/qt_shell.h"
#include "app/window/report_form_prompt.h"
#include "app/window/split_button.h"
#include "app/window/status_line.h"
#include "app/window/tform1.h"
#include "chart/render/chart_renderer.h"
#include "export/chart_output.h"
#include "lab/lab_settings.h"
#include "report/docx/word_report.h"
#include "report/output_names.h"
#include "report/pdf/pdf_report.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kEmptyCurve[] = "这条曲线没有数据";

// Adds an entry named `name` (for finding it) to the widget's context menu.
QAction* AddMenuEntry(QWidget* widget, const char* text, const QString& name,
                      const std::function<void()>& command, const QKeySequence& keys = {}) {
  auto* action = new QAction(QString::fromUtf8(text), widget);
  action->setObjectName(name);
  action->setShortcut(keys);
  QObject::connect(action, &QAction::triggered, widget, command);
  widget->addAction(action);
  return action;
}

}  // namespace

void TForm1::BuildOutputMenus() {
  AddMenuEntry(
      Button2_, "保存为 PDF…", QStringLiteral("Button2_SavePdf"),
      [this] {
        if (PrepareReport()) RunReportWriter(SaveReportAsPdf);
      },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddMenuEntry(Button2_, "另存为 Word 文档…", QStringLiteral("Button2_SaveDocx"), [this] {
    if (PrepareReport()) RunReportWriter(SaveReportAsDocx);
  });
  AddMenuEntry(
      Button2_, "打印…", QStringLiteral("Button2_Print"), [this] { PrintReportOnPrinter(); },
      QKeySequence(Qt::CTRL | Qt::Key_P));
  settings_entry_ = AddMenuEntry(Button2_, "报告设置…", QStringLiteral("Button2_Settings"), [this] {
    Guarded([this] { EditReportSettings(*shell_, PcLabSettingsPath()); });
  });
  UseActionsMenu(*Button2_);
  AddChartMenu(Chart_Scan_, viewer_->Chart_Scan);
  AddChartMenu(Chart_Work_0_, viewer_->Chart_Work_0);
  AddChartMenu(Chart_Check_, viewer_->Chart_Check);
}

void TForm1::AddChartMenu(ChartWidget* widget, const Chart& chart) {
  const QString name = widget->objectName();
  AddMenuEntry(widget, "复制图片", name + "_CopyPicture", [&chart] {
    // The chart as on screen, as a bitmap.
    QGuiApplication::clipboard()->setImage(ChartImage(chart));
  });
  AddMenuEntry(widget, "保存图片…", name + "_SavePicture",
               [this, &chart] { Guarded([&] { SaveChartPicture(*viewer_, chart); }); });
  AddMenuEntry(widget, "导出数据…", name + "_ExportData",
               [this, &chart] { Guarded([&] { ExportChartData(*viewer_, chart); }); });
  UseActionsMenu(*widget);
}

QString TForm1::RefusalOf(const QPushButton* button) const {
  const char* refusal = nullptr;
  if (button == Button2_ || button == Button_Evaluation_) {
    if (!record_on_view_) refusal = kNoRecord;
  }
  if (button == Button2_ && refusal == nullptr) {
    if (!HasCurvesToReport(*viewer_))
      refusal = kTooFewPoints;
    else if (report_resting_)
      refusal = kReportResting;
  }
  return refusal == nullptr ? QString() : QString::fromUtf8(refusal);
}

void TForm1::PressButton(QPushButton* button) {
  if (const QString refusal = RefusalOf(button); !refusal.isEmpty()) {
    status_->ShowMessage(refusal);
  } else {
    button->click();
  }
}

void TForm1::RefreshOutputEntries() {
  const Viewer& v = *viewer_;
  for (CommandButton* button :
       std::initializer_list<CommandButton*>{Button2_, Button_Evaluation_}) {
    const QString refusal = RefusalOf(button);
    button->SetCommandAvailable(refusal.isEmpty(), refusal);
  }
  const bool report = record_on_view_ && HasCurvesToReport(v);
  for (QAction* entry : Button2_->actions()) {
    // The lab settings are edited with or without a record.
    if (entry == settings_entry_) continue;
    SetAvailable(*entry, report, record_on_view_ ? kTooFewPoints : kNoRecord);
  }
  const std::pair<ChartWidget*, const Series*> charts[] = {
      {Chart_Scan_, &v.Series1}, {Chart_Work_0_, &v.Series20}, {Chart_Check_, &v.Series3}};
  for (const auto& [widget, curve] : charts) {
    for (QAction* entry : widget->actions()) {
      SetAvailable(*entry, record_on_view_ && curve->Count() > 0,
                   record_on_view_ ? kEmptyCurve : kNoRecord);
    }
  }
}

void TForm1::ShowSaved(const std::string& path) {
  const std::filesystem::path file = NativePath(path);
  status_->ShowSaved(QtPathOf(path), QtPathOf(PathString(file.parent_path())));
}

void TForm1::OpenFolder(const QString& folder) {
  const std::string path = FileSystemPathOf(folder);
  if (!shell_->OpenWithDesktop(path)) {
    shell_->ShowMessage(kFolderNotOpened + PathText(path), kMessageCaption);
  }
}

bool TForm1::PrepareReport() {
  // Without curves the report commands do nothing, and ask nothing.
  if (!HasCurvesToReport(*viewer_)) return true;
  bool prepared = false;
  Guarded(
      [this, &prepared] { prepared = PrepareReportForm(*viewer_, *shell_, PcLabSettingsPath()); });
  return prepared;
}

void TForm1::PrintReportOnPrinter() {
  if (!HasCurvesToReport(*viewer_) || !PrepareReport()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);  // the report's margins are its own
  printer.setDocName(QString::fromStdString(ReportFileName(*viewer_, "")));
  if (!shell_->ChoosePrinter(printer)) return;
  bool printed = false;
  Guarded([&] { printed = PrintReport(*viewer_, printer, printer.printerName().toStdString()); });
  if (printed) summary_edited_ = false;
  // The report pages the aging chart through the stages.
  Refresh();
}

}  // namespace qta
